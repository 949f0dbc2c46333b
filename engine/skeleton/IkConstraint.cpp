// IK: one bone aims at the target; two bones (a parent and its child) bend so that the
// child's tip reaches it. Angles are solved in the frame the first bone's local rotation
// turns in (its parent's), where turning the bone is a true rotation about its origin.
#include <algorithm>
#include <cmath>

#include "engine/skeleton/Constraints.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

using namespace constraint_math;

namespace {

void aimOne(Skeleton& skeleton, Bone& bone, float tx, float ty, bool compress, bool stretch,
            bool uniform, float alpha) {
    float fa, fb, fc, fd;
    skeleton.parentFrame(bone, fa, fb, fc, fd);
    float lx, ly;
    if (!solve2(fa, fb, fc, fd, tx - bone.worldX, ty - bone.worldY, lx, ly)) return;
    float rotation = bone.arotation;
    if (lx != 0 || ly != 0) {
        float aim = std::atan2(ly, lx) * kRadToDeg - bone.ashearX;
        if (bone.ascaleX < 0) aim += 180;
        rotation += wrap180(aim - rotation) * alpha;
    }
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        float reach = std::fabs(bone.data->length * sx), dist = std::sqrt(lx * lx + ly * ly);
        if (reach > 1e-4f && ((compress && dist < reach) || (stretch && dist > reach))) {
            float s = (dist / reach - 1) * alpha + 1;
            sx *= s;
            if (uniform) sy *= s;
        }
    }
    skeleton.updateBoneWorld(bone, bone.ax, bone.ay, rotation, sx, sy, bone.ashearX, bone.ashearY);
}

void refresh(Skeleton& skeleton, Bone& bone) {
    skeleton.updateBoneWorld(bone, bone.ax, bone.ay, bone.arotation, bone.ascaleX, bone.ascaleY,
                             bone.ashearX, bone.ashearY);
}

void bendTwo(Skeleton& skeleton, Bone& parent, Bone& child, float tx, float ty, int bend,
             bool stretch, bool uniform, float softness, float alpha) {
    float fa, fb, fc, fd;
    skeleton.parentFrame(parent, fa, fb, fc, fd);
    // Target, joint (child origin) and tip, relative to the parent's origin, in that frame.
    float tipX = child.a * child.data->length + child.worldX;
    float tipY = child.c * child.data->length + child.worldY;
    float px = parent.worldX, py = parent.worldY;
    float Tx, Ty, Jx, Jy, Ex, Ey;
    if (!solve2(fa, fb, fc, fd, tx - px, ty - py, Tx, Ty) ||
        !solve2(fa, fb, fc, fd, child.worldX - px, child.worldY - py, Jx, Jy) ||
        !solve2(fa, fb, fc, fd, tipX - px, tipY - py, Ex, Ey)) {
        return;
    }
    float l1 = std::sqrt(Jx * Jx + Jy * Jy);
    float l2 = std::sqrt((Ex - Jx) * (Ex - Jx) + (Ey - Jy) * (Ey - Jy));
    if (l1 < 1e-4f) {  // the child sits on the parent's origin: only the parent can aim
        aimOne(skeleton, parent, tx, ty, false, stretch, uniform, alpha);
        refresh(skeleton, child);
        return;
    }
    float dist = std::sqrt(Tx * Tx + Ty * Ty);
    float sx = parent.ascaleX, sy = parent.ascaleY;
    if (stretch && dist > l1 + l2 && l1 + l2 > 1e-4f) {
        float s = (dist / (l1 + l2) - 1) * alpha + 1;
        sx *= s;
        if (uniform) sy *= s;
    }
    if (softness > 0 && dist > 1e-6f) {
        // Within `softness` of full reach the chain eases out: the reached distance follows
        // a quadratic that leaves the straight line smoothly and flattens at full reach,
        // two softness lengths further out.
        float start = l1 + l2 - softness;
        if (dist > start) {
            float p = std::min(1.0f, (dist - start) / (softness * 2)) - 1;
            float reached = start + softness * (1 - p * p);
            Tx *= reached / dist, Ty *= reached / dist;
            dist = reached;
        }
    }
    // A reflected parent mirrors the joint, so the bend turns the other way in this frame.
    float parentFlip = parent.ascaleX * parent.ascaleY < 0 ? -1.0f : 1.0f;
    float jointTurn = 0;
    if (l2 > 1e-4f) {
        float cosJoint = (dist * dist - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        jointTurn =
            std::acos(std::clamp(cosJoint, -1.0f, 1.0f)) * static_cast<float>(bend) * parentFlip;
    }
    float toJoint =
        std::atan2(Ty, Tx) - std::atan2(l2 * std::sin(jointTurn), l1 + l2 * std::cos(jointTurn));
    float parentIk = parent.arotation + wrap180((toJoint - std::atan2(Jy, Jx)) * kRadToDeg);
    float parentRotation = parent.arotation + wrap180(parentIk - parent.arotation) * alpha;

    // The child's direction in the parent's local frame at the full IK solution.
    float childIk = child.arotation;
    if (l2 > 1e-4f) {
        float r = parentIk * kDegToRad;
        float rx = r + parent.ashearX * kDegToRad, ry = r + parent.ashearY * kDegToRad;
        float la = std::cos(rx) * sx, lb = -std::sin(ry) * sy;
        float lc = std::sin(rx) * sx, ld = std::cos(ry) * sy;
        float dir = toJoint + jointTurn, dx, dy;
        if (solve2(la, lb, lc, ld, std::cos(dir), std::sin(dir), dx, dy)) {
            childIk = std::atan2(dy, dx) * kRadToDeg - child.ashearX;
            if (child.ascaleX < 0) childIk += 180;
        }
    }
    float childRotation = child.arotation + wrap180(childIk - child.arotation) * alpha;
    skeleton.updateBoneWorld(parent, parent.ax, parent.ay, parentRotation, sx, sy, parent.ashearX,
                             parent.ashearY);
    skeleton.updateBoneWorld(child, child.ax, child.ay, childRotation, child.ascaleX, child.ascaleY,
                             child.ashearX, child.ashearY);
}

}  // namespace

void applyIkConstraint(Skeleton& skeleton, const IkConstraint& c) {
    const IkConstraintData& d = *c.data;
    if (c.mix <= 0 || d.bones.empty()) return;
    std::vector<Bone>& bones = skeleton.getBones();
    const Bone& target = bones[d.target];
    float alpha = std::min(c.mix, 1.0f);
    if (d.bones.size() == 1) {
        aimOne(skeleton, bones[d.bones[0]], target.worldX, target.worldY, c.compress, c.stretch,
               d.uniform, alpha);
    } else {
        bendTwo(skeleton, bones[d.bones[0]], bones[d.bones[1]], target.worldX, target.worldY,
                c.bendDirection, c.stretch, d.uniform, c.softness, alpha);
    }
}

}  // namespace eng
