/*
 * Composes the share picture from a panel, the score, its caption, the logo and a rocket borrowed
 * from the first lane, then renders them into a texture and saves it. The layer opened at the
 * start stays open until showShareSheet() closes it a second later, or until a failed save closes
 * it at once. Everything is sized from the panel's bounding box, so the panel has to be scaled and
 * placed first.
 */
#include "game/roundend/SharePanel.h"

#include <array>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/ui/GameSprites.h"

using namespace eng;

SharePanel::SharePanel(GameScene& scene) : _scene(scene), _layer(ui::Layer::create("share")) {
    _layer->onBack([] { return ui::BackAnswer::Ignored; });
}

void SharePanel::createSharePanel() {
    GameScene& s = _scene;
    s.openLayer(*_layer);
    const float W = s.playfield.visibleSize.width, H = s.playfield.visibleSize.height;
    Sprite* panel = makeGameSprite(s.setup.mode == GameMode::kMeteorMode ||
                                           s.setup.mode == GameMode::kSeasonalMode
                                       ? "sharePanelMeteor.png"
                                       : "sharePanel.png");
    panel->scaleToWidth(W * 0.5f);
    panel->setPosition(W * 0.5f, H * 0.5f);
    const Size panelSize = panel->getBoundingBox().size;

    // This is the lane's real rocket, not a copy: its animation, skin, scale and position are all
    // overwritten here.
    SkeletonAnimation* ship = s.lanes.bottomRocket[0];
    ship->setAnimation(0, "idle", true);
    ship->setVisible(true);
    ship->setScale(1);
    // A zero-time update applies the pose without moving the animation on, so the scaling that
    // follows measures the idle pose.
    ship->update(0);
    ship->scaleToHeight(0.5f * panelSize.height);
    ship->update(0);
    const float shipBase = panel->getPositionY() - 0.1f * panelSize.height;
    ship->setPosition(panel->getPositionX(), shipBase);
    ship->setLocalZOrder(panel->getLocalZOrder() + 1);
    static const std::array<const char*, 6> kSkins = {"red",   "yellow", "blue",
                                                      "green", "purple", "orange"};
    // The random bounds match the six entries of kSkins; change them together.
    s.setSpineSkin(ship, kSkins[static_cast<size_t>(randomInt(0, 5))]);

    Label* scoreLabel = Label::createWithBMFont("text.fnt", std::to_string(s.round.score));
    scoreLabel->scaleToHeight(0.25f * panelSize.height);
    scoreLabel->setPosition(
        panel->getPositionX(),
        ship->getPositionY() - 0.425f * scoreLabel->getBoundingBox().size.height);
    scoreLabel->setColor(Color3B::BLACK);

    const bool asian = s.app->isAsian();
    // Both pairs drop the caption's centre by the same 0.15 of the panel's height: 1.5 times a 0.1
    // caption, or 1 times a 0.15 one.
    const float k1 = asian ? 1.5f : 1.0f, k2 = asian ? 0.1f : 0.15f;
    Label* caption = s.app->createTextLabel(CrossPlat::getLocalisedString("POINTS"));
    caption->setColor(Color3B::BLACK);
    caption->scaleToHeight(k2 * panelSize.height);
    caption->setPosition(panel->getPositionX(),
                         scoreLabel->getPositionY() - k1 * caption->getBoundingBox().size.height);

    // The logo in the player's language, as the title shows it, across the panel's top.
    SkeletonAnimation* logo = s.app->createSkeleton("logo.json");
    logo->setAnimation(0, std::string("idle") + s.app->logoSuffix(), false);
    logo->update(0);
    logo->scaleToWidth(0.8f * panelSize.width);
    logo->update(0);
    // Fitted by width first; a logo that comes out too tall is then fitted by height, which makes
    // it narrower than 0.8 of the panel.
    if (logo->getBoundingBox().size.height > 0.2f * panelSize.height) {
        logo->scaleToHeight(0.2f * panelSize.height);
        logo->update(0);
    }
    const Rect logoBox = logo->getBoundingBox();
    // Shifted by the distance between box centres, because a skeleton's origin need not be the
    // middle of its box.
    logo->setPosition(logo->getPosition() +
                      Vec2(panel->getPositionX() - logoBox.getMidX(),
                           panel->getPositionY() + 0.33f * panelSize.height - logoBox.getMidY()));

    // With marks on, each colour of the panel's bottom band carries its mark (the band's six
    // cells run red, yellow, blue, purple, green, orange, low in the art).
    std::vector<Node*> marks;
    if (s.app->colourSymbolsOn()) {
        const float left = panel->getPositionX() - 0.5f * panelSize.width;
        const float bottom = panel->getPositionY() - 0.5f * panelSize.height;
        for (int c = 0; c < 6; ++c) {
            Sprite* mark = makeGameSprite("colourMark" + getColourStringForInt(c, true) + ".png");
            mark->scaleToHeight(0.045f * panelSize.height);
            // The half puts each mark in the middle of its cell: the first at 1/12 of the panel's
            // width, the last at 11/12.
            mark->setPosition(left + (static_cast<float>(c) + 0.5f) / 6 * panelSize.width,
                              bottom + 0.035f * panelSize.height);
            marks.push_back(mark);
        }
    }

    Director* director = Director::getInstance();
    const Size win = director->getWinSize(), winPixels = director->getWinSizeInPixels();
    // The texture is sized in pixels and the nodes in points: a 300-point panel at 2 pixels per
    // point needs 600 pixels. A zero window width falls back to 1 instead of dividing by it.
    const float pixelsPerPoint = win.width > 0 ? winPixels.width / win.width : 1;
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(panelSize.width * pixelsPerPoint),
                              static_cast<int>(panelSize.height * pixelsPerPoint));
    bool saved = false;
    if (picture) {
        const Vec2 lowerLeft(panel->getPositionX() - panel->getAnchorPoint().x * panelSize.width,
                             panel->getPositionY() - panel->getAnchorPoint().y * panelSize.height);
        picture->setVirtualViewport(lowerLeft, Rect(Vec2::ZERO, win), Rect(Vec2::ZERO, winPixels));
        picture->beginWithClear(0, 0, 0, 0);
        // List order is drawing order, so the panel comes first and the ship covers the logo where
        // they meet.
        for (Node* n : std::array<Node*, 5>{panel, logo, ship, scoreLabel, caption})
            picture->render(n);
        for (Node* n : marks)
            picture->render(n);
        picture->end();
    }
    // Puts the borrowed rocket below the screen, which has to wait until it has been rendered.
    ship->setPositionY(-H);
    // The save either writes the whole file now or says why not; without a picture there is
    // nothing to share.
    if (picture) saved = picture->saveToFile(kPictureName, true);
    if (saved) {
        s.scheduleOnce(&GameScene::showShareSheet, 1.0f);
    } else {
        s.closeLayer(*_layer);
        s.enableGameoverTouch(0);
    }
}

void SharePanel::showShareSheet() {
    // The layer closes before the host's sheet is requested, so the game's own screen is no longer
    // held behind it.
    _scene.closeLayer(*_layer);
    CrossPlat::showShareSheet(0);
}
