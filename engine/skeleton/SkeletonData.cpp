// Name lookups of the shared skeleton data. Linear scans: lookups happen when the game asks
// by name, not per frame, and skeletons hold tens of names.
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace eng {

namespace {
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

int Skin::find(int slot, int key) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::pair(slot, key),
                               [](const SkinEntry& e, std::pair<int, int> k) {
                                   return e.slot != k.first ? e.slot < k.first : e.key < k.second;
                               });
    return it != entries.end() && it->slot == slot && it->key == key ? it->attachment : -1;
}

int SkeletonData::findBone(std::string_view name) const {
    return indexByName(bones, name);
}

int SkeletonData::findSlot(std::string_view name) const {
    return indexByName(slots, name);
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    int i = indexByName(skins, name);
    return i < 0 ? nullptr : &skins[i];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

int SkeletonData::findAttachmentKey(std::string_view name) const {
    for (size_t i = 0; i < attachmentKeys.size(); ++i) {
        if (attachmentKeys[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
