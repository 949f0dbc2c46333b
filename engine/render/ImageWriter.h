// Writing pixels to image files: PNG (with or without alpha) and JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// rgba: width*height*4 bytes of straight RGBA, top row first. withAlpha false writes RGB.
// Empty on bad arguments.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha);
// The format follows the extension: ".png", ".jpg" or ".jpeg" (JPEG has no alpha). Logs one
// line naming the file when it cannot be written and returns false.
bool saveImage(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha);

}  // namespace eng
