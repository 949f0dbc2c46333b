#include "engine/render/Renderer.h"

namespace eng {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::SRC_ALPHA,
                                                   BlendFunc::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BlendFunc::SRC_ALPHA, BlendFunc::ONE};

}  // namespace eng
