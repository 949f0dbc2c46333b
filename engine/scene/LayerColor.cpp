#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    const Size& s = getContentSize();
    Color3B c = getDisplayedColor();
    Color4B col(c.r, c.g, c.b, getDisplayedOpacity());
    if (col.a == 0) return;
    Vertex v[4] = {{m.apply(Vec2(0, 0)), col, 0, 1},
                   {m.apply(Vec2(s.width, 0)), col, 1, 1},
                   {m.apply(Vec2(0, s.height)), col, 0, 0},
                   {m.apply(Vec2(s.width, s.height)), col, 1, 0}};
    static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, v, 4, idx, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace eng
