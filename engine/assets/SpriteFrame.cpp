#include "engine/assets/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    if (!texture) return nullptr;
    Size s = texture->getContentSize();
    return create(texture, Rect(Vec2::ZERO, s), false, Vec2::ZERO, s);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->_texture = texture;
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize = originalSize;
    f->autorelease();
    return f;
}

Rect SpriteFrame::getTrimmedRectInContent() const {
    float x = (_originalSize.width - _rect.size.width) * 0.5f + _offset.x;
    float y = (_originalSize.height - _rect.size.height) * 0.5f + _offset.y;
    return Rect(x, y, _rect.size.width, _rect.size.height);
}

}  // namespace eng
