// Scripts driving the real game headless, end to end: lifecycle, host callbacks and dumps.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

using hs_test::findLabel;
using hs_test::kVideoCallbackPrefix;

class GameScriptTest : public hs_test::GameRunFixture {};

// Going to the background stops the director, which used to stop the clock the script waits
// on: the run hung at the first event after "background".
TEST_F(GameScriptTest, BackgroundPausesTheRoundWhileDeferredRewardsWaitForTheForeground) {
    start();
    int coinsBefore = game->app().getCoinTotal();
    std::string error;
    std::string reward = std::string(kVideoCallbackPrefix) + "rewardRVCoinsAndRemoveHourglass";
    ASSERT_TRUE(play("2.0 background\n2.5 host " + reward + " 40\n2.9 wait\n", error)) << error;
    EXPECT_EQ(game->frontEnd().frame(), 174u);                        // 2.9 s of the run's clock
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 120u);  // the game stood still
    EXPECT_EQ(game->app().getCoinTotal(), coinsBefore);               // deferred, not dropped

    ASSERT_TRUE(play("3.0 foreground\n4.0 wait\n", error)) << error;
    EXPECT_EQ(game->frontEnd().frame(), 240u);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 180u);
    EXPECT_EQ(game->app().getCoinTotal(), coinsBefore + 40);
    desktop::ParsedDump d = dumpNow();
    ASSERT_TRUE(d.root);
    EXPECT_NE(findLabel(*d.root, "Paused"), nullptr) << "the round stays paused";
}

// Launch used to write the bare profile name ("SD") to standard output, without a newline.
TEST_F(GameScriptTest, LaunchLogsTheDisplayProfileOnceAndLeavesStandardOutputAlone) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    ::testing::internal::CaptureStdout();
    start();
    std::string out = ::testing::internal::GetCapturedStdout();
    eng::setLogSink({});
    EXPECT_EQ(out, "");
    int profileLines = 0;
    for (const std::string& l : lines) {
        if (l.rfind("display profile: ", 0) == 0) {
            ++profileLines;
            EXPECT_EQ(l.substr(0, 35), "display profile: SD, content scale ");
        }
    }
    EXPECT_EQ(profileLines, 1);
}

}  // namespace
