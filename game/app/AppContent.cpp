#include "game/app/AppContent.h"

#include <memory>
#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/app/GameApp.h"
#include "game/app/PreloadList.h"
#include "game/app/TextFonts.h"

using namespace eng;

namespace {
// Skeleton data lives for the whole process and is never freed: nodes made from it may outlive
// the application object, even into static destruction.
std::vector<std::unique_ptr<SkeletonData>>& skeletonStore() {
    static auto* store = new std::vector<std::unique_ptr<SkeletonData>>();
    return *store;
}
}  // namespace

const SkeletonData* AppContent::getSkeletonData(const std::string& skeletonFile,
                                                const std::string& atlasFile) {
    for (const auto& [name, data] : skeletonCache)
        if (name == skeletonFile) return data;
    auto atlas = _atlases.find(atlasFile);
    if (atlas == _atlases.end()) {
        atlas = _atlases.emplace(atlasFile, Atlas::createFromFile(atlasFile)).first;
    }
    SkeletonJson reader(atlas->second);
    reader.setScale(_app.scaleFactor);
    std::unique_ptr<SkeletonData> data = reader.readSkeletonDataFile(skeletonFile);
    if (!data) {
        // Callers build nodes from whatever comes back; an empty skeleton draws nothing and
        // measures zero, like a missing image.
        log("skeleton %s unusable; using an empty skeleton", skeletonFile.c_str());
        data = std::make_unique<SkeletonData>();
        data->fileName = skeletonFile;
    }
    const SkeletonData* shared = data.get();
    skeletonStore().push_back(std::move(data));
    skeletonCache.emplace_back(skeletonFile, shared);
    return shared;
}

SkeletonAnimation* AppContent::createSkeleton(const std::string& skeletonFile) {
    return SkeletonAnimation::createWithData(getSkeletonData(skeletonFile, "spine.atlas"), false);
}

void AppContent::preloadSpineAnimations() {
    for (const char* file : PreloadList::kSkeletons)
        getSkeletonData(file, "spine.atlas");
}

void AppContent::decodeTitleSheetsAhead() {
    TextureCache* textures = TextureCache::getInstance();
    for (const char* sheet : {"s1.png", "s2.png"})
        textures->decodeAhead(sheet);
    if (!_app.asianScript) textures->decodeAhead("text.png");
}

void AppContent::decodeLogoPagesAhead() {
    // Only the pages the logo draws: the others wait for the screens that draw them, rather
    // than sit decoded in memory.
    const SkeletonData* logo = getSkeletonData("logo.json", "spine.atlas");
    if (!logo->atlas) return;
    const std::vector<AtlasPage>& pages = logo->atlas->getPages();
    std::vector<bool> wanted(pages.size(), false);
    auto want = [&](int page) {
        if (page >= 0 && static_cast<size_t>(page) < pages.size()) wanted[page] = true;
    };
    for (const Attachment& a : logo->attachments) {
        want(a.page);
        for (const Attachment::Frame& f : a.sequence)
            want(f.page);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (wanted[i]) TextureCache::getInstance()->decodeAhead(pages[i].texture.get());
    }
}

Label* AppContent::getAsianLabel(const std::string& text) {
    // The Japanese flag wins (tests switch it for one label); a Latin-script language that asks
    // for a TTF label gets the composite face.
    TextFont face = _app.isJapanese ? TextFont::Japanese : _app.textFont;
    if (face == TextFont::Bitmap || (face == TextFont::Japanese && !_app.isJapanese))
        face = TextFont::Cjk;
    const char* font = ttfFileFor(face);
    float size = _app.scaleFactor * 96 / Director::getInstance()->getContentScaleFactor();
    return Label::createWithTTF(text, font, size, Size::ZERO, TextHAlignment::LEFT,
                                TextVAlignment::TOP);
}

Label* AppContent::createTextLabel(const std::string& text) {
    return _app.isAsian() ? getAsianLabel(text) : Label::createWithBMFont("text.fnt", text);
}

void AppContent::createTiledBG(Node* parent, const Size& size, const std::string& frameName,
                               uint8_t opacity) {
    Sprite* probe = Sprite::createWithSpriteFrameName(frameName);
    probe->scaleToWidth(size.width / 5.5f);
    float scale = probe->getScaleX();
    float w = probe->getBoundingBox().size.width;
    float h = probe->getBoundingBox().size.height;
    if (w <= 0 || h <= 0) return;  // missing frame: nothing to tile
    for (int row = 0;; ++row) {
        float y = static_cast<float>(row) * 1.5f * h;
        for (int c = 0; c < 6; ++c) {
            Sprite* tile = Sprite::createWithSpriteFrameName(frameName);
            tile->setScale(scale);
            tile->setOpacity(opacity);
            float x = static_cast<float>(c) * 1.5f * w + (row % 2 == 1 ? 0.75f * w : 0.0f);
            tile->setPosition(x, y);
            parent->addChild(tile, -3000);
        }
        if (!(y + h < size.height)) break;
    }
}
