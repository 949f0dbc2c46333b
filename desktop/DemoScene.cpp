#include "desktop/DemoScene.h"

#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ParticleConfig.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::desktop {

namespace {

// A 64x64 arrow-on-checker picture: its orientation shows rotation and flips at a glance.
Texture2D* makeArrowTexture() {
    const int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            bool checker = ((x / 8) + (y / 8)) % 2 == 0;
            bool arrow = (y >= 28 && y < 36 && x < 48) || (x >= 40 && std::abs(y - 32) < (64 - x));
            uint8_t v = arrow ? 255 : (checker ? 200 : 120);
            p[0] = v;
            p[1] = arrow ? 255 : v;
            p[2] = arrow ? 255 : v;
            p[3] = 255;
        }
    }
    return Texture2D::createWithPixels(n, n, std::move(px), "demo-arrow");
}

// A soft round dot for particles.
Texture2D* makeDotTexture() {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) - 15.5f) / 15.5f;
            float dy = (static_cast<float>(y) - 15.5f) / 15.5f;
            float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    return Texture2D::createWithPixels(n, n, std::move(px), "demo-dot");
}

ActionInterval* forever(ActionInterval* a) {
    return a;
}

}  // namespace

DemoScene* DemoScene::create() {
    return createAutoreleased<DemoScene>();
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    setName("DemoScene");
    Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(20, 24, 48, 255)), -10);

    auto* band = LayerColor::create(Color4B(255, 80, 40, 160), win.width, win.height * 0.08f);
    band->setPosition(0, win.height * 0.46f);
    band->setName("band");
    band->runAction(RepeatForever::create(
        Sequence::create(TintTo::create(1.5f, 40, 200, 255), TintTo::create(1.5f, 255, 80, 40))));
    addChild(band, -5);

    addSprites(win);
    addLabels(win);
    addParticles(win);
    addSkeleton(win);
    addRenderTexture(win);
    return true;
}

void DemoScene::addSprites(const Size& win) {
    Texture2D* arrow = makeArrowTexture();
    struct Placement {
        const char* name;
        float x, y, scaleX, scaleY, rotation;
        Color3B color;
        uint8_t opacity;
    };
    const Placement places[] = {
        {"plain", 0.2f, 0.85f, 1, 1, 0, Color3B::WHITE, 255},
        {"flipX", 0.4f, 0.85f, -1, 1, 0, Color3B::WHITE, 255},
        {"flipY", 0.6f, 0.85f, 1, -1, 0, Color3B::WHITE, 255},
        {"turned", 0.8f, 0.85f, 1, 1, 90, Color3B::WHITE, 255},
        {"red", 0.2f, 0.72f, 1.5f, 1.5f, 0, Color3B::RED, 255},
        {"halfGreen", 0.4f, 0.72f, 1, 1, 0, Color3B::GREEN, 128},
        {"wide", 0.6f, 0.72f, 2, 0.5f, 30, Color3B::YELLOW, 255},
        {"spinning", 0.8f, 0.72f, 1, 1, 0, Color3B(120, 160, 255), 255},
    };
    float unit = win.width / 10.0f / 64.0f;
    for (const Placement& p : places) {
        Sprite* s = Sprite::createWithTexture(arrow);
        s->setName(p.name);
        s->setPosition(win.width * p.x, win.height * p.y);
        s->setScale(p.scaleX * unit, p.scaleY * unit);
        s->setRotation(p.rotation);
        s->setColor(p.color);
        s->setOpacity(p.opacity);
        addChild(s);
    }
    if (Node* spin = getChildByName("spinning")) {
        spin->runAction(RepeatForever::create(forever(RotateBy::create(2.0f, 360))));
    }
    if (Node* red = getChildByName("red")) {
        red->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.8f, 2 * unit), ScaleTo::create(0.8f, 1.5f * unit))));
    }
    if (Node* half = getChildByName("halfGreen")) {
        half->setAnchorPoint(Vec2(0, 0));
        half->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(1.0f, 30), FadeTo::create(1.0f, 255))));
    }
}

