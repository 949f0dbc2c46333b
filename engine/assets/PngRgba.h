// The common case of a PNG, read fast: 8-bit RGBA, not interlaced, no transparency chunk (every
// sheet, atlas page and font page the game ships). libdeflate inflates the image data about ten
// times faster than the general decoder's own inflater, straight into the pixel buffer, which
// is then unfiltered in place: one buffer, no copy.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// False, with `rgba` untouched, for any other file (another colour type or depth, interlaced,
// damaged, data that does not inflate to exactly the image): the general decoder takes those,
// and decodes the same pixels from every file this one reads.
bool decodePlainRgbaPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgba, int& width,
                        int& height);

}  // namespace eng
