// Reads TexturePacker "cocos2d" plist sheets (formats 0 to 3) into frame definitions.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Plist.h"
#include "engine/base/Geometry.h"

namespace eng {

struct SpriteFrameDef {
    std::string name;
    Rect rect;  // in the sheet, pixels, top-left origin, unrotated size
    bool rotated = false;
    Vec2 offset;  // trimmed centre minus original centre, y up
    Size originalSize;
    std::vector<std::string> aliases;  // other names for the same frame
};

struct SpriteSheetDef {
    int format = 0;
    std::string textureFileName;  // from metadata; may be empty
    Size textureSize;             // from metadata; zero when absent
    std::vector<SpriteFrameDef> frames;
};

// Frames that cannot be read are skipped and named in `warnings`; false (with `error`) when
// the file is not a sheet at all.
bool readSpriteSheet(const PlistValue& root, SpriteSheetDef& out, std::string& error,
                     std::vector<std::string>* warnings = nullptr);

// "{x,y}", "{w,h}", "{{x,y},{w,h}}": the numbers in order; false when there are not exactly
// `count` of them.
bool parseBracedNumbers(const std::string& text, float* values, int count);

}  // namespace eng
