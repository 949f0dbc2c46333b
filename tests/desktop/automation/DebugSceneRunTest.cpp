// The developer tuning scene as `hueshot --scene debug` runs it: values typed in one run are
// what the next run shows, and a damaged store file opens safely.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/scene/Director.h"
#include "engine/store/UserStore.h"
#include "game/gameplay/debug/DebugScene.h"
#include "game/ui/ScrollList.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

class DebugSceneRunTest : public hs_test::GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        options.scene = "debug";
    }
    DebugScene* debug() const {
        return dynamic_cast<DebugScene*>(eng::Director::getInstance()->getRunningScene());
    }
    eng::EditBox* boxOf(const std::string& key) const {
        DebugScene* s = debug();
        for (size_t i = 0; s && i < s->settings.size(); ++i)
            if (s->settings[i].key == key) return s->editBoxes[i].get();
        ADD_FAILURE() << "no row " << key;
        return nullptr;
    }
    std::string shown(const std::string& key) const {
        eng::EditBox* box = boxOf(key);
        return box ? box->getDisplayLabel()->getString() : "";
    }
    // Focuses the row's box, then types, corrects a slip and presses Return as a script (and
    // the window's keyboard) does.
    void type(const std::string& key, const std::string& text) {
        eng::EditBox* box = boxOf(key);
        ASSERT_NE(box, nullptr);
        box->openKeyboard();
        // Script times count from the start of the run.
        const std::string at = std::to_string(game->frontEnd().frame() + 1) + "f";
        std::string error;
        ASSERT_TRUE(
            play(at + " type " + text + "7\n+1f key backspace\n+1f key enter\n+12f wait\n", error))
            << error;
    }
};

TEST_F(DebugSceneRunTest, TypedValuesAreWhatTheNextRunShows) {
    start();
    ASSERT_NE(debug(), nullptr);
    EXPECT_EQ(dumpNow().sceneTag, SceneTags::kDebug);
    type("ModeType", "1");
    type("NoOfWavesLightning", "4");
    type("W4ScoreBracketLightning", "900");
    type("RocketScale", "0.33");
    ASSERT_EQ(debug()->settings.size(), 14u + 4u * 7u);

    game.reset();  // the process ends
    start();
    ASSERT_NE(debug(), nullptr);
    EXPECT_EQ(debug()->settings.size(), 14u + 4u * 7u);
    EXPECT_EQ(shown("ModeType"), "1");
    EXPECT_EQ(shown("W4ScoreBracketLightning"), "900");
    EXPECT_EQ(shown("RocketScale"), "0.330000");
    EXPECT_EQ(shown("W1ScoreBracketLightning"), "100");
}

TEST_F(DebugSceneRunTest, AHandEditedStoreOpensWithSafeValues) {
    {
        auto store = eng::UserStore::create(options.storePath);
        store->setIntegerForKey("NoOfWaves", INT_MAX);
        store->setStringForKey("ModeType", "lightning");
        store->setStringForKey("RocketScale", "0.3");
        store->setDoubleForKey("TuteOn", 1e300);
        ASSERT_TRUE(store->flush());
    }
    start();
    ASSERT_NE(debug(), nullptr);
    EXPECT_EQ(debug()->settings.size(), 14u + 20u * 7u);
    EXPECT_EQ(shown("NoOfWaves"), "20");
    EXPECT_EQ(shown("RocketScale"), "0.150000");
    EXPECT_EQ(shown("TuteOn"), "1");
    std::string error;
    const std::string at = std::to_string(game->frontEnd().frame() + 1) + "f";
    ASSERT_TRUE(
        play(at + " touch down 50%,30%\n+5f touch move 50%,90%\n+1f touch up 50%,90%\n", error))
        << error;
    EXPECT_GT(debug()->rowList->scroll(), 0);
}

}  // namespace
