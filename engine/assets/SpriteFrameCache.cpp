#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// The sheet's texture: first beside the plist, then through the search paths. A name the
// sheet gives is content; one the caller gives is trusted.
Texture2D* findSheetTexture(const std::string& plistPath, const std::string& textureName,
                            bool namedBySheet) {
    FileUtils* fu = FileUtils::getInstance();
    if (namedBySheet) {
        std::string path = fu->fullPathForNamedFile(textureName, plistPath, "sheet texture");
        return path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
    }
    std::string beside = directoryOf(plistPath) + textureName;
    if (textureName.find('/') != 0 && !fu->fullPathForFilename(beside).empty())
        return TextureCache::getInstance()->addImage(beside);
    return TextureCache::getInstance()->addImage(textureName);
}

// A frame whose rectangle runs past the texture shows whatever lies beside the page (or the
// page's edge, stretched): the sheet and the texture do not belong together.
void logFramesPastTheTexture(const std::string& sheetPath, const SpriteSheetDef& sheet,
                             const Texture2D& texture) {
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    size_t outside = 0;
    const SpriteFrameDef* first = nullptr;
    for (const SpriteFrameDef& d : sheet.frames) {
        const float w = d.rotated ? d.rect.size.height : d.rect.size.width;
        const float h = d.rotated ? d.rect.size.width : d.rect.size.height;
        if (d.rect.origin.x + w <= tw && d.rect.origin.y + h <= th) continue;
        if (!first) first = &d;
        ++outside;
    }
    if (!first) return;
    log("sprite sheet %s: %zu frame(s) run past the %dx%d texture %s, first: %s at "
        "{{%g,%g},{%g,%g}}%s",
        sheetPath.c_str(), outside, texture.getPixelsWide(), texture.getPixelsHigh(),
        texture.getName().c_str(), first->name.c_str(), first->rect.origin.x, first->rect.origin.y,
        first->rect.size.width, first->rect.size.height, first->rotated ? " rotated" : "");
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    std::string path = FileUtils::getInstance()->fullPathOrLog(plist, "sprite sheet");
    if (path.empty()) return false;
    if (isWhole(path)) return false;
    PlistValue root = loadPlistFile(path);
    if (root.isNone()) return false;  // logged
    SpriteSheetDef sheet;
    std::string error;
    std::vector<std::string> warnings;
    if (!readSpriteSheet(root, sheet, error, &warnings)) {
        log("sprite sheet %s unreadable: %s", path.c_str(), error.c_str());
        return false;
    }
    if (!warnings.empty())
        log("sprite sheet %s: %zu frame(s) skipped, first: %s", path.c_str(), warnings.size(),
            warnings.front().c_str());
    std::string texName = textureFile                     ? *textureFile
                          : sheet.textureFileName.empty() ? withPngExtension(plist)
                                                          : sheet.textureFileName;
    const bool namedBySheet = !textureFile && !sheet.textureFileName.empty();
    Texture2D* texture = findSheetTexture(path, texName, namedBySheet);
    if (!texture) return false;  // logged
    logFramesPastTheTexture(path, sheet, *texture);
    std::vector<std::string>& names = _namesBySheet[path];
    names.clear();
    _supersededSheets.erase(path);
    auto take = [&](const std::string& name, SpriteFrame* f) {
        std::string& from = _sheetOfFrame[name];
        if (!from.empty() && from != path) _supersededSheets.insert(from);
        from = path;
        _frames[name] = f;
        names.push_back(name);
    };
    for (const SpriteFrameDef& d : sheet.frames) {
        SpriteFrame* f = SpriteFrame::create(texture, d.rect, d.rotated, d.offset, d.originalSize);
        f->setName(d.name);
        take(d.name, f);
        for (const std::string& alias : d.aliases)
            take(alias, f);
    }
    return !sheet.frames.empty();
}

bool SpriteFrameCache::isWhole(const std::string& path) const {
    return _namesBySheet.count(path) != 0 && _supersededSheets.count(path) == 0;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return !path.empty() && isWhole(path);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    log("sprite frame not found: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    auto it = _namesBySheet.find(path);
    if (it == _namesBySheet.end()) return;
    // Only the frames still its own: a name another sheet took stays that sheet's.
    for (const std::string& n : it->second) {
        auto from = _sheetOfFrame.find(n);
        if (from == _sheetOfFrame.end() || from->second != path) continue;
        _sheetOfFrame.erase(from);
        _frames.erase(n);
    }
    _namesBySheet.erase(it);
    _supersededSheets.erase(path);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _sheetOfFrame.clear();
    _namesBySheet.clear();
    _supersededSheets.clear();
}

}  // namespace eng
