// Atlas text reader. The format is line based: a blank line ends a page, the next name line
// starts a new page, name lines inside a page start regions, and "key: v1, v2, ..." lines
// belong to the page or region named last.
#include "engine/skeleton/Atlas.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/skeleton/internal/NameIndex.h"

namespace eng {

namespace {

constexpr int kMaxPixels = 1 << 16;  // larger page or region sides are treated as damage
constexpr int kMaxValues = 8;

std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

// A "key: a, b, c" line split into its parts.
struct Property {
    std::string_view key;
    std::string_view values[kMaxValues];
    int count = 0;
};

bool splitProperty(std::string_view line, Property& p) {
    size_t colon = line.find(':');
    p.key = trim(line.substr(0, colon));
    std::string_view rest = line.substr(colon + 1);
    p.count = 0;
    while (true) {
        size_t comma = rest.find(',');
        if (p.count == kMaxValues) return false;
        p.values[p.count++] = trim(rest.substr(0, comma));
        if (comma == std::string_view::npos) return true;
        rest = rest.substr(comma + 1);
    }
}

template <class E, size_t N>
bool lookupName(std::string_view s, const char* const (&names)[N], E& out) {
    for (size_t i = 0; i < N; ++i) {
        if (s == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

const char* const kFormatNames[] = {"Alpha",    "Intensity", "LuminanceAlpha", "RGB565",
                                    "RGBA4444", "RGB888",    "RGBA8888"};
const char* const kFilterNames[] = {"Nearest",
                                    "Linear",
                                    "MipMap",
                                    "MipMapNearestNearest",
                                    "MipMapLinearNearest",
                                    "MipMapNearestLinear",
                                    "MipMapLinearLinear"};

}  // namespace

class AtlasReader {
  public:
    AtlasReader(Atlas& atlas, std::string_view text) : _atlas(atlas), _text(text) {}

    bool read() {
        bool pageEnded = true;
        size_t pos = 0;
        while (pos <= _text.size() && _error.empty()) {
            size_t nl = _text.find('\n', pos);
            if (nl == std::string_view::npos) nl = _text.size();
            std::string_view line = trim(_text.substr(pos, nl - pos));
            pos = nl + 1;
            ++_lineNumber;
            if (line.empty()) {
                if (!finishRegion()) break;
                pageEnded = true;
            } else if (line.find(':') != std::string_view::npos) {
                readProperty(line);
            } else if (pageEnded) {
                if (!finishRegion()) break;
                _atlas._pages.emplace_back().name = std::string(line);
                pageEnded = false;
            } else {
                if (!finishRegion()) break;
                startRegion(line);
            }
        }
        if (_error.empty()) finishRegion();
        if (_error.empty() && _atlas._pages.empty()) fail("no pages");
        if (!_error.empty()) {
            log("atlas %s: %s", _atlas._fileName.c_str(), _error.c_str());
            return false;
        }
        return true;
    }

  private:
    bool fail(const char* format, ...) ENG_PRINTF_LIKE(2, 3) {
        if (!_error.empty()) return false;
        char buf[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf, sizeof buf, format, args);
        va_end(args);
        _error = "line " + std::to_string(_lineNumber) + ": " + buf;
        return false;
    }

    bool ints(const Property& p, int n, int* out, int lo = -kMaxPixels, int hi = kMaxPixels) {
        if (p.count < n) {
            return fail("'%.*s' needs %d numbers", static_cast<int>(p.key.size()), p.key.data(), n);
        }
        for (int i = 0; i < n; ++i) {
            std::string_view s = p.values[i];
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out[i]);
            if (ec != std::errc() || end != s.data() + s.size() || out[i] < lo || out[i] > hi) {
                return fail("'%.*s' has a bad number '%.*s'", static_cast<int>(p.key.size()),
                            p.key.data(), static_cast<int>(s.size()), s.data());
            }
        }
        return true;
    }

    void readProperty(std::string_view line) {
        Property p;
        if (!splitProperty(line, p)) {
            fail("too many values");
        } else if (_atlas._pages.empty()) {
            fail("'%.*s' before any page name", static_cast<int>(p.key.size()), p.key.data());
        } else if (_inRegion) {
            readRegionProperty(p);
        } else {
            readPageProperty(p, _atlas._pages.back());
        }
    }

    void readPageProperty(const Property& p, AtlasPage& page) {
        int v[2];
        if (p.key == "size") {
            if (ints(p, 2, v, 0)) page.width = v[0], page.height = v[1];
        } else if (p.key == "format") {
            if (!lookupName(p.values[0], kFormatNames, page.format)) fail("unknown format");
        } else if (p.key == "filter") {
            if (p.count < 2 || !lookupName(p.values[0], kFilterNames, page.minFilter) ||
                !lookupName(p.values[1], kFilterNames, page.magFilter)) {
                fail("bad filter");
            }
        } else if (p.key == "repeat") {
            std::string_view r = p.values[0];
            if (r != "none" && r != "x" && r != "y" && r != "xy") return (void)fail("bad repeat");
            if (r.find('x') != std::string_view::npos) page.wrapU = AtlasWrap::Repeat;
            if (r.find('y') != std::string_view::npos) page.wrapV = AtlasWrap::Repeat;
        } else if (p.key == "pma") {
            page.premultipliedAlpha = p.values[0] == "true";
        }
        // "scale" and unknown page keys carry nothing we draw with.
    }

    void startRegion(std::string_view name) {
        AtlasRegion& r = _atlas._regions.emplace_back();
        r.name = std::string(name);
        r.page = static_cast<int>(_atlas._pages.size()) - 1;
        _inRegion = true;
        _hasOrig = false;
    }

    void readRegionProperty(const Property& p) {
        AtlasRegion& r = _atlas._regions.back();
        int v[4];
        if (p.key == "rotate") {
            std::string_view s = p.values[0];
            if (s == "true") {
                r.degrees = 90;
            } else if (s == "false") {
                r.degrees = 0;
            } else if (ints(p, 1, v, -360, 360)) {
                r.degrees = (v[0] % 360 + 360) % 360;
                if (r.degrees % 90 != 0) fail("rotation %d is not a multiple of 90", v[0]);
            }
        } else if (p.key == "xy") {
            if (ints(p, 2, v, 0)) r.x = v[0], r.y = v[1];
        } else if (p.key == "size") {
            if (ints(p, 2, v, 0)) r.width = v[0], r.height = v[1];
        } else if (p.key == "bounds") {
            if (ints(p, 4, v, 0)) r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
        } else if (p.key == "orig") {
            if (ints(p, 2, v, 0)) r.originalWidth = v[0], r.originalHeight = v[1], _hasOrig = true;
        } else if (p.key == "offset") {
            if (ints(p, 2, v)) r.offsetX = v[0], r.offsetY = v[1];
        } else if (p.key == "offsets") {
            if (ints(p, 4, v)) {
                r.offsetX = v[0], r.offsetY = v[1];
                if (v[2] < 0 || v[3] < 0) return (void)fail("negative original size");
                r.originalWidth = v[2], r.originalHeight = v[3], _hasOrig = true;
            }
        } else if (p.key == "index") {
            if (ints(p, 1, v, -1)) r.index = v[0];
        }
        // "split", "pad" and custom values are for nine-patches and tools, not for skeletons.
    }

    bool finishRegion() {
        if (!_inRegion) return _error.empty();
        _inRegion = false;
        AtlasRegion& r = _atlas._regions.back();
        if (!_hasOrig) r.originalWidth = r.width, r.originalHeight = r.height;
        const AtlasPage& page = _atlas._pages[r.page];
        bool turned = r.degrees == 90 || r.degrees == 270;
        int w = turned ? r.height : r.width, h = turned ? r.width : r.height;
        if (page.width > 0 && page.height > 0 && (r.x + w > page.width || r.y + h > page.height)) {
            return fail("region '%s' lies outside its page", r.name.c_str());
        }
        return _error.empty();
    }

    Atlas& _atlas;
    std::string_view _text;
    std::string _error;
    int _lineNumber = 0;
    bool _inRegion = false;
    bool _hasOrig = false;
};

void AtlasRegion::mapUV(const AtlasPage& page, float s, float t, float& u, float& v) const {
    float px = s, py = t, w = static_cast<float>(width), h = static_cast<float>(height);
    switch (degrees) {
        case 90:  // the image's top edge lies along the page rect's left edge
            px = t, py = 1 - s, std::swap(w, h);
            break;
        case 180:
            px = 1 - s, py = 1 - t;
            break;
        case 270:
            px = 1 - t, py = s, std::swap(w, h);
            break;
        default:
            break;
    }
    float pw = page.width > 0 ? static_cast<float>(page.width) : 1.0f;
    float ph = page.height > 0 ? static_cast<float>(page.height) : 1.0f;
    u = (static_cast<float>(x) + px * w) / pw;
    v = (static_cast<float>(y) + py * h) / ph;
}

std::shared_ptr<Atlas> Atlas::createFromText(std::string_view text, const std::string& fileName) {
    auto atlas = std::make_shared<Atlas>();
    atlas->_fileName = fileName;
    AtlasReader reader(*atlas, text);
    if (!reader.read()) return nullptr;
    atlas->buildIndex();
    return atlas;
}

std::shared_ptr<Atlas> Atlas::createFromFile(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    if (files->fullPathForFilename(fileName).empty()) {
        log("atlas %s: file not found (searched %s)", fileName.c_str(),
            files->describeSearchPaths().c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(fileName);
    auto atlas = createFromText(text, fileName);
    if (atlas) atlas->loadTextures();
    return atlas;
}

void Atlas::loadTextures() {
    FileUtils* files = FileUtils::getInstance();
    const std::string atlasPath = files->fullPathForFilename(_fileName);
    for (AtlasPage& page : _pages) {
        std::string path = files->fullPathForNamedFile(page.name, atlasPath, "atlas page");
        page.texture = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
        if (page.texture) page.texture->setLinearFilter(page.magFilter == AtlasFilter::Linear);
        if (page.texture && (page.width <= 0 || page.height <= 0)) {
            page.width = page.texture->getPixelsWide();
            page.height = page.texture->getPixelsHigh();
        }
    }
}

void Atlas::buildIndex() {
    size_t size = 16;
    while (size < _regions.size() * 2)
        size *= 2;
    _byName.assign(size, -1);
    for (size_t i = 0; i < _regions.size(); ++i) {
        for (size_t at = json::nameHash(_regions[i].name) & (size - 1);;
             at = (at + 1) & (size - 1)) {
            if (_byName[at] < 0) {
                _byName[at] = static_cast<int>(i);
                break;
            }
            if (_regions[_byName[at]].name == _regions[i].name) break;  // the first one stays
        }
    }
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    if (_byName.empty()) return nullptr;
    size_t mask = _byName.size() - 1;
    for (size_t at = json::nameHash(name) & mask; _byName[at] >= 0; at = (at + 1) & mask) {
        if (json::sameName(_regions[_byName[at]].name, name)) return &_regions[_byName[at]];
    }
    return nullptr;
}

}  // namespace eng
