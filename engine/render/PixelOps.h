// Conversions between straight and premultiplied RGBA, in place. Backends blend into targets
// in premultiplied form; textures and saved pictures hold straight alpha.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

void premultiplyInPlace(uint8_t* rgba, size_t bytes);
void unpremultiplyInPlace(uint8_t* rgba, size_t bytes);

}  // namespace eng
