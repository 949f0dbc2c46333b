// A textured quad showing one sprite frame: a whole image file or a region of a sprite sheet.
// The content size is the frame's original (untrimmed) size, so trimming never moves the
// picture; the anchor defaults to the centre. Flips are negative scales.
#pragma once

#include <string>

#include "engine/assets/SpriteFrame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
  public:
    // A missing file or frame logs one line and yields an empty sprite of size zero (never
    // null), so callers that do not check keep working.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* create();  // empty

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    // Changes the picture and the content size. An unknown name logs and leaves the sprite
    // as it was.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }  // null when empty
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return _frame.get() == frame; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getDescription() const override { return "Sprite"; }

    // The four corners in content coordinates and their texture coordinates, in the order
    // bottom-left, bottom-right, top-left, top-right. False when there is nothing to draw.
    bool quad(Vec2 corners[4], float u[4], float v[4]) const;

    Sprite();

  private:
    RefPtr<SpriteFrame> _frame;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
