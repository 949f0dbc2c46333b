// The parsed, shared part of a skeleton: bones, slots, skins with their attachments, events
// and animations, all lengths already multiplied by the load scale. One SkeletonData serves
// every skeleton instance made from it and is never changed after reading.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

namespace eng {

// How a bone takes its parent's transform. Only Normal is computed; the others are read so
// that files using them load, and are posed as Normal.
enum class TransformMode : uint8_t {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float length = 0;
    float x = 0, y = 0;  // scaled units, in the parent's frame
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;  // degrees
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color4F color;
    int attachmentKey = -1;  // setup attachment's key id, -1 for none
    BlendMode blendMode = BlendMode::Normal;
};

enum class AttachmentType : uint8_t { Region, Mesh, BoundingBox };

struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path;  // atlas region name
    Color4F color;
    int page = -1;  // atlas page index, -1 when untextured

    // Region: placement in the bone's frame (scaled units, degrees) and size.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Region: the drawn quad's corners in the bone's frame (bottom-left, top-left, top-right,
    // bottom-right; x, y each), trimmed-pixel offsets already applied, and their page UVs.
    float quad[8] = {};
    float quadUVs[8] = {};

    // Mesh and bounding box: unweighted vertices are x, y pairs in the slot bone's frame;
    // weighted ones are, per vertex, a bone count n then n times (bone index, x, y, weight).
    int vertexCount = 0;
    bool weighted = false;
    std::vector<float> vertices;
    // Mesh only.
    std::vector<float> regionUVs;  // 0..1 over the region, as in the file
    std::vector<float> uvs;        // page coordinates, two per vertex
    std::vector<uint16_t> triangles;
    int hullLength = 0;
};

// An attachment of a skin, by slot and attachment key.
struct SkinEntry {
    int slot;
    int key;         // id into SkeletonData::attachmentKeys
    int attachment;  // index into SkeletonData::attachments
};

struct Skin {
    std::string name;
    std::vector<SkinEntry> entries;  // sorted by (slot, key)

    // The attachment index for (slot, key), or -1.
    int find(int slot, int key) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

class SkeletonData {
  public:
    // -1 / null when absent.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    int findAttachmentKey(std::string_view name) const;
    const Skin* getDefaultSkin() const { return defaultSkin >= 0 ? &skins[defaultSkin] : nullptr; }

    // Ids of the values timelines write, used when one animation mixes into another.
    int propertyCount() const { return static_cast<int>(bones.size() * 4 + slots.size() * 2 + 1); }
    int bonePropertyId(int bone, Timeline::Type type) const {
        return bone * 4 + static_cast<int>(type);  // Rotate, Translate, Scale, Shear
    }
    int slotPropertyId(int slot, Timeline::Type type) const {
        return static_cast<int>(bones.size() * 4) + slot * 2 +
               (type == Timeline::Type::Color ? 1 : 0);
    }
    int drawOrderPropertyId() const { return propertyCount() - 1; }

    // Filled by SkeletonJson; read-only afterwards.
    std::string fileName;
    // Names asked for that this skeleton lacks, each reported once.
    mutable std::set<std::string> reportedMissing;
    std::string version;                        // "spine" field of the file
    float x = 0, y = 0, width = 0, height = 0;  // setup-pose bounds from the editor, scaled
    float fps = 30;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // setup draw order
    std::vector<std::string> attachmentKeys;
    std::vector<Attachment> attachments;
    std::vector<Skin> skins;
    int defaultSkin = -1;  // index of the skin named "default"
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;  // null when read without one
};

}  // namespace eng
