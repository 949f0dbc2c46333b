// No text on the title's screens is drawn too small to read, at any size preset, in any
// language of the desktop host: every shown label on the screen keeps each of its lines at
// least the kit's floor high, and none runs off the screen's sides. The run visits the title, the
// mode menu (locked and unlocked), the ship menu, the settings tabs, the credits, both popups and
// the quit question, and measures every label of each in the running scene; the credits' lines also
// stay on their picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/title/TitleScene.h"
#include "game/ui/FittedText.h"
#include "game/ui/HitTest.h"
#include "tests/desktop/automation/GameRunFixture.h"
#include "tests/desktop/automation/ScreenFit.h"

namespace {

using hs_test::PresetAndLanguage;

class TextFloorRunTest : public hs_test::GameRunFixture,
                         public ::testing::WithParamInterface<PresetAndLanguage> {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        options.mode = -1;
        options.lang = GetParam().lang;
        options.frame = GetParam().preset.size;
        options.safeArea = GetParam().preset.safeArea;
    }
    // Plays the script, then measures every label the running scene shows.
    void visit(const char* screen, const std::string& script) {
        std::string error;
        ASSERT_TRUE(play(script, error)) << error;
        const float floor = ui::minTextLineHeight();
        int seen = 0;
        hs_test::forEachShownLabel(
            eng::Director::getInstance()->getRunningScene(), [&](const eng::Label& label) {
                ++seen;
                const float line = hs_test::worldLineHeight(label);
                EXPECT_GE(line, floor - 0.05f)
                    << screen << ": \"" << label.getString() << "\" is drawn " << line
                    << " px a line, under the floor of " << floor;
                const eng::Rect box = ui::worldBox(&label);
                const float w = eng::Director::getInstance()->getWinSize().width;
                EXPECT_TRUE(box.getMinX() >= -0.5f && box.getMaxX() <= w + 0.5f)
                    << screen << ": \"" << label.getString() << "\" runs off the screen's side";
            });
        EXPECT_GT(seen, 0) << screen << " shows no text";
    }
};

TEST_P(TextFloorRunTest, EveryTitleScreenKeepsItsTextAboveTheFloor) {
    options.storeValues = {"plmzkG2=2"};  // two classic rounds: the modes still locked
    start();
    visit("title", "2.5 wait\n");
    visit("locked mode menu", "2.6 tap tag:55\n3.8 wait\n");
    visit("ship menu", "3.9 tap tag:72\n5.0 tap tag:64\n6.5 wait\n");
    visit("settings", "6.6 key back\n7.8 tap tag:56\n9.0 wait\n");
    visit("credits", "9.1 tap tag:60\n10.6 wait\n");
    // The credits' lines stay on the picture, above the stripes along its foot.
    auto* title = dynamic_cast<TitleScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(title, nullptr);
    const eng::Rect panel = ui::worldBox(title->settings.creditsPanel);
    for (const eng::Node* line : title->settings.creditsPanel->getChildren()) {
        const eng::Rect box = ui::worldBox(line);
        EXPECT_GE(box.getMinY(), panel.getMinY() + 0.07f * panel.size.height - 0.5f);
        EXPECT_LE(box.getMaxY(), panel.getMaxY() + 0.5f);
        EXPECT_GE(box.getMinX(), panel.getMinX() - 0.5f);
        EXPECT_LE(box.getMaxX(), panel.getMaxX() + 0.5f);
    }
    visit("quit question", "10.7 key back\n11.9 key back\n13.1 key back\n13.6 wait\n");
}

TEST_P(TextFloorRunTest, ThePopupsAndTheUnlockedModeMenuKeepTheirTextAboveTheFloor) {
    options.storeValues = {"plmzkG2=5", "plmzkSM2=0"};  // unlocked, not yet announced
    options.hostConfig.isGoogle = true;                 // the sign-in offer on first launch
    start();
    visit("sign-in popup", "2.5 wait\n");
    visit("seasonal popup", "2.6 tap frame:Xbutton2.png\n3.6 tap tag:55\n5.1 wait\n");
    visit("unlocked mode menu", "5.2 tap frame:tickButton.png\n6.2 wait\n");
}

INSTANTIATE_TEST_SUITE_P(Presets, TextFloorRunTest,
                         ::testing::ValuesIn(hs_test::everyPresetAndLanguage()),
                         hs_test::presetAndLanguageName);

}  // namespace
