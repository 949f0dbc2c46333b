#include "desktop/host/DesktopVideos.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "game/host/CrossPlat.h"
#include "tests/desktop/host/DesktopHostFixture.h"

namespace {

using desktop::DesktopVideos;
using desktop::HostConfig;
using hs_test::kVideoCb;

class DesktopVideosTest : public hs_test::DesktopHostFixture {
  protected:
    std::string cb(const char* name) { return std::string(kVideoCb) + name; }
    eng::Node* overlay() { return scene->getChildByTag(DesktopVideos::kOverlayTag); }
};

TEST_F(DesktopVideosTest, EachVideoRewardsItsOwnCallbackAfterTheCountdown) {
    struct Case {
        void (*show)();
        std::string want;
    };
    const Case cases[] = {
        {&CrossPlat::showRVGift, cb("rewardRVGiftAndRemoveHourglass")},
        {&CrossPlat::showRVExtraLife, cb("rewardRVExtraLifeAndRemoveHourglass")},
        {&CrossPlat::showRVCoins, cb("rewardRVCoinsAndRemoveHourglass") + " 250"},
    };
    makeHost();
    recordVideoCallbacks();
    for (const Case& c : cases) {
        calls.clear();
        c.show();
        ASSERT_TRUE(host->videos().isPlaying()) << c.want;
        driver->advance(DesktopVideos::kCountdownSeconds - 0.1f);
        EXPECT_TRUE(calls.empty()) << c.want << " came early";
        EXPECT_NE(overlay(), nullptr);
        driver->advance(0.2f);
        EXPECT_EQ(calls, std::vector<std::string>{c.want});
        EXPECT_FALSE(host->videos().isPlaying());
        EXPECT_EQ(overlay(), nullptr);
    }
}

TEST_F(DesktopVideosTest, TheCountdownShowsTheSecondsLeft) {
    makeHost();
    recordVideoCallbacks();
    CrossPlat::showRVGift();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(host->videos().overlayText(), "Video ends in 3");
    driver->advance(1.2f);
    EXPECT_EQ(host->videos().overlayText(), "Video ends in 2");
    driver->advance(1.0f);
    EXPECT_EQ(host->videos().overlayText(), "Video ends in 1");
    // The overlay is drawn above the game's hourglass.
    EXPECT_GT(overlay()->getLocalZOrder(), 20000);
}

TEST_F(DesktopVideosTest, TheCountdownIsWrittenInTheHostLanguagesFont) {
    struct Case {
        const char* lang;
        bool outline;
        const char* text;
    };
    for (Case c : {Case{"en", false, "Video ends in 3"}, Case{"ja", true, "動画終了まで 3"},
                   Case{"ru", true, "Видео закончится через 3"}}) {
        makeHost({}, c.lang);
        CrossPlat::showRVGift();
        ASSERT_NE(overlay(), nullptr);
        ASSERT_EQ(overlay()->getChildrenCount(), 1u);
        auto* label = dynamic_cast<eng::Label*>(overlay()->getChildren()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_TRUE(label->hasFont()) << c.lang;
        EXPECT_EQ(label->isTTF(), c.outline) << c.lang;
        // Fitted to its line height, whatever font drew it.
        EXPECT_NEAR(label->getBoundingBox().size.height, 480 * 0.05f, 0.5f) << c.lang;
        driver->advance(DesktopVideos::kCountdownSeconds + 0.1f);
    }
}

TEST_F(DesktopVideosTest, AFailingHostSaysVideoFailedThenRemovesTheHourglass) {
    HostConfig config;
    config.videos = HostConfig::Videos::Failing;
    makeHost(config);
    recordVideoCallbacks();
    CrossPlat::showRVExtraLife();
    EXPECT_EQ(host->videos().overlayText(), "No video available");
    driver->advance(DesktopVideos::kFailureSeconds + 0.05f);
    std::vector<std::string> want = {cb("videoFailed"), cb("removeHourglass")};
    EXPECT_EQ(calls, want);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(DesktopVideosTest, WithoutARewardCallbackTheHourglassStillGoes) {
    makeHost();
    record(cb("removeHourglass"));
    CrossPlat::showRVCoins();
    driver->advance(DesktopVideos::kCountdownSeconds + 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{cb("removeHourglass")});
}

TEST_F(DesktopVideosTest, ASecondRequestWhilePlayingDoesNotRewardTwice) {
    makeHost();
    recordVideoCallbacks();
    CrossPlat::showRVGift();
    driver->advance(1.0f);
    CrossPlat::showRVCoins();
    driver->advance(DesktopVideos::kCountdownSeconds * 3);
    EXPECT_EQ(calls, std::vector<std::string>{cb("rewardRVGiftAndRemoveHourglass")});
}

TEST_F(DesktopVideosTest, TheRewardArrivesEvenWhenTheSceneChangesMeanwhile) {
    makeHost();
    recordVideoCallbacks();
    CrossPlat::showRVGift();
    driver->advance(1.0f);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    driver->advance(DesktopVideos::kCountdownSeconds);
    EXPECT_EQ(calls, std::vector<std::string>{cb("rewardRVGiftAndRemoveHourglass")});
}

TEST_F(DesktopVideosTest, AVideoCutShortByADirectorResetDoesNotBlockTheNext) {
    makeHost();
    recordVideoCallbacks();
    CrossPlat::showRVGift();
    driver->advance(1.0f);
    driver = std::make_unique<eng::FrameDriver>(eng::Size(320, 480));
    scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    CrossPlat::showRVCoins();
    EXPECT_NE(overlay(), nullptr);
    driver->advance(DesktopVideos::kCountdownSeconds + 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{cb("rewardRVCoinsAndRemoveHourglass") + " 250"});
}

TEST_F(DesktopVideosTest, NoFrameNoReward) {
    makeHost();
    recordVideoCallbacks();
    CrossPlat::showRVGift();
    eng::Director::getInstance()->stopAnimation();
    driver->advance(10);
    EXPECT_TRUE(calls.empty());
    eng::Director::getInstance()->startAnimation();
    driver->advance(DesktopVideos::kCountdownSeconds + 0.1f);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
