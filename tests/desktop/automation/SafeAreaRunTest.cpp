// The safe area as the executable runs it: each size preset's simulated notch and bars reach
// the engine, dumps list the safe area in the coordinates of their boxes, and the kit's fit
// check lists the buttons the title, its mode menu and a round show outside it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/flow/SceneTags.h"
#include "game/ui/HitTest.h"
#include "game/ui/SafeArea.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

// Buttons that are outside the safe area today, by preset and then screen:tag: under the notch
// the title's settings tabs (57..62 and 75, peeking while stowed), over the home bar the title's
// hint strip (73). The title does not keep to the safe area yet; as it learns to, entries leave
// these lists. The round keeps to it.
const std::map<std::string, std::set<std::string>>& knownOutside() {
    static const std::map<std::string, std::set<std::string>> known = {
        {"tall-phone",
         {"title:57", "title:58", "title:59", "title:60", "title:61", "title:62", "title:75",
          "title:73", "menu:57", "menu:58", "menu:59", "menu:60", "menu:61", "menu:62", "menu:75"}},
    };
    return known;
}

class SafeAreaRunTest : public hs_test::GameRunFixture,
                        public ::testing::WithParamInterface<desktop::DisplayPreset> {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        options.mode = -1;
        options.lang = "en";
        options.frame = GetParam().size;
        options.safeArea = GetParam().safeArea;
        options.storeValues = {"plmzkG4=1"};  // a returning player: a real round, no tutorial
    }
    // Plays the script, then lists the running scene's buttons outside the safe area.
    void visit(const char* screen, const std::string& script, std::set<std::string>& outside) {
        std::string error;
        ASSERT_TRUE(play(script, error)) << error;
        eng::Node* scene = eng::Director::getInstance()->getRunningScene();
        for (const eng::Node* b : ui::buttonsOutsideSafeArea(scene)) {
            outside.insert(std::string(screen) + ":" + std::to_string(b->getTag()));
            eng::Rect r = ui::worldBox(b);
            std::printf("[ safe area ] %s %s tag %d at (%.0f..%.0f, %.0f..%.0f)\n", GetParam().name,
                        screen, b->getTag(), r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY());
        }
    }
};

TEST_P(SafeAreaRunTest, DumpsListThePresetsSafeAreaAndTheFitCheckKnowsWhatLeavesIt) {
    start();
    const desktop::DisplayPreset& p = GetParam();
    const eng::SafeAreaInsets& in = p.safeArea;
    const eng::Rect want(in.left, in.bottom, static_cast<float>(p.size.width) - in.left - in.right,
                         static_cast<float>(p.size.height) - in.top - in.bottom);

    std::set<std::string> outside;
    visit("title", "2.0 dump title\n", outside);
    desktop::ParsedDump title = readDump("title");
    EXPECT_EQ(title.safeArea, want);
    visit("menu", "2.1 tap tag:55\n3.0 dump menu\n", outside);
    visit("round", "3.1 tap tag:70\n8.0 dump round\n", outside);
    desktop::ParsedDump round = readDump("round");
    EXPECT_EQ(round.safeArea, want);
    EXPECT_EQ(round.sceneTag, SceneTags::kGame);

    auto known = knownOutside().find(p.name);
    const std::set<std::string> none;
    const std::set<std::string>& allowed = known == knownOutside().end() ? none : known->second;
    for (const std::string& b : outside)
        EXPECT_TRUE(allowed.count(b)) << b << " has left the safe area at " << p.name;
    std::printf("[ safe area ] %s: %zu buttons outside\n", p.name, outside.size());
}

INSTANTIATE_TEST_SUITE_P(Presets, SafeAreaRunTest, ::testing::ValuesIn(desktop::displayPresets()),
                         [](const ::testing::TestParamInfo<desktop::DisplayPreset>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != '-') name += *c;
                             return name;
                         });

}  // namespace
