// The title stays whole at every screen size the game supports and in each kind of script:
// everything on the screen, nothing covering another button or the bar's text, the labels inside
// the bar and the buttons they belong to.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "game/title/KelvaneScrollMenu.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

struct Layout {
    const char* name;
    Size frame;
    const char* lang;
};

const Layout kLayouts[] = {
    {"LargePhoneEn", {1080, 1920}, "en"}, {"HdPhoneRu", {720, 1280}, "ru"},
    {"TallPhoneJa", {1125, 2436}, "ja"},  {"TallPhoneEn", {1125, 2436}, "en"},
    {"TabletHdEn", {1536, 2048}, "en"},   {"TabletRu", {768, 1024}, "ru"},
    {"WidePhoneJa", {480, 800}, "ja"},    {"SmallPhoneRu", {320, 480}, "ru"},
    {"SmallPhoneEn", {320, 480}, "en"},
};

constexpr float kSlack = 0.5f;

class TitleLayoutTest : public TitleTest, public ::testing::WithParamInterface<Layout> {
  protected:
    TitleLayoutTest() : TitleTest(GetParam().frame, GetParam().lang) {}
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.getMinX() >= outer.getMinX() - kSlack &&
               inner.getMaxX() <= outer.getMaxX() + kSlack &&
               inner.getMinY() >= outer.getMinY() - kSlack &&
               inner.getMaxY() <= outer.getMaxY() + kSlack;
    }
    static bool overlap(const Rect& a, const Rect& b) {
        return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
               a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
    }
    // Each node on the screen and clear of every other and of the logo (which breathes, so it
    // is measured on the screen only in its first frame).
    void expectWholeAndApart(const std::vector<std::pair<const char*, const Node*>>& nodes) {
        const Rect screen(Vec2::ZERO, title()->visibleSize);
        const Rect logo = ui::worldBox(title()->logo);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Rect a = ui::worldBox(nodes[i].second);
            EXPECT_GT(a.size.width, 0) << nodes[i].first;
            EXPECT_TRUE(inside(a, screen)) << nodes[i].first << " leaves the screen";
            EXPECT_FALSE(overlap(a, logo)) << nodes[i].first << " overlaps the logo";
            for (size_t j = i + 1; j < nodes.size(); ++j)
                EXPECT_FALSE(overlap(a, ui::worldBox(nodes[j].second)))
                    << nodes[i].first << " overlaps " << nodes[j].first;
        }
    }
    // Opens the mode menu and checks its buttons, their lines and the hint.
    void expectModeMenuWhole() {
        openModeMenu();
        TitleScene* t = title();
        expectWholeAndApart({{"classic", t->classicButton},
                             {"meteor", t->meteorButton},
                             {"seasonal", t->seasonalButton},
                             {"mode back", t->modeBackButton},
                             {"hint", t->hintLabel}});
        EXPECT_TRUE(inside(ui::worldBox(t->hintLabel), ui::worldBox(t->rankBar)));
        for (auto [what, button] :
             {std::pair<const char*, const Node*>{"classic", t->classicButton},
              {"meteor", t->meteorButton},
              {"seasonal", t->seasonalButton}})
            expectLabelsInside(what, button);
    }
    // Every label on a button lies inside it.
    static void expectLabelsInside(const char* what, const Node* button) {
        const Rect box = ui::worldBox(button);
        for (const Node* child : button->getChildren()) {
            if (!dynamic_cast<const Label*>(child)) continue;
            EXPECT_TRUE(inside(ui::worldBox(child), box)) << "a label leaves the " << what;
        }
    }
};

TEST_P(TitleLayoutTest, TheMainScreenAndTheModeMenuStayWholeAndApart) {
    launchToTitle();
    TitleScene* t = title();
    EXPECT_TRUE(inside(ui::worldBox(t->logo), Rect(Vec2::ZERO, t->visibleSize)));
    expectWholeAndApart({{"play", t->playButton},
                         {"capsule", t->capsuleButton},
                         {"settings", t->settingsButton},
                         {"ships", t->rocketsButton},
                         {"rank label", t->rankLabel}});
    EXPECT_TRUE(inside(ui::worldBox(t->rankBar), Rect(Vec2::ZERO, t->visibleSize)));
    EXPECT_TRUE(inside(ui::worldBox(t->rankLabel), ui::worldBox(t->rankBar)));

    expectModeMenuWhole();
}

