// The title's layers end to end: what each piece puts on the stack, what the back key does on
// each and what is on top after it, and which buttons a layer leaves live.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

// Flattens the layer names, bottom of the stack first, so one string comparison checks both which
// layers are open and their order: {"title", "popup"} gives "title,popup", and an empty list gives
// "".
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

class TitleLayersTest : public TitleTest {
  protected:
    std::string open() const { return joined(title()->layers.names()); }
    // Taps and then lets `settle` seconds pass, which must outlast the button's slide, since a
    // title still locked fails here. The assertion returns only from this helper, so the calling
    // case carries on after a failure.
    void press(int tag, float settle) {
        tapButton(tag);
        driver.advance(settle);
        ASSERT_TRUE(title()->touchArmed()) << "tag " << tag << " left the title locked";
    }
};

TEST_F(TitleLayersTest, TheBackKeyClosesWhatIsOnTopAndLeavesTheRest) {
    launchToTitle();
    struct Case {
        const char* name;
        // Run only after the loop has built a fresh title, so title() inside it finds that case's
        // own scene.
        std::function<void()> openIt;
        const char* before;
        const char* after;  // once the back key's slide is over
    } cases[] = {
        {"main screen", [] {}, "title", "title"},
        {"mode menu", [this] { press(TitleScene::kPlayTag, 0.8f); }, "title,modeMenu", "title"},
        {"ship menu", [this] { press(TitleScene::kShipsTag, 1.2f); }, "title,shipMenu", "title"},
        {"settings", [this] { press(TitleScene::kSettingsTag, 0.8f); }, "title,settings", "title"},
        {"credits",
         [this] {
             press(TitleScene::kSettingsTag, 0.8f);
             press(TitleScene::kCreditsTabTag, 1.0f);
         },
         "title,settings,credits", "title,settings"},
        // A switch flipped leaves the tabs down, for the back key to raise.
        {"colour marks switched",
         [this] {
             press(TitleScene::kSettingsTag, 0.8f);
             press(TitleScene::kMarksTabTag, 0.1f);
         },
         "title,settings", "title"},
        {"colour marks switched over the mode menu",
         [this] {
             press(TitleScene::kSettingsTag, 0.8f);
             // Play is tapped with the tabs already down, yet the menu is expected beneath them:
             // the names follow stacking, not the order of opening.
             press(TitleScene::kPlayTag, 0.8f);
             press(TitleScene::kMarksTabTag, 0.1f);
         },
         "title,modeMenu,settings", "title,modeMenu"},
        // Tabs dropped before the mode menu opened still hang over it and close first.
        {"settings over the mode menu",
         [this] {
             press(TitleScene::kSettingsTag, 0.8f);
             press(TitleScene::kPlayTag, 0.8f);
         },
         "title,modeMenu,settings", "title,modeMenu"},
        {"a popup on the main screen",
         [this] {
             title()->showXmasUnlockPopup(0);
             driver.advance(0.3f);
         },
         "title,popup", "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new title for each case, so layers left open by one cannot change the next one's
        // stack.
        newTitle();
        driver.advance(0.6f);
        c.openIt();
        EXPECT_EQ(open(), c.before);
        // Drops the calls logged so far. Without this, the quit alert from the "main screen" case
        // would still be counted in every later case, which expects 0.
        host.clearCalls();
        driver.key(KeyCode::BACK);
        driver.advance(1.0f);
        EXPECT_EQ(open(), c.after);
        EXPECT_TRUE(title()->touchArmed());
        // Only a bare title has nothing to close, so there the back key asks the host to quit,
        // exactly once. The std::string makes this compare text, not pointers.
        EXPECT_EQ(hostCalls("showQuitAlert"), std::string(c.before) == "title" ? 1u : 0u);
    }
}

TEST_F(TitleLayersTest, AMenuKeepsTouchesFromTheScreenItReplacesAndAPopupFromEverything) {
    launchToTitle();
    driver.advance(0.6f);
    // Searches the running title anew on each call, so the same tag can give a button before a
    // layer opens and null after.
    const auto live = [this](int tag) { return ui::ButtonSet::find(title(), tag).button; };
    EXPECT_NE(live(TitleScene::kPlayTag), nullptr);
    EXPECT_EQ(live(TitleScene::kClassicTag), nullptr) << "the closed mode menu took touches";
    press(TitleScene::kSettingsTag, 0.8f);
    EXPECT_NE(live(TitleScene::kMusicTabTag), nullptr);
    EXPECT_NE(live(TitleScene::kPlayTag), nullptr) << "the tabs silenced the main screen";
    press(TitleScene::kPlayTag, 0.8f);
    EXPECT_NE(live(TitleScene::kClassicTag), nullptr);
    EXPECT_NE(live(TitleScene::kMusicTabTag), nullptr) << "the tabs over the menu went dead";
    // The button that dropped the tabs belongs to the main screen, so it goes dead while the tabs
    // themselves stay live.
    EXPECT_EQ(live(TitleScene::kSettingsTag), nullptr) << "the main screen under the menu";
    title()->showXmasUnlockPopup(0);
    driver.advance(0.3f);
    // Both tags checked here were live just before the popup, so a null now is the popup's doing.
    EXPECT_EQ(live(TitleScene::kClassicTag), nullptr) << "a button under the popup";
    EXPECT_EQ(live(TitleScene::kMusicTabTag), nullptr) << "a tab under the popup";
}

}  // namespace
