// One image region of a texture as a sprite shows it: where it sits in the sheet, whether the
// packer rotated it, and how it was trimmed from the original image.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
  public:
    // The whole texture. Autoreleased; null for a null texture.
    static SpriteFrame* create(Texture2D* texture);
    // rect: in texture pixels, top-left origin, unrotated size (a rotated frame occupies
    // height x width in the texture). offset: centre of the trimmed rect minus centre of the
    // original, y up. originalSize: the untrimmed size (the sprite's content size).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }  // never null
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    // Where the trimmed rect sits inside the original (content) rect, y up.
    Rect getTrimmedRectInContent() const;
    // The name the sheet gave the frame; empty for frames made by hand.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

  private:
    SpriteFrame() = default;
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
};

}  // namespace eng
