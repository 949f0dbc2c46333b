// The pause button and the pause panel are kit buttons: automation finds them by tag, and the
// panel takes one press at a time.
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

using namespace eng;

namespace {

Vec2 centreOf(const Node* n) {
    Rect r = ui::worldBox(n);
    return {r.getMidX(), r.getMidY()};
}

TEST_F(RoundTest, ThePauseControlsAreKitButtonsFoundByTag) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    auto pause = ui::ButtonSet::find(s, GameScene::kPauseTag);
    ASSERT_EQ(pause.button, s->hud.pauseButton);
    EXPECT_EQ(ui::ButtonSet::find(s, GameScene::kRestartTag).button, nullptr);  // panel hidden
    ASSERT_TRUE(pause.set->press(pause.button));
    EXPECT_TRUE(s->pauseScreen.paused);
    auto restart = ui::ButtonSet::find(s->pauseScreen.pausePanel, GameScene::kRestartTag);
    ASSERT_EQ(restart.button, s->pauseScreen.restartButton);
    EXPECT_EQ(ui::ButtonSet::find(s->pauseScreen.pausePanel, GameScene::kResumeTag).button,
              s->pauseScreen.resumeButton);
    EXPECT_EQ(ui::ButtonSet::find(s->pauseScreen.pausePanel, GameScene::kQuitTag).button,
              s->pauseScreen.quitButton);
    ASSERT_TRUE(restart.set->press(restart.button));
    driver.advance(0.25f);
    EXPECT_NE(scene(), s);
}

TEST_F(RoundTest, ThePausePanelTakesOnePressAtATime) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    driver.tap(centreOf(s->hud.pauseButton));
    ASSERT_TRUE(s->pauseScreen.paused);
    driver.tap(centreOf(s->pauseScreen.resumeButton));
    driver.tap(centreOf(s->pauseScreen.quitButton));  // while the resume is under way
    driver.advance(0.5f);
    EXPECT_EQ(scene(), s);
    EXPECT_FALSE(s->pauseScreen.paused);
    driver.tap(centreOf(s->hud.pauseButton));  // the lock opened again for the next pause
    driver.tap(centreOf(s->pauseScreen.resumeButton));
    driver.advance(0.25f);
    EXPECT_FALSE(s->pauseScreen.paused);
}

TEST_F(RoundTest, ThePauseButtonIsHitWhereItIsDrawnWhileTheScreenShakes) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    const float reach = GameScene::kShakeFraction * s->playfield.visibleSize.width;
    s->setPosition(reach, -reach);
    // Just inside the drawn button's right edge, which the unshaken button does not reach.
    Rect drawn = ui::worldBox(s->hud.pauseButton);
    driver.tap({drawn.getMaxX() - 0.25f * reach, drawn.getMidY()});
    EXPECT_TRUE(s->pauseScreen.paused);
}

}  // namespace
