#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"

namespace eng {

namespace {
template <class Arg>
Sprite* make(bool (Sprite::*initFn)(Arg), Arg arg) {
    Sprite* s = Sprite::create();
    if (s) (s->*initFn)(arg);
    return s;
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return make<const std::string&>(&Sprite::initWithFile, file);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make<const std::string&>(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make<SpriteFrame*>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make<Texture2D*>(&Sprite::initWithTexture, texture);
}

bool Sprite::init() {
    return true;
}

// The initWith* functions report whether content was found; the sprite stays usable (empty)
// either way, which is what the create functions hand out.
bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    return texture != nullptr;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        setSpriteFrame(f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* t = TextureCache::getInstance()->addImage(file)) setTexture(t);
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(SpriteFrame::create(texture));
}

bool Sprite::quad(Vec2 c[4], float u[4], float v[4]) const {
    if (!_frame) return false;
    Texture2D* tex = _frame->getTexture();
    float tw = static_cast<float>(tex->getPixelsWide());
    float th = static_cast<float>(tex->getPixelsHigh());
    if (tw <= 0 || th <= 0) return false;
    Rect r = _frame->getTrimmedRectInContent();
    c[0] = {r.getMinX(), r.getMinY()};
    c[1] = {r.getMaxX(), r.getMinY()};
    c[2] = {r.getMinX(), r.getMaxY()};
    c[3] = {r.getMaxX(), r.getMaxY()};
    const Rect& t = _frame->getRect();
    float w = t.size.width, h = t.size.height;
    if (!_frame->isRotated()) {
        float l = t.origin.x / tw, rt = (t.origin.x + w) / tw;
        float top = t.origin.y / th, bot = (t.origin.y + h) / th;
        u[0] = l, v[0] = bot;
        u[1] = rt, v[1] = bot;
        u[2] = l, v[2] = top;
        u[3] = rt, v[3] = top;
    } else {
        // Stored turned 90 degrees clockwise: the picture's left edge runs along the region's
        // top edge, its top edge down the region's right edge.
        float l = t.origin.x / tw, rt = (t.origin.x + h) / tw;
        float top = t.origin.y / th, bot = (t.origin.y + w) / th;
        u[0] = l, v[0] = top;
        u[1] = l, v[1] = bot;
        u[2] = rt, v[2] = top;
        u[3] = rt, v[3] = bot;
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    Vec2 c[4];
    float u[4], v[4];
    if (!quad(c, u, v)) return;
    Color3B col = getDisplayedColor();
    Color4B color(col.r, col.g, col.b, getDisplayedOpacity());
    if (color.a == 0) return;
    Vertex vert[4];
    for (int i = 0; i < 4; ++i)
        vert[i] = {m.apply(c[i]), color, u[i], v[i]};
    static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(_frame->getTexture(), vert, 4, idx, 6, _blend);
}

}  // namespace eng
