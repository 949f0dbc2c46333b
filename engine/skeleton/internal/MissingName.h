// Names a skeleton does not have are reported once per skeleton file and name: game code asks
// for the same missing bone every frame, and one line says all there is to say.
#pragma once

#include <string_view>

namespace eng {

class SkeletonData;

void logMissingName(const SkeletonData& data, const char* kind, std::string_view name);

}  // namespace eng
