#include "game/roundend/TutorialScreen.h"

#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/ui/GuideHand.h"

void TutorialScreen::startTutorial() {
    // A first round without the tutorial: play the normal countdown and count it as taught.
    _scene.app->tutorialActive = false;
    _scene.touchEnabled = false;
    _scene.scheduleOnce(&GameScene::intro1, 0.5f);
}

bool TutorialScreen::checkTuteTouch(int) const {
    return true;
}

bool TutorialScreen::blocksDrag() const {
    return false;
}

bool TutorialScreen::acceptsLaunch(int, int) {
    return true;
}

void TutorialScreen::countRemoval(float) {}

eng::LayerColor* TutorialScreen::makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored) {
    GameScene& s = _scene;
    removeTempTuteHand();
    // In the tutorial round the screen stays bright; over the game-over screen it dims.
    const float width = s.referenceRocket ? 0.8f * s.referenceRocket->getBoundingBox().size.width
                                          : 0.1f * s.visibleSize.width;
    s.tuteHandOverlay =
        ui::addGuideHand(*s.app, &s,
                         {.at = at,
                          .handWidth = width,
                          .mirrored = mirrored,
                          .dim = static_cast<uint8_t>(s.app->tutorialActive ? 0 : 50)});
    return s.tuteHandOverlay;
}

void TutorialScreen::removeTempTuteHand() {
    GameScene& s = _scene;
    if (s.tuteHandOverlay) s.tuteHandOverlay->removeFromParent();
    s.tuteHandOverlay = nullptr;
}
