// The executable opens like the phone app: the splash, then the title, whose kit buttons a
// script or the built-in player presses by tag to reach a round; --mode still goes straight in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Director.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/GameScene.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

using hs_test::findLabel;

class TitleRunTest : public hs_test::GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        options.mode = -1;  // as a player starts it
        options.lang = "en";
    }
    static const desktop::DumpButton* buttonWithTag(const desktop::ParsedDump& d, int tag) {
        for (const desktop::DumpButton& b : d.buttons)
            if (b.tag == tag && b.shown) return &b;
        return nullptr;
    }
};

TEST_F(TitleRunTest, AScriptTapsFromTheSplashThroughTheModeMenuIntoARound) {
    start();
    std::string error;
    ASSERT_TRUE(
        play("1.0 dump splash\n"
             "2.0 dump title\n"
             "2.1 tap tag:55\n"
             "3.0 dump menu\n"
             "3.1 tap tag:70\n"
             "3.5 dump round\n",
             error))
        << error;
    EXPECT_EQ(readDump("splash").sceneTag, SceneTags::kSplash);

    desktop::ParsedDump title = readDump("title");
    EXPECT_EQ(title.sceneTag, SceneTags::kTitle);
    EXPECT_EQ(title.sceneName, "Title");
    const desktop::DumpButton* play = buttonWithTag(title, 55);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->armed);
    ASSERT_TRUE(title.root);
    EXPECT_NE(findLabel(*title.root, "World rank: Loading…"), nullptr);

    desktop::ParsedDump menu = readDump("menu");
    ASSERT_TRUE(menu.root);
    EXPECT_NE(findLabel(*menu.root, "Classic rounds left to unlock new modes: 5"), nullptr);
    ASSERT_NE(buttonWithTag(menu, 70), nullptr);
    EXPECT_TRUE(buttonWithTag(menu, 70)->armed);

    desktop::ParsedDump round = readDump("round");
    EXPECT_EQ(round.sceneTag, SceneTags::kGame);
}

// The mode buttons' lines in a language whose art is blank are outlined by their labels: the
// dump lists each line once, marked with its outline, and nothing under it.
TEST_F(TitleRunTest, TheModeMenuDumpListsEachOutlinedLineOnce) {
    options.lang = "ru";
    start();
    std::string error;
    ASSERT_TRUE(play("2.1 tap tag:55\n3.0 dump menu\n", error)) << error;
    desktop::ParsedDump menu = readDump("menu");
    ASSERT_TRUE(menu.root);
    std::function<int(const desktop::DumpedNode&, const std::string&)> count =
        [&](const desktop::DumpedNode& node, const std::string& text) {
            int n = 0;
            auto it = node.fields.find("text");
            if (it != node.fields.end() && std::get<std::string>(it->second) == text) ++n;
            for (const desktop::DumpedNode& c : node.children)
                n += count(c, text);
            return n;
        };
    for (const char* text : {"Классический", "Метеорный"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(count(*menu.root, text), 1);
        const desktop::DumpedNode* line = findLabel(*menu.root, text);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->fields.count("outline"), 1u);
        EXPECT_GT(std::get<double>(line->fields.at("outline")), 0);
        EXPECT_TRUE(line->children.empty());
    }
}

TEST_F(TitleRunTest, TheBuiltInPlayerReachesItsRoundThroughTheTitle) {
    options.autoplay = true;
    start();
    std::string error;
    ASSERT_TRUE(play("6.0 dump playing\n", error)) << error;
    desktop::ParsedDump playing = readDump("playing");
    EXPECT_EQ(playing.sceneTag, SceneTags::kGame);
    bool tappedTheTitle = false;
    for (const std::string& call : playing.hostCalls)
        tappedTheTitle |= call.find("RocketEquipped") != std::string::npos;
    EXPECT_TRUE(tappedTheTitle) << "the round was not started from the mode menu";
    auto* round = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->setup.mode, 0);
}

// The game-over screen takes touches while its bars still slide in; the built-in player reads
// it first, so the headless demo's picture of it shows it settled.
TEST_F(TitleRunTest, TheBuiltInPlayerReadsTheGameOverScreenBeforePlayingOn) {
    options.autoplay = true;
    options.mode = 0;
    options.storeValues = {"plmzkG2=4", "plmzkG4=4", "plmzkT2=1"};  // a returning player
    start();
    eng::Director* d = eng::Director::getInstance();
    eng::RefPtr<GameScene> round(dynamic_cast<GameScene*>(d->getRunningScene()));
    ASSERT_TRUE(round);
    double gameOverAt = -1, touchAt = -1;
    while (d->getRunningScene() == round.get() && d->getTotalTime() < 300) {
        game->frontEnd().step();
        if (round->round.phase == 3 && gameOverAt < 0) gameOverAt = d->getTotalTime();
        if (round->gameoverTouchEnabled() && touchAt < 0 && gameOverAt >= 0)
            touchAt = d->getTotalTime();
    }
    ASSERT_GE(gameOverAt, 0) << "the round never reached its game-over screen";
    ASSERT_GE(touchAt, 0);
    EXPECT_LT(touchAt - gameOverAt, 1.0) << "the screen took touches late; this test is moot";
    EXPECT_NE(d->getRunningScene(), round.get()) << "the player never moved on";
    EXPECT_GE(d->getTotalTime() - gameOverAt, 1.5);
}

TEST_F(TitleRunTest, TheModeOptionStillStartsStraightInARound) {
    options.mode = 1;
    start();
    std::string error;
    ASSERT_TRUE(play("0.1 dump first\n", error)) << error;
    EXPECT_EQ(readDump("first").sceneTag, SceneTags::kGame);
    auto* round = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->setup.mode, 1);
}

}  // namespace
