// The app and the host reach scenes only through SceneBase's hooks, gated by the scene tags;
// SceneFlow makes every hand-over.
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/app/GameConfig.h"
#include "game/app/HostCallbacks.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "tests/game/gameplay/RoundFixture.h"

using namespace eng;

namespace {

// A scene of ours that writes down every hook it hears.
class ProbeScene : public SceneBase {
  public:
    static ProbeScene* create(int tag) {
        auto* s = createAutoreleased<ProbeScene>();
        s->setTag(tag);
        return s;
    }
    void onEnterBackground() override { heard.push_back("background"); }
    void onEnterForeground() override { heard.push_back("foreground"); }
    void onGiftClaimed(int amount) override { heard.push_back("gift " + std::to_string(amount)); }
    void onSettingsChanged() override { heard.push_back("settings"); }
    void onSignedIn() override { heard.push_back("signedIn"); }
    void onVideoFailed() override { heard.push_back("videoFailed"); }
    void onRewardExtraLife() override { heard.push_back("extraLife"); }
    void onRewardGift() override { heard.push_back("giftVideo"); }
    void onRewardCoins(int amount) override { heard.push_back("coins " + std::to_string(amount)); }
    std::vector<std::string> heard;
};

class SceneFlowTest : public RoundTest {
  protected:
    ProbeScene* runProbe(int tag) {
        ProbeScene* probe = ProbeScene::create(tag);
        Director::getInstance()->replaceScene(probe);
        driver.step();
        return probe;
    }
    void everyCallback() {
        driver.enterBackground();
        driver.enterForeground();
        app.claimFreeGift();
        app.setNotifications(true);
        HostCallbacks::signInSucceeded();
        // Each video as the game asks for it; rewards nobody asked for are tested elsewhere.
        app.videoRequested(GameApp::VideoKind::Gift);
        HostCallbacks::videoFailed();
        for (auto kind :
             {GameApp::VideoKind::ExtraLife, GameApp::VideoKind::Gift, GameApp::VideoKind::Coins})
            app.videoRequested(kind);
        HostCallbacks::rewardExtraLife();
        HostCallbacks::rewardGift();
        HostCallbacks::rewardCoins(25);
        driver.advance(1.0f);
    }
};

TEST_F(SceneFlowTest, EachHookReachesOnlyTheSceneItsTagNames) {
    start();
    const std::string gift = "gift " + std::to_string(GameConfig::kFirstGiftCoins);
    ProbeScene* game = runProbe(SceneTags::kGame);
    everyCallback();
    EXPECT_EQ(game->heard,
              (std::vector<std::string>{"background", "foreground", gift, "videoFailed", "signedIn",
                                        "extraLife", "giftVideo", "coins 25"}));
    ProbeScene* title = runProbe(SceneTags::kTitle);
    everyCallback();
    EXPECT_EQ(title->heard, (std::vector<std::string>{"foreground", "settings", "signedIn"}));
    ProbeScene* capsule = runProbe(SceneTags::kCapsule);
    everyCallback();
    EXPECT_EQ(capsule->heard, (std::vector<std::string>{"foreground"}));
}

TEST_F(SceneFlowTest, GoingToTheBackgroundPausesTheRoundWhichStaysPausedAfter) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    driver.enterBackground();
    EXPECT_TRUE(s->pauseScreen.paused);
    EXPECT_TRUE(s->pauseScreen.pausePanel->isVisible());
    driver.enterForeground();
    driver.advance(1.0f);
    EXPECT_TRUE(s->pauseScreen.paused);
}

TEST_F(SceneFlowTest, SigningInRefreshesTheRoundsRankLineHalfASecondLater) {
    host.add(CrossPlat::kActivityClass, "getLocalisedString",
             "(Ljava/lang/String;)Ljava/lang/String;", [](std::string key) { return key; });
    start();
    playUntilGameplay();
    GameScene* s = scene();
    Label* line = Label::createWithBMFont("text.fnt", "");
    s->addChild(line);
    s->ending.rankLabel = line;
    HostCallbacks::signInSucceeded();
    driver.advance(0.45f);
    EXPECT_EQ(line->getString(), "");
    driver.advance(0.1f);
    EXPECT_EQ(line->getString(), "RANK: LOADING");
}

TEST_F(SceneFlowTest, QuittingAndRestartingHandOverToFreshScenes) {
    start();
    playUntilGameplay();
    GameScene* first = scene();
    EXPECT_TRUE(SceneFlow::goToGame());
    driver.step();
    GameScene* second = scene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTag(), SceneTags::kGame);
    EXPECT_EQ(SceneFlow::runningScene(SceneTags::kGame), second);
    EXPECT_EQ(SceneFlow::runningScene(SceneTags::kTitle), nullptr);
    EXPECT_TRUE(SceneFlow::goToTitle());
    driver.step();
    SceneBase* title = SceneFlow::runningScene(SceneTags::kTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getName(), "Title");
    EXPECT_TRUE(SceneFlow::goToTitle());
    driver.step();
    EXPECT_NE(SceneFlow::runningScene(SceneTags::kTitle), title);  // always a fresh one
}

TEST_F(SceneFlowTest, TwoHandOversAskedForInOneFrameBuildOneScene) {
    start();
    playUntilGameplay();
    EXPECT_TRUE(SceneFlow::goToTitle());
    EXPECT_FALSE(SceneFlow::goToTitle());
    EXPECT_FALSE(SceneFlow::goToGame());
    driver.step();
    SceneBase* title = SceneFlow::runningScene(SceneTags::kTitle);
    ASSERT_NE(title, nullptr);
    driver.step();
    EXPECT_EQ(SceneFlow::runningScene(), title);
    // Once the first has been made, the next frame may hand over again.
    EXPECT_TRUE(SceneFlow::goToGame());
    driver.step();
    EXPECT_NE(scene(), nullptr);
}

}  // namespace
