// Input at the worst moments: taps and back keys at every frame of the title's slides, and
// touches, keys and host callbacks through the splash and its hand-over. Never a crash, never
// two scenes for one press, never a press acted on while the title is disarmed.
#include <string>

#include "engine/base/Random.h"
#include "game/app/HostCallbacks.h"
#include "game/root/GameRoot.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

class TitleInputTest : public TitleTest {
  protected:
    // Everything a restless player does within one frame: a quick touch on each button that
    // is on the screen now, wherever it is in its slide, and the back key.
    void mash(TitleScene* t) {
        const Rect screen(Vec2::ZERO, t->visibleSize);
        int finger = 0;
        for (const Node* b : std::initializer_list<const Node*>{
                 t->playButton, t->modeMenu.classicButton, t->modeMenu.meteorButton,
                 t->modeMenu.modeBackButton, t->capsuleButton}) {
            const Rect box = ui::worldBox(b);
            const Vec2 at(box.getMidX(), box.getMidY());
            if (!screen.containsPoint(at)) continue;
            driver.touchDown(at, finger);
            driver.touchUp(at, finger++);
        }
        driver.key(KeyCode::BACK);
    }
    size_t titlesBuilt() const {
        size_t n = 0;
        for (const auto& c : host.calls())
            n += c.name == "setScreenName" &&
                 c.args == std::vector<HostValue>{std::string("TitleScreen")};
        return n;
    }
};

TEST_F(TitleInputTest, PressesAtEveryFrameOfTheSlideIntoTheMenuAreDropped) {
    launchToTitle();
    for (int frame = 0; frame < 45; frame += 3) {  // the slide re-arms 0.76 s after the tap
        SCOPED_TRACE(frame);
        newTitle();
        TitleScene* t = title();
        const float playX = t->playButton->getPositionX();
        const float classicX = t->modeMenu.classicButton->getPositionX();
        const float W = t->visibleSize.width;
        tapButton(TitleScene::kPlayTag);
        driver.step(frame);
        mash(t);
        driver.advance(1.5f);
        ASSERT_EQ(title(), t) << "a press during the slide left the title";
        EXPECT_TRUE(t->touchArmed());
        EXPECT_TRUE(t->rank.hintLabel->isVisible());
        EXPECT_NEAR(t->playButton->getPositionX(), playX - W, 0.01f);
        EXPECT_NEAR(t->modeMenu.classicButton->getPositionX(), classicX - W, 0.01f);
    }
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
}

TEST_F(TitleInputTest, PressesAtEveryFrameOfTheSlideBackAreDropped) {
    launchToTitle();
    for (int frame = 0; frame < 45; frame += 3) {
        SCOPED_TRACE(frame);
        newTitle();
        TitleScene* t = title();
        const float playX = t->playButton->getPositionX();
        openModeMenu();
        tapButton(TitleScene::kModeBackTag);
        driver.step(frame);
        mash(t);
        driver.advance(1.5f);
        ASSERT_EQ(title(), t);
        EXPECT_TRUE(t->touchArmed());
        EXPECT_FALSE(t->rank.hintLabel->isVisible());
        EXPECT_NEAR(t->playButton->getPositionX(), playX, 0.01f);
    }
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
}

TEST_F(TitleInputTest, OneModePressBuildsOneRoundWhateverFollowsIt) {
    launchToTitle();
    openModeMenu();
    TitleScene* t = title();
    tapButton(TitleScene::kClassicTag);
    for (int frame = 0; frame < 13; ++frame) {
        mash(t);
        driver.step();
        if (title() != t) break;
    }
    ASSERT_NE(scene(), nullptr);
    GameScene* round = scene();
    driver.advance(1.0f);
    EXPECT_EQ(scene(), round);
}

TEST_F(TitleInputTest, APressWhoseSceneCannotBeBuiltLeavesTheTitleArmedAtOnce) {
    launchToTitle();
    TitleScene* t = title();
    SceneFlow::installScenes({});  // neither the round nor the capsule machine can be built
    struct Case {
        int tag;
        bool fromModeMenu;
    } cases[] = {{TitleScene::kCapsuleTag, false}, {TitleScene::kClassicTag, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        if (c.fromModeMenu) openModeMenu();
        tapButton(c.tag);
        EXPECT_FALSE(t->touchArmed());
        driver.advance(0.25f);  // past the press beat
        ASSERT_EQ(title(), t);
        EXPECT_TRUE(t->touchArmed()) << "a press that started nothing kept the lock";
        EXPECT_FALSE(t->restoreTouchPending());
    }
    GameRoot::installScenes();
}

// The step a timer runs to give the lock back opens it at once, and an opening still waiting
// does not close it again later.
TEST_F(TitleInputTest, TheRestoreStepOpensTheLockAtOnceAndDropsAWaitingOpening) {
    launchToTitle();
    TitleScene* t = title();
    tapButton(TitleScene::kSettingsTag);
    ASSERT_FALSE(t->touchArmed());
    ASSERT_TRUE(t->restoreTouchPending());
    t->restoreTouch(0);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_FALSE(t->restoreTouchPending());
    driver.advance(0.6f);
    EXPECT_TRUE(t->touchArmed());
}

TEST_F(TitleInputTest, TheSplashAndItsHandOverShrugOffTouchesKeysAndHostCallbacks) {
    ASSERT_TRUE(driver.launch(app));
    const int coins = app.getCoinTotal();
    Random r(5);
    const Size win = Director::getInstance()->getWinSize();
    for (int frame = 0; frame < 120; ++frame) {
        Vec2 p(static_cast<float>(r.nextReal(0, win.width)),
               static_cast<float>(r.nextReal(0, win.height)));
        driver.tap(p);
        if (frame % 7 == 0) driver.key(KeyCode::BACK);
        switch (frame % 10) {
            case 0:
                HostCallbacks::signInSucceeded();
                break;
            case 2:
                HostCallbacks::rewardCoins(50);
                break;
            case 4:
                HostCallbacks::rewardGift();
                HostCallbacks::rewardExtraLife();
                break;
            case 6:
                HostCallbacks::videoFailed();
                HostCallbacks::addHourglass();
                break;
            case 8:
                HostCallbacks::removeHourglass();
                break;
            case 9:
                driver.enterBackground();
                driver.enterForeground();
                break;
            default:
                break;
        }
        driver.step();
    }
    driver.advance(1.0f);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(titlesBuilt(), 1u);
    EXPECT_EQ(app.getCoinTotal(), coins);  // rewards belong to a round
    EXPECT_FALSE(app.hasHourglass());
    EXPECT_TRUE(title()->touchArmed());
}

}  // namespace
