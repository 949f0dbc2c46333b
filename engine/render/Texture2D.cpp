#include "engine/render/Texture2D.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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

struct Texture2D::Ahead {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Decoded> result;
};

void Texture2D::decodeAhead(AheadJob job) {
    if (_decoded || _decodeFailed || !_decoder || _ahead || !job) return;
    _ahead = std::make_shared<Ahead>();
    // Detached: a texture dropped (or a process ending) before the pixels are wanted does not
    // wait for them.
    std::thread([ahead = _ahead, job = std::move(job)] {
        Decoded d = job();
        std::lock_guard<std::mutex> lock(ahead->mutex);
        ahead->result = std::move(d);
        ahead->done.notify_all();
    }).detach();
}

bool Texture2D::takeAhead() {
    Decoded d;
    {
        std::unique_lock<std::mutex> lock(_ahead->mutex);
        _ahead->done.wait(lock, [this] { return _ahead->result.has_value(); });
        d = std::move(*_ahead->result);
    }
    _ahead.reset();
    if (!d.ok || d.width <= 0 || d.height <= 0 ||
        d.rgba.size() != static_cast<size_t>(d.width) * static_cast<size_t>(d.height) * 4)
        return false;
    if (!d.notice.empty()) log("image %s: %s", _name.c_str(), d.notice.c_str());
    setCpuPixels(std::move(d.rgba));
    _width = d.width;
    _height = d.height;
    _decoded = true;
    return true;
}

const uint8_t* Texture2D::getPixels() {
    if (!_decoded && _ahead && takeAhead()) return _pixels.data();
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
    _ahead.reset();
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
    _ahead.reset();
    _decoder = std::move(source);
    _sourceOnce = true;
    _decoded = false;
    _decodeFailed = false;
    ++_version;
}

}  // namespace eng
