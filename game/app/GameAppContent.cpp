// Content helpers shared by every scene: the skeleton data cache, the hourglass overlay, the
// TTF label for languages the bitmap font does not cover, and the tiled background.
#include <memory>
#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/app/GameApp.h"
#include "game/app/PreloadList.h"
#include "game/app/TextFonts.h"
#include "game/ui/DragArea.h"
#include "game/ui/Layout.h"

using namespace eng;

namespace {
// Skeleton data lives for the whole process and is never freed: nodes made from it may outlive
// the application object, even into static destruction.
std::vector<std::unique_ptr<SkeletonData>>& skeletonStore() {
    static auto* store = new std::vector<std::unique_ptr<SkeletonData>>();
    return *store;
}

bool isTitleOrGame(const Scene* scene) {
    return scene && (scene->getTag() == SceneTags::kTitle || scene->getTag() == SceneTags::kGame);
}
}  // namespace

const SkeletonData* GameApp::getSkeletonData(const std::string& skeletonFile,
                                             const std::string& atlasFile) {
    for (const auto& [name, data] : skeletonCache)
        if (name == skeletonFile) return data;
    auto atlas = _atlases.find(atlasFile);
    if (atlas == _atlases.end()) {
        atlas = _atlases.emplace(atlasFile, Atlas::createFromFile(atlasFile)).first;
    }
    SkeletonJson reader(atlas->second);
    reader.setScale(scaleFactor);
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

SkeletonAnimation* GameApp::createSkeleton(const std::string& skeletonFile) {
    return SkeletonAnimation::createWithData(getSkeletonData(skeletonFile, "spine.atlas"), false);
}

void GameApp::preloadSpineAnimations() {
    for (const char* file : PreloadList::kSkeletons)
        getSkeletonData(file, "spine.atlas");
}

void GameApp::decodeTitleSheetsAhead() {
    TextureCache* textures = TextureCache::getInstance();
    for (const char* sheet : {"s1.png", "s2.png"})
        textures->decodeAhead(sheet);
    if (!asianScript) textures->decodeAhead("text.png");
}

void GameApp::decodeLogoPagesAhead() {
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

void GameApp::addHourglass() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!isTitleOrGame(scene)) return;
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 150));
    scene->addChild(layer, 20000, kHourglassTag);

    SkeletonAnimation* glass = createSkeleton("hourglass.json");
    if (glass) {
        glass->setAnimation(0, "hourglass", true);
        glass->update(0);
        const Size& area = layer->getContentSize();
        glass->scaleToHeight(area.height * ui::ByAspect(0.15f).iPad(0.2f).pick(*this));
        glass->setPosition(area.width / 2,
                           area.height / 2 - glass->getBoundingBox().size.height / 2);
        layer->addChild(glass);
    }

    // The overlay takes every touch while it is up.
    ui::DragHandlers blocker;
    blocker.down = [](const ui::DragPoint&) { return true; };
    ui::attachDragArea(layer, std::move(blocker));
}

void GameApp::removeHourglass() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!isTitleOrGame(scene)) return;
    if (Node* overlay = scene->getChildByTag(kHourglassTag)) overlay->removeFromParent();
}

bool GameApp::hasHourglass() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kHourglassTag) != nullptr;
}

Label* GameApp::getAsianLabel(const std::string& text) {
    // The Japanese flag wins (tests switch it for one label); a Latin-script language that asks
    // for a TTF label gets the composite face.
    TextFont face = isJapanese ? TextFont::Japanese : textFont;
    if (face == TextFont::Bitmap || (face == TextFont::Japanese && !isJapanese))
        face = TextFont::Cjk;
    const char* font = ttfFileFor(face);
    float size = scaleFactor * 96 / Director::getInstance()->getContentScaleFactor();
    return Label::createWithTTF(text, font, size, Size::ZERO, TextHAlignment::LEFT,
                                TextVAlignment::TOP);
}

Label* GameApp::createTextLabel(const std::string& text) {
    return isAsian() ? getAsianLabel(text) : Label::createWithBMFont("text.fnt", text);
}

void GameApp::createTiledBG(Node* parent, const Size& size, const std::string& frameName,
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
