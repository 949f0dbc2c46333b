// The safe area as the executable runs it: each size preset's simulated notch and bars reach
// the engine, dumps list the safe area in the coordinates of their boxes, and the kit's fit
// check lists the buttons and drag areas (and, on the title's screens, the texts) the title, its
// ship menu, settings tabs, credits, quit question, capsule machine (and its notice) and mode
// menu, and a round, show outside it, at every preset and on a phone with large side insets.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/run/DeviceOverlay.h"
#include "desktop/run/DisplayPresets.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/flow/SceneTags.h"
#include "game/host/CrossPlat.h"
#include "game/title/TitleScene.h"
#include "game/ui/HitTest.h"
#include "game/ui/SafeArea.h"
#include "tests/desktop/automation/GameRunFixture.h"
#include "tests/desktop/automation/ScreenFit.h"

namespace {

// Buttons allowed outside the safe area, by preset and then screen:tag. None: every screen keeps
// its buttons and texts inside; a screen that cannot would be listed here with its reason.
const std::map<std::string, std::set<std::string>>& knownOutside() {
    static const std::map<std::string, std::set<std::string>> known = {};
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
    // Plays the script, then lists the running scene's buttons outside the safe area (or only
    // those of the title's open popup).
    void visit(const char* screen, const std::string& script, std::set<std::string>& outside,
               bool popupOnly = false) {
        std::string error;
        ASSERT_TRUE(play(script, error)) << error;
        eng::Node* scene = eng::Director::getInstance()->getRunningScene();
        if (popupOnly) {
            auto* title = dynamic_cast<TitleScene*>(scene);
            ASSERT_TRUE(title && title->popups.popupNode) << screen << ": no popup open";
            scene = title->popups.popupNode;
            // Its panel: the popup itself, or the sprite over its backdrop.
            const eng::Node* panel = dynamic_cast<eng::Sprite*>(scene) ? scene : nullptr;
            for (const eng::Node* c : scene->getChildren())
                if (!panel && dynamic_cast<const eng::Sprite*>(c)) panel = c;
            ASSERT_NE(panel, nullptr) << screen;
            if (!ui::insideSafeArea(panel)) outside.insert(std::string(screen) + ":panel");
        }
        // Every shown label that leaves the safe area, as "screen:\"text\"".
        if (std::string(screen) != "round")
            hs_test::forEachShownLabel(scene, [&](const eng::Label& label) {
                if (!ui::insideSafeArea(&label))
                    outside.insert(std::string(screen) + ":\"" + label.getString() + "\"");
            });
        for (const eng::Node* b : ui::buttonsOutsideSafeArea(scene)) {
            outside.insert(std::string(screen) + ":" + std::to_string(b->getTag()));
            eng::Rect r = ui::worldBox(b);
            std::printf("[ safe area ] %s %s tag %d at (%.0f..%.0f, %.0f..%.0f)\n", GetParam().name,
                        screen, b->getTag(), r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY());
        }
        for (const eng::Node* area : ui::dragAreasOutsideSafeArea(scene)) {
            const eng::Rect r = ui::worldBox(area);
            char box[80];
            std::snprintf(box, sizeof box, " at (%.0f..%.0f, %.0f..%.0f)", r.getMinX(), r.getMaxX(),
                          r.getMinY(), r.getMaxY());
            outside.insert(std::string(screen) + ":drag area " + area->getName() + box);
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
    // The logo is the game's name: it spans the safe area, centred in it, whatever the
    // cutouts (its animation's bounds overshoot the width it is scaled to by under a percent).
    auto* titleScene = dynamic_cast<TitleScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(titleScene, nullptr);
    const eng::Rect logo = ui::worldBox(titleScene->logo), safe = ui::safeArea();
    EXPECT_NEAR(logo.getMidX(), safe.getMidX(), 1.0f);
    EXPECT_LE(logo.size.width, 1.01f * safe.size.width);
    visit("ships", "2.1 tap tag:64\n3.6 wait\n", outside);
    visit("settings", "3.7 key back\n4.9 tap tag:56\n6.1 wait\n", outside);
    visit("credits", "6.2 tap tag:60\n7.7 wait\n", outside);
    visit("quit", "7.8 key back\n9.0 key back\n10.2 key back\n10.7 wait\n", outside);
    visit("capsule", "10.8 key back\n11.3 tap tag:63\n12.8 wait\n", outside);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getTag(), SceneTags::kCapsule);
    // Paying with no coins: the notice's line and its close button.
    visit("capsule notice", "12.9 tap tag:2\n14.4 wait\n", outside);
    bool notice = false;
    hs_test::forEachShownLabel(
        eng::Director::getInstance()->getRunningScene(), [&](const eng::Label& label) {
            notice |= label.getString() == CrossPlat::getLocalisedString("NOT_ENOUGH_COINS");
        });
    EXPECT_TRUE(notice) << "the capsule machine's notice is not shown";
    visit("menu", "14.5 key back\n15.3 key back\n16.8 tap tag:55\n18.0 dump menu\n", outside);
    visit("round", "18.1 tap tag:70\n23.0 dump round\n", outside);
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

// The title's popups (the sign-in offer of a first launch, the new mode's announcement over the
// mode menu) stand in the safe area with their texts and buttons, on every shape the fit checks
// know, large side insets too.
class TitlePopupSafeAreaRunTest : public SafeAreaRunTest {};

TEST_P(TitlePopupSafeAreaRunTest, TheTitlesPopupsStayInside) {
    options.storeValues = {"plmzkG2=5", "plmzkSM2=0"};  // unlocked, not yet announced
    options.hostConfig.isGoogle = true;                 // the sign-in offer on first launch
    start();
    std::set<std::string> outside;
    visit("sign-in popup", "2.5 wait\n", outside, true);
    visit("seasonal popup", "2.6 tap frame:Xbutton2.png\n3.6 tap tag:55\n5.1 wait\n", outside,
          true);
    for (const std::string& what : outside)
        ADD_FAILURE() << what << " has left the safe area at " << GetParam().name;
}

// On the desktop the tall phone shows what its insets hide: a black notch at the top and a home
// indicator at the bottom, drawn over the frame (screenshots too) unless switched off; the
// game's own pixels there are its background.
TEST_P(SafeAreaRunTest, ThePresetsNotchAndHomeIndicatorAreDrawnOverTheFrameUnlessSwitchedOff) {
    const desktop::DisplayPreset& p = GetParam();
    const desktop::DeviceShapes shapes = desktop::deviceShapes(
        {static_cast<float>(p.size.width), static_cast<float>(p.size.height)}, p.safeArea);
    const bool hasInsets = p.safeArea.top > 0 || p.safeArea.bottom > 0;
    EXPECT_EQ(shapes.notch.size.width > 0, p.safeArea.top > 0);
    EXPECT_EQ(shapes.homeIndicator.size.width > 0, p.safeArea.bottom > 0);
    if (!hasInsets) return;
    // Each shape lies in its inset's strip.
    EXPECT_GE(shapes.notch.getMinY(), static_cast<float>(p.size.height) - p.safeArea.top);
    EXPECT_LE(shapes.homeIndicator.getMaxY(), p.safeArea.bottom);
    for (bool overlay : {true, false}) {
        SCOPED_TRACE(overlay ? "overlay" : "no overlay");
        TearDown();
        SetUp();
        options.deviceOverlay = overlay;
        start();
        std::string error;
        ASSERT_TRUE(play("2.0 screenshot title\n", error)) << error;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(game->frontEnd().renderer()->readFramePixels(rgba));
        // A pixel in the middle of a shape, rows counted from the top.
        auto pixel = [&](const eng::Rect& r) {
            const int x = static_cast<int>(r.getMidX());
            const int y = p.size.height - 1 - static_cast<int>(r.getMinY() + 0.5f * r.size.height);
            const size_t at = 4 * (static_cast<size_t>(y) * static_cast<size_t>(p.size.width) +
                                   static_cast<size_t>(x));
            return rgba[at] + rgba[at + 1] + rgba[at + 2];
        };
        const eng::Rect notchShown(shapes.notch.origin,
                                   {shapes.notch.size.width, 0.8f * shapes.notch.size.height});
        if (overlay) {
            EXPECT_LT(pixel(notchShown), 30);
            EXPECT_LT(pixel(shapes.homeIndicator), 120);
        } else {
            EXPECT_GT(pixel(notchShown), 300);
            EXPECT_GT(pixel(shapes.homeIndicator), 300);
        }
    }
}

std::string nameOf(const ::testing::TestParamInfo<desktop::DisplayPreset>& info) {
    return hs_test::shapeName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SafeAreaRunTest, ::testing::ValuesIn(hs_test::everyShape()),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Shapes, TitlePopupSafeAreaRunTest,
                         ::testing::ValuesIn(hs_test::everyShape()), nameOf);

}  // namespace