TEST_P(TitleLayoutTest, TheUnlockedModeMenuStaysWholeAndApart) {
    setClassicRounds(TitleScene::kRoundsToUnlock);
    launchToTitle();
    expectModeMenuWhole();
}

TEST_P(TitleLayoutTest, TheTabsAndTheCreditsStayOnTheScreenAndClearOfTheButtons) {
    launchToTitle();
    TitleScene* t = title();
    const Rect screen(Vec2::ZERO, t->visibleSize);
    const std::vector<std::pair<const char*, const Node*>> buttons = {
        {"play", t->playButton},
        {"capsule", t->capsuleButton},
        {"settings", t->settingsButton},
        {"ships", t->rocketsButton},
        {"rank bar", t->rankBar}};
    auto expectClear = [&](const char* what, const Node* n) {
        const Rect box = ui::worldBox(n);
        EXPECT_TRUE(inside(box, screen)) << what << " leaves the screen";
        for (const auto& [name, b] : buttons)
            EXPECT_FALSE(overlap(box, ui::worldBox(b))) << what << " covers " << name;
    };
    tapButton(TitleScene::kSettingsTag);
    driver.advance(0.65f);
    for (size_t i = 0; i < t->settingsTabs.size(); ++i) {
        SCOPED_TRACE(i);
        expectClear("a tab", t->settingsTabs[i]);
        if (i > 0) {
            EXPECT_FALSE(
                overlap(ui::worldBox(t->settingsTabs[i - 1]), ui::worldBox(t->settingsTabs[i])));
        }
    }
    tapButton(TitleScene::kCreditsTabTag);
    driver.advance(0.85f);
    expectClear("the credits", t->creditsPanel);
    expectClear("the credits tab", t->settingsTabs[2]);
    EXPECT_FALSE(overlap(ui::worldBox(t->creditsPanel), ui::worldBox(t->settingsTabs[2])));
    for (const Node* line : t->creditsPanel->getChildren())
        EXPECT_TRUE(inside(ui::worldBox(line), ui::worldBox(t->creditsPanel)));
}

TEST_P(TitleLayoutTest, TheShipMenuStaysWholeAndApart) {
    launchToTitle();
    TitleScene* t = title();
    tapButton(TitleScene::kShipsTag);
    driver.advance(1.1f);
    ASSERT_TRUE(t->shipMenuShown());
    const KelvaneScrollMenu* menu = t->shipMenu;
    const Node* centred = menu->items[static_cast<size_t>(menu->selectedIndex)];
    expectWholeAndApart({{"ship back", t->shipBackButton},
                         {"equip", t->equipButton},
                         {"play", t->playButton},
                         {"rank label", t->rankLabel}});
    // The centred ship is whole and clear of the logo; its flame may reach the round equip
    // button's rim below it, never the tick in its middle.
    const Rect ship = ui::worldBox(centred);
    EXPECT_TRUE(inside(ship, Rect(Vec2::ZERO, t->visibleSize)));
    EXPECT_FALSE(overlap(ship, ui::worldBox(t->logo)));
    EXPECT_GT(ship.getMinY(), ui::worldBox(t->equipButton).getMidY());
    const Node* tick = centred->getChildByTag(KelvaneScrollMenu::kTickTag);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(inside(ui::worldBox(tick), Rect(Vec2::ZERO, t->visibleSize)));
    // The bar that takes the drags covers the row's feet across the whole width.
    const Rect bar = ui::worldBox(menu->touchBar);
    EXPECT_NEAR(bar.size.width, t->visibleSize.width, 1);
    EXPECT_TRUE(bar.containsPoint({menu->centreX, menu->menuY + 1}));
}

INSTANTIATE_TEST_SUITE_P(EveryShape, TitleLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
