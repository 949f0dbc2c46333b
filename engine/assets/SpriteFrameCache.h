// Sprite frames by name, filled from plist sheets. A frame keeps its sheet's texture alive.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/SpriteFrame.h"
#include "engine/base/Ref.h"

namespace eng {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads every frame of the sheet; the texture is the metadata's file name beside the plist,
    // else the plist's name with ".png". Loading the same sheet twice does nothing, unless
    // another sheet has since replaced some of its frames (the same names from another folder,
    // after the display profile changed): then its frames come back. Missing or malformed
    // files log one line and add nothing; returns whether frames were added.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with an explicit texture file.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Null (with one log line) when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t size() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);
    bool isWhole(const std::string& path) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::string> _sheetOfFrame;  // the full path it came from
    std::unordered_map<std::string, std::vector<std::string>> _namesBySheet;  // by full path
    std::unordered_set<std::string> _supersededSheets;  // loaded, some frames since replaced
};

}  // namespace eng
