// Skeleton instance: pose reset, world transforms, skins and bounds.
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/Log.h"

namespace eng {

Skeleton::Skeleton(const SkeletonData& data) : _data(&data) {
    _bones.resize(data.bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        _bones[i].data = &data.bones[i];
        _bones[i].parent = data.bones[i].parent;
    }
    _slots.resize(data.slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].data = &data.slots[i];
        _slots[i].bone = data.slots[i].bone;
    }
    _drawOrder.resize(_slots.size());
    _setupAttachments.resize(_slots.size());
    size_t largest = 4;
    for (const Attachment& a : data.attachments)
        largest = std::max<size_t>(largest, a.vertexCount);
    _scratch.resize(largest * 2);
    refreshSetupAttachments();
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : _bones) {
        const BoneData& d = *b.data;
        b.x = d.x, b.y = d.y, b.rotation = d.rotation;
        b.scaleX = d.scaleX, b.scaleY = d.scaleY;
        b.shearX = d.shearX, b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.color = s.data->color;
        s.attachmentKey = s.data->attachmentKey;
        s.attachment = _setupAttachments[i];
    }
    std::iota(_drawOrder.begin(), _drawOrder.end(), 0);
}

void Skeleton::updateWorldTransform() {
    constexpr float kDegToRad = 0.017453292519943295f;
    for (Bone& b : _bones) {
        float rx = (b.rotation + b.shearX) * kDegToRad;
        float sinX = std::sin(rx), cosX = std::cos(rx);
        float sinY = sinX, cosY = cosX;
        if (b.shearY != b.shearX) {
            float ry = (b.rotation + b.shearY) * kDegToRad;
            sinY = std::sin(ry), cosY = std::cos(ry);
        }
        // The y axis is the x axis turned a further 90 degrees: cos(r + 90) = -sin(r).
        float la = cosX * b.scaleX, lb = -sinY * b.scaleY;
        float lc = sinX * b.scaleX, ld = cosY * b.scaleY;
        if (b.parent < 0) {
            b.a = la * scaleX, b.b = lb * scaleX;
            b.c = lc * scaleY, b.d = ld * scaleY;
            b.worldX = b.x * scaleX + x;
            b.worldY = b.y * scaleY + y;
            continue;
        }
        const Bone& p = _bones[b.parent];
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

bool Skeleton::setSkin(std::string_view name) {
    if (name.empty()) {
        setSkin(nullptr);
        return true;
    }
    const Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

void Skeleton::setSkin(const Skin* skin) {
    _skin = skin;
    refreshSetupAttachments();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.attachment =
            s.attachmentKey < 0 ? nullptr : getAttachment(static_cast<int>(i), s.attachmentKey);
    }
}

void Skeleton::refreshSetupAttachments() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        int key = _data->slots[i].attachmentKey;
        _setupAttachments[i] = key < 0 ? nullptr : getAttachment(static_cast<int>(i), key);
    }
}

const Attachment* Skeleton::getAttachment(int slot, int key) const {
    int index = _skin ? _skin->find(slot, key) : -1;
    if (index < 0) {
        if (const Skin* d = _data->getDefaultSkin(); d && d != _skin) index = d->find(slot, key);
    }
    return index < 0 ? nullptr : &_data->attachments[index];
}

void Skeleton::setAttachmentKey(int slot, int key) {
    ENG_ASSERT(slot >= 0 && slot < static_cast<int>(_slots.size()), "slot index out of range");
    if (slot < 0 || slot >= static_cast<int>(_slots.size())) return;
    Slot& s = _slots[slot];
    if (s.attachmentKey == key) return;
    s.attachmentKey = key;
    s.attachment = key < 0 ? nullptr : getAttachment(slot, key);
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    int slot = _data->findSlot(slotName);
    if (slot < 0) return false;
    if (attachmentName.empty()) {
        setAttachmentKey(slot, -1);
        return true;
    }
    int key = _data->findAttachmentKey(attachmentName);
    if (key < 0 || !getAttachment(slot, key)) return false;
    setAttachmentKey(slot, key);
    return true;
}

Bone* Skeleton::findBone(std::string_view name) {
    int i = _data->findBone(name);
    return i < 0 ? nullptr : &_bones[i];
}

const Bone* Skeleton::findBone(std::string_view name) const {
    int i = _data->findBone(name);
    return i < 0 ? nullptr : &_bones[i];
}

Slot* Skeleton::findSlot(std::string_view name) {
    int i = _data->findSlot(name);
    return i < 0 ? nullptr : &_slots[i];
}

int Skeleton::computeWorldVertices(const Slot& slot, const Attachment& att, float* out) const {
    const Bone& bone = _bones[slot.bone];
    if (att.type == AttachmentType::Region) {
        for (int i = 0; i < 8; i += 2) {
            float lx = att.quad[i], ly = att.quad[i + 1];
            out[i] = bone.a * lx + bone.b * ly + bone.worldX;
            out[i + 1] = bone.c * lx + bone.d * ly + bone.worldY;
        }
        return 4;
    }
    const float* v = att.vertices.data();
    if (!att.weighted) {
        for (int i = 0; i < att.vertexCount * 2; i += 2) {
            float lx = v[i], ly = v[i + 1];
            out[i] = bone.a * lx + bone.b * ly + bone.worldX;
            out[i + 1] = bone.c * lx + bone.d * ly + bone.worldY;
        }
        return att.vertexCount;
    }
    // Weighted: each vertex is the weighted sum of its position in several bones' frames.
    size_t k = 0;
    for (int i = 0; i < att.vertexCount; ++i) {
        int n = static_cast<int>(v[k++]);
        float wx = 0, wy = 0;
        for (int j = 0; j < n; ++j, k += 4) {
            const Bone& b = _bones[static_cast<int>(v[k])];
            float lx = v[k + 1], ly = v[k + 2], w = v[k + 3];
            wx += (b.a * lx + b.b * ly + b.worldX) * w;
            wy += (b.c * lx + b.d * ly + b.worldY) * w;
        }
        out[i * 2] = wx, out[i * 2 + 1] = wy;
    }
    return att.vertexCount;
}

bool Skeleton::getBounds(Rect& out) const {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    float* world = _scratch.data();
    for (int index : _drawOrder) {
        const Slot& slot = _slots[index];
        const Attachment* att = slot.attachment;
        if (!att || att->type == AttachmentType::BoundingBox) continue;
        int n = computeWorldVertices(slot, *att, world);
        for (int i = 0; i < n * 2; i += 2) {
            minX = std::min(minX, world[i]), maxX = std::max(maxX, world[i]);
            minY = std::min(minY, world[i + 1]), maxY = std::max(maxY, world[i + 1]);
        }
    }
    if (minX > maxX) {
        out = Rect::ZERO;
        return false;
    }
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

}  // namespace eng
