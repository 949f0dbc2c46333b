#include "engine/scene/RenderTexture.h"

#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
// Far above any screen; keeps a bad size from allocating gigabytes.
constexpr int kMaxSide = 16384;

uint8_t toByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithWidthAndHeight(width, height)) {
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("render texture: %dx%d pixels is not a usable size", width, height);
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    _texture = Texture2D::createWithPixels(width, height, std::move(pixels), "render texture");
    float scale = Director::getInstance()->getContentScaleFactor();
    setContentSize({static_cast<float>(width) / scale, static_cast<float>(height) / scale});
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

int RenderTexture::getPixelsWide() const {
    return _texture ? _texture->getPixelsWide() : 0;
}
int RenderTexture::getPixelsHigh() const {
    return _texture ? _texture->getPixelsHigh() : 0;
}

void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect,
                                       const Rect& fullViewport) {
    if (!ENG_CHECK(fullRect.size.width > 0 && fullRect.size.height > 0 &&
                       fullViewport.size.width > 0 && fullViewport.size.height > 0,
                   "virtual viewport with an empty rectangle"))
        return;
    float pxPerPointX = fullViewport.size.width / fullRect.size.width;
    float pxPerPointY = fullViewport.size.height / fullRect.size.height;
    _viewportWorld = Rect(rtBegin, Size(static_cast<float>(getPixelsWide()) / pxPerPointX,
                                        static_cast<float>(getPixelsHigh()) / pxPerPointY));
    _hasViewport = true;
}

Rect RenderTexture::getWorldRect() const {
    if (_hasViewport) return _viewportWorld;
    float scale = Director::getInstance()->getContentScaleFactor();
    return Rect(0, 0, static_cast<float>(getPixelsWide()) / scale,
                static_cast<float>(getPixelsHigh()) / scale);
}

Renderer* RenderTexture::targetRenderer() {
    Renderer* r = Director::getInstance()->getRenderer();
    if (r && r->supportsRenderTargets()) return r;
    static bool told = false;
    if (!told) {
        log("render texture: the renderer cannot draw into textures; pictures stay empty");
        told = true;
    }
    return nullptr;
}

void RenderTexture::begin() {
    if (!ENG_CHECK(!_drawing, "RenderTexture::begin twice") || !_texture) return;
    _drawing = true;
    Renderer* r = targetRenderer();
    _active = (r && r->beginRenderTarget(_texture.get(), getWorldRect())) ? r : nullptr;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!_texture) return;
    Color4B c(toByte(r), toByte(g), toByte(b), toByte(a));
    if (_drawing) {
        if (_active) _active->clear(c);
        return;
    }
    int w = getPixelsWide(), h = getPixelsHigh();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = c.a;
    }
    _texture->setPixels(w, h, std::move(pixels));
}

void RenderTexture::render(Node* node) {
    if (!ENG_CHECK(node != nullptr, "RenderTexture::render of null") ||
        !ENG_CHECK(_drawing, "RenderTexture::render outside begin/end") || !_active)
        return;
    Node* parent = node->getParent();
    node->visit(*_active, parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTexture::end() {
    if (!ENG_CHECK(_drawing, "RenderTexture::end without begin")) return;
    if (_active) _active->endRenderTarget();
    _active = nullptr;
    _drawing = false;
}

std::string RenderTexture::fullPathFor(const std::string& fileName) {
    if (!fileName.empty() && fileName.front() == '/') return fileName;
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    ENG_ASSERT(!_drawing, "RenderTexture::saveToFile between begin and end");
    if (!_texture || fileName.empty()) return false;
    const uint8_t* pixels = _texture->getPixels();
    std::string path = fullPathFor(fileName);
    if (!saveImage(path, pixels, getPixelsWide(), getPixelsHigh(), isRGBA)) return false;
    if (callback) callback(this, path);
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& m) {
    if (!_texture || _drawing) return;
    const Size& s = getContentSize();
    Color3B c = getDisplayedColor();
    Color4B col(c.r, c.g, c.b, getDisplayedOpacity());
    Vertex v[4] = {{m.apply(Vec2(0, 0)), col, 0, 1},
                   {m.apply(Vec2(s.width, 0)), col, 1, 1},
                   {m.apply(Vec2(0, s.height)), col, 0, 0},
                   {m.apply(Vec2(s.width, s.height)), col, 1, 0}};
    static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(_texture.get(), v, 4, idx, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace eng
