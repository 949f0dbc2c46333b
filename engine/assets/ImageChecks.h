// Checks made on image bytes before the decoder sees them: what the decoder would not say, or
// would get wrong on hostile input.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// The size a PNG's header chunk states; false when the bytes do not start like a PNG.
bool pngClaimedSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height);

// False for a PNG with a chunk that claims more bytes than the file holds: the decoder grows
// its buffer to the claim before it reads. True for anything that is not a PNG.
bool pngChunksFit(const std::vector<uint8_t>& bytes);

// False for a JPEG with a Huffman table of more than 256 codes: the decoder we use writes past
// its table on those. True for anything that is not a JPEG.
bool jpegHuffmanTablesFit(const std::vector<uint8_t>& bytes);

}  // namespace eng
