#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::vector<Texture2D::Holder*>& holders() {
    // Never destroyed: textures released during static destruction still look here.
    static auto* list = new std::vector<Texture2D::Holder*>();
    return *list;
}

size_t gCpuBytes = 0;

}  // namespace

Texture2D::Holder::Holder() {
    holders().push_back(this);
}

Texture2D::Holder::~Holder() {
    auto& list = holders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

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
    if (_held) {
        for (Holder* h : holders())
            h->forgetTexture(this);
    }
    gCpuBytes -= _pixels.capacity();
}

size_t Texture2D::totalCpuBytes() {
    return gCpuBytes;
}

void Texture2D::setCpuPixels(std::vector<uint8_t> rgba) {
    gCpuBytes -= _pixels.capacity();
    _pixels = std::move(rgba);
    gCpuBytes += _pixels.capacity();
}

const uint8_t* Texture2D::getPixels() {
    if (!_decoded && !_decodeFailed && _decoder) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (_decoder(rgba, w, h) && w > 0 && h > 0 &&
            rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            setCpuPixels(std::move(rgba));
            _width = w;
            _height = h;
            _decoded = true;
            if (_sourceOnce) _decoder = nullptr;  // a backend's read-back serves once
        } else {
            log("texture %s: image could not be decoded", _name.c_str());
            _decodeFailed = true;
            _decoder = nullptr;
        }
    }
    return _decoded ? _pixels.data() : nullptr;
}

void Texture2D::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    bool ok = width > 0 && height > 0 &&
              rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!ENG_CHECK(ok, "texture pixels do not match the size")) return;
    _width = width;
    _height = height;
    setCpuPixels(std::move(rgba));
    _decoded = true;
    _decodeFailed = false;
    _decoder = nullptr;
    _sourceOnce = false;
    ++_version;
}

bool Texture2D::releasePixels() {
    if (!_decoded || !_decoder) return false;
    setCpuPixels({});
    _decoded = false;
    return true;
}

void Texture2D::movePixelsTo(Decoder source) {
    setCpuPixels({});
    _decoder = std::move(source);
    _sourceOnce = true;
    _decoded = false;
    _decodeFailed = false;
    ++_version;
}

}  // namespace eng