void DemoScene::addLabels(const Size& win) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist("text.fnt")) {
        Label* l = Label::createWithBMFont("text.fnt", "HUESHOT DEMO");
        l->setName("bmfont");
        l->setPosition(win.width * 0.5f, win.height * 0.95f);
        l->scaleToWidth(win.width * 0.7f);
        addChild(l);
    } else {
        log("demo: text.fnt not found (%s); no bitmap-font label",
            files->describeSearchPaths().c_str());
    }
    std::string ttf = files->isFileExist("arial.ttf")
                          ? "arial.ttf"
                          : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (files->isFileExist(ttf)) {
        Label* l = Label::createWithTTF("TrueType label", ttf, win.height * 0.03f);
        l->setName("ttf");
        l->setPosition(win.width * 0.5f, win.height * 0.62f);
        l->setColor(Color3B::YELLOW);
        addChild(l);
    }
}

void DemoScene::addParticles(const Size& win) {
    Texture2D* dot = makeDotTexture();
    for (int additive = 0; additive < 2; ++additive) {
        ParticleConfig c;
        c.maxParticles = 120;
        c.life = 1.5f;
        c.lifeVar = 0.5f;
        c.angle = 90;
        c.angleVar = 25;
        c.speed = win.height * 0.15f;
        c.speedVar = win.height * 0.05f;
        c.gravity = Vec2(0, -win.height * 0.05f);
        c.startSize = win.width * 0.04f;
        c.endSize = win.width * 0.01f;
        c.startColor = additive ? Color4F(1, 0.5f, 0.1f, 1) : Color4F(0.3f, 0.8f, 1, 1);
        c.endColor = Color4F(c.startColor.r, c.startColor.g, c.startColor.b, 0);
        c.posVar = Vec2(win.width * 0.05f, 0);
        c.blendSrc = 770;
        c.blendDst = additive ? 1 : 771;
        ParticleSystem* p = ParticleSystemQuad::createWithConfig(c);
        if (!p) continue;
        p->setTexture(dot);
        p->setName(additive ? "particlesAdditive" : "particlesNormal");
        p->setPosition(win.width * (additive ? 0.72f : 0.28f), win.height * 0.08f);
        addChild(p, 5);
    }
}

void DemoScene::addSkeleton(const Size& win) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist("asteroid.json") || !files->isFileExist("spine.atlas")) {
        log("demo: asteroid.json or spine.atlas not found; no skeleton (use --assets)");
        return;
    }
    SkeletonAnimation* s =
        SkeletonAnimation::createWithJsonFile("asteroid.json", "spine.atlas", 0.5f);
    if (!s) return;
    s->setName("skeleton");
    const SkeletonData* data = s->getSkeletonData();
    if (data && !data->animations.empty()) s->setAnimation(0, data->animations[0].getName(), true);
    if (data && data->skins.size() > 1) s->setSkin(data->skins[1].name);
    s->update(0);
    s->setPosition(win.width * 0.5f, win.height * 0.3f);
    addChild(s, 2);
}

void DemoScene::addRenderTexture(const Size& win) {
    // Drawn once at start: a copy of the sprites row, shown small in a corner.
    int w = static_cast<int>(win.width * 0.3f), h = static_cast<int>(win.height * 0.08f);
    RenderTexture* rt = RenderTexture::create(w, h);
    if (!rt) return;
    rt->setName("renderTexture");
    rt->setVirtualViewport(Vec2(win.width * 0.1f, win.height * 0.81f),
                           Rect(0, 0, win.width, win.height), Rect(0, 0, win.width, win.height));
    rt->beginWithClear(1, 1, 1, 0.3f);
    for (const char* name : {"plain", "flipX", "flipY"}) {
        if (Node* n = getChildByName(name)) rt->render(n);
    }
    rt->end();
    rt->setPosition(win.width * 0.8f, win.height * 0.5f);
    addChild(rt, 3);
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    d->setAnimationInterval(1.0 / 60);
    FileUtils::getInstance()->setSearchPaths({"common", "json", "sfx", "fonts", "particles", "hd"});
    DemoScene* scene = DemoScene::create();
    if (!scene) return false;
    d->runWithScene(scene);
    return true;
}

}  // namespace eng::desktop
