#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"

namespace eng {

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                       std::string name) {
    auto* t = new Texture2D();
    t->_name = std::move(name);
    t->setPixels(width, height, std::move(rgba));
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createLazy(int width, int height, Decoder decoder, std::string name) {
    auto* t = new Texture2D();
    t->_width = width;
    t->_height = height;
    t->_decoder = std::move(decoder);
    t->_name = std::move(name);
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    if (releaseHook) releaseHook(this);
}

const uint8_t* Texture2D::getPixels() {
    if (!_decoded && !_decodeFailed && _decoder) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (_decoder(rgba, w, h) && w > 0 && h > 0 &&
            rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            _pixels = std::move(rgba);
            _width = w;
            _height = h;
            _decoded = true;
        } else {
            log("texture %s: image could not be decoded", _name.c_str());
            _decodeFailed = true;
        }
        _decoder = nullptr;
    }
    return _decoded ? _pixels.data() : nullptr;
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    bool ok = width > 0 && height > 0 &&
              rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    ENG_ASSERT(ok, "texture pixels do not match the size");
    if (!ok) return;
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _decoded = true;
    _decodeFailed = false;
    _decoder = nullptr;
    ++_version;
}

}  // namespace eng
