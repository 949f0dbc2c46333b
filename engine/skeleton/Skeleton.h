// One posed instance of a SkeletonData: local and world transforms of every bone, slot
// colours and attachments, the active skin and the draw order. All arrays are sized once at
// construction, so posing never allocates.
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
    // World transform in skeleton space: p' = (a*px + b*py + worldX, c*px + d*py + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vec2 localToWorld(Vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    const std::string& getName() const { return data->name; }
    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color4F color;
    int attachmentKey = -1;                  // -1: nothing attached
    const Attachment* attachment = nullptr;  // resolved through the skins; null when none
};

class Skeleton {
  public:
    // `data` must outlive the skeleton. Starts in the setup pose with no skin (the default
    // skin's attachments show) and world transforms computed.
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& getData() const { return *_data; }

    void setToSetupPose();
    void setBonesToSetupPose();
    // Slot colours and attachments, and the draw order.
    void setSlotsToSetupPose();
    void updateWorldTransform();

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

    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name);

    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    // Slot indices in drawing order, back to front.
    std::vector<int>& getDrawOrder() { return _drawOrder; }
    const std::vector<int>& getDrawOrder() const { return _drawOrder; }

    // The root's placement in skeleton space; a negative scale flips.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color4F color;  // multiplies every slot's colour

    // World-space (skeleton space) vertices of `attachment` on `slot`: 4 for a region, the
    // vertex count for meshes and bounding boxes. `out` holds 2 floats per vertex. Returns the
    // number of vertices written.
    int computeWorldVertices(const Slot& slot, const Attachment& attachment, float* out) const;
    // The box around every attached region and mesh in skeleton space. False (and a zero
    // rect at the origin) when nothing is attached.
    bool getBounds(Rect& out) const;

  private:
    void refreshSetupAttachments();

    const SkeletonData* _data;
    const Skin* _skin = nullptr;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    std::vector<const Attachment*> _setupAttachments;  // per slot, for the current skin
    mutable std::vector<float> _scratch;               // world vertices of the largest mesh
};

}  // namespace eng
