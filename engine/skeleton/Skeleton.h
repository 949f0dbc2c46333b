// One posed instance of a SkeletonData: local and world transforms of every bone, slot
// colours, attachments and mesh deformations, constraint settings, the active skin and the
// draw order. All arrays are sized once at construction, so posing never allocates.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose, in the parent's frame (scaled units, degrees).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The local pose the world transform was made from: the local pose, or what constraints
    // turned it into.
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform in skeleton space: p' = (a*px + b*py + worldX, c*px + d*py + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    TransformMode inherit = TransformMode::Normal;  // the data's, unless keyed

    Vec2 localToWorld(Vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    const std::string& getName() const { return data->name; }
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color4F color;
    Color4F dark{0, 0, 0, 1};                // used when data->hasDark
    int attachmentKey = -1;                  // -1: nothing attached
    const Attachment* attachment = nullptr;  // resolved through the skins; null when none
    // Offsets of the attachment's vertices (x, y per vertex, or per weight of a weighted
    // one) set by deform keys; deformCount 0: none. Cleared when the attachment changes.
    std::vector<float> deform;
    int deformCount = 0;
    // The image of a sequence attachment; -1: its setup image.
    int sequenceFrame = -1;
};

// The current settings of a constraint; timelines change them, the setup pose resets them.
struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
};

struct TransformConstraint {
    const TransformConstraintData* data = nullptr;
    float rotateMix = 1, translateMix = 1, translateMixY = 1, scaleMix = 1, scaleMixY = 1;
    float shearMix = 1;
};

struct PathConstraint {
    const PathConstraintData* data = nullptr;
    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1, translateMixY = 1;
};

// A physics constraint's settings and the state of its simulation.
struct PhysicsConstraint {
    const PhysicsConstraintData* data = nullptr;
    float settings[kPhysicsSettings] = {};
    struct State {
        // The simulated parts' offsets from the pose and their speeds, by PhysicsPart.
        float offset[5] = {}, speed[5] = {};
        float lastX = 0, lastY = 0;  // where the bone was at the last frame
        float pending = 0;           // seconds not yet simulated
        bool started = false;        // false until the first pose is seen
    } state;
    float lastResetKey = -1;  // time of the last reset key acted on
};

class Skeleton {
  public:
    // `data` must outlive the skeleton. Starts in the setup pose with no skin (the default
    // skin's attachments show) and world transforms computed.
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return *_data; }

    // Whether the setup pose restarts physics simulations from it: putting a skeleton in its
    // setup pose does; the animation state's base pose of every frame must not.
    enum class Physics { Restart, Keep };
    void setToSetupPose(Physics physics = Physics::Restart);
    // Bones and constraint settings.
    void setBonesToSetupPose(Physics physics = Physics::Restart);
    // Slot colours, attachments and deformations, and the draw order.
    void setSlotsToSetupPose();
    // World transforms from the local pose, then every constraint in the file's order.
    void updateWorldTransform();
    // Time for physics constraints to simulate at their next updateWorldTransform(); without
    // it they hold their last state. The same sequence of frames gives the same poses.
    void update(float delta);
    // One bone's world transform from the given local pose (stored as its applied pose);
    // its parent's world transform must be current.
    void updateBoneWorld(Bone& bone, float x, float y, float rotation, float scaleX, float scaleY,
                         float shearX, float shearY);
    // Sets the applied pose of a bone from its world transform (after a constraint moved it).
    void updateAppliedFromWorld(Bone& bone);
    // The matrix that takes directions in the bone's local frame to skeleton space, as its
    // transform mode inherits them (the parent's, or the skeleton's for a root).
    void parentFrame(const Bone& bone, float& a, float& b, float& c, float& d) const;

    // Switches skin. Every slot's attachment key is looked up again in the new skin, then in
    // the default skin, so attached images of the old skin give way to the new skin's.
    // Returns false (and keeps the current skin) when no skin has that name. An empty name
    // goes back to no skin.
    bool setSkin(std::string_view name);
    void setSkin(const Skin* skin);
    const Skin* getSkin() const { return _skin; }

    // Lookup in the active skin, then the default skin; null when neither has it.
    const Attachment* getAttachment(int slot, int key) const;
    // Attaches by key id (-1: detach). Resolved against the current skins.
    void setAttachmentKey(int slot, int key);
    // By names; false when the slot or (for a non-empty name) the attachment is unknown.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);
    // This instance's own setup attachment for a slot (-1: none), attached now and restored
    // by every return to the setup pose, so animations that start from it keep it; other
    // instances of the same data keep the file's.
    void setSetupAttachmentKey(int slot, int key);

    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name);

    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    std::vector<IkConstraint>& getIkConstraints() { return _ik; }
    std::vector<TransformConstraint>& getTransformConstraints() { return _transform; }
    std::vector<PathConstraint>& getPathConstraints() { return _path; }
    const std::vector<IkConstraint>& getIkConstraints() const { return _ik; }
    const std::vector<TransformConstraint>& getTransformConstraints() const { return _transform; }
    const std::vector<PathConstraint>& getPathConstraints() const { return _path; }
    std::vector<PhysicsConstraint>& getPhysicsConstraints() { return _physics; }
    const std::vector<PhysicsConstraint>& getPhysicsConstraints() const { return _physics; }
    // Slot indices in drawing order, back to front.
    std::vector<int>& getDrawOrder() { return _drawOrder; }
    const std::vector<int>& getDrawOrder() const { return _drawOrder; }

    // The root's placement in skeleton space; a negative scale flips.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color4F color;  // multiplies every slot's colour

    // World-space (skeleton space) vertices of `attachment` on `slot`: 4 for a region, 1 for
    // a point, the vertex count for the others (the slot's deformation applied when it is
    // for this attachment). `out` holds 2 floats per vertex. Returns the vertex count.
    int computeWorldVertices(const Slot& slot, const Attachment& attachment, float* out) const;
    // A point attachment's place and direction (degrees) in skeleton space; false for other
    // kinds.
    bool computePointWorld(const Slot& slot, const Attachment& point, Vec2& position,
                           float& rotation) const;
    // The box around every attached region and mesh in skeleton space. False (and a zero
    // rect at the origin) when nothing is attached.
    bool getBounds(Rect& out) const;

    // Scratch floats for world vertices of any one attachment of this skeleton.
    float* scratch() const { return _scratch.data(); }

  private:
    void refreshSetupAttachments();
    void applyConstraints();

    const SkeletonData* _data;
    const Skin* _skin = nullptr;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    std::vector<IkConstraint> _ik;
    std::vector<TransformConstraint> _transform;
    std::vector<PathConstraint> _path;
    std::vector<PhysicsConstraint> _physics;
    // Per step of the constraint order: the bones below the constrained ones, recomputed
    // after the step so they follow.
    std::vector<std::vector<int>> _followers;
    std::vector<int> _setupKeys;                       // per slot: the setup attachment key
    std::vector<const Attachment*> _setupAttachments;  // per slot, for the current skin
    mutable std::vector<float> _scratch;               // world vertices of the largest mesh
    std::vector<float> _pathScratch;                   // path constraints' working arrays
};

}  // namespace eng
