// The title stays whole at every screen size the game supports and in each kind of script:
// everything on the screen, nothing covering another button or the bar's text, the labels inside
// the bar and the buttons they belong to.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "game/title/KelvaneScrollMenu.h"
#include "game/ui/FittedText.h"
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
        expectWholeAndApart({{"classic", t->modeMenu.classicButton},
                             {"meteor", t->modeMenu.meteorButton},
                             {"seasonal", t->modeMenu.seasonalButton},
                             {"mode back", t->modeMenu.modeBackButton},
                             {"hint", t->rank.hintLabel}});
        EXPECT_TRUE(inside(ui::worldBox(t->rank.hintLabel), ui::worldBox(t->rank.rankBar)));
        for (auto [what, button] :
             {std::pair<const char*, const Node*>{"classic", t->modeMenu.classicButton},
              {"meteor", t->modeMenu.meteorButton},
              {"seasonal", t->modeMenu.seasonalButton}})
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
                         {"rank label", t->rank.rankLabel}});
    EXPECT_TRUE(inside(ui::worldBox(t->rank.rankBar), Rect(Vec2::ZERO, t->visibleSize)));
    EXPECT_TRUE(inside(ui::worldBox(t->rank.rankLabel), ui::worldBox(t->rank.rankBar)));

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
        {"rank bar", t->rank.rankBar}};
    auto expectClear = [&](const char* what, const Node* n) {
        const Rect box = ui::worldBox(n);
        EXPECT_TRUE(inside(box, screen)) << what << " leaves the screen";
        for (const auto& [name, b] : buttons)
            EXPECT_FALSE(overlap(box, ui::worldBox(b))) << what << " covers " << name;
    };
    tapButton(TitleScene::kSettingsTag);
    driver.advance(0.65f);
    for (size_t i = 0; i < t->settings.settingsTabs.size(); ++i) {
        SCOPED_TRACE(i);
        expectClear("a tab", t->settings.settingsTabs[i]);
        if (i > 0) {
            EXPECT_FALSE(overlap(ui::worldBox(t->settings.settingsTabs[i - 1]),
                                 ui::worldBox(t->settings.settingsTabs[i])));
        }
    }
    tapButton(TitleScene::kCreditsTabTag);
    driver.advance(0.85f);
    expectClear("the credits", t->settings.creditsPanel);
    expectClear("the credits tab", t->settings.settingsTabs[2]);
    EXPECT_FALSE(
        overlap(ui::worldBox(t->settings.creditsPanel), ui::worldBox(t->settings.settingsTabs[2])));
    // Every line on the picture, above the stripes along its foot.
    const Rect panel = ui::worldBox(t->settings.creditsPanel);
    const Rect text(panel.getMinX(), panel.getMinY() + 0.07f * panel.size.height, panel.size.width,
                    0.93f * panel.size.height);
    for (const Node* line : t->settings.creditsPanel->getChildren())
        EXPECT_TRUE(inside(ui::worldBox(line), text));
}

TEST_P(TitleLayoutTest, TheShipMenuStaysWholeAndApart) {
    launchToTitle();
    TitleScene* t = title();
    tapButton(TitleScene::kShipsTag);
    driver.advance(1.1f);
    ASSERT_TRUE(t->ships.shown());
    const KelvaneScrollMenu* menu = t->ships.shipMenu;
    const Node* centred = menu->items[static_cast<size_t>(menu->selectedIndex)];
    expectWholeAndApart({{"ship back", t->ships.shipBackButton},
                         {"equip", t->ships.equipButton},
                         {"play", t->playButton},
                         {"rank label", t->rank.rankLabel}});
    // The centred ship is whole and clear of the logo; its flame may reach the round equip
    // button's rim below it, never the tick in its middle.
    const Rect ship = ui::worldBox(centred);
    EXPECT_TRUE(inside(ship, Rect(Vec2::ZERO, t->visibleSize)));
    EXPECT_FALSE(overlap(ship, ui::worldBox(t->logo)));
    EXPECT_GT(ship.getMinY(), ui::worldBox(t->ships.equipButton).getMidY());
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

// The mode buttons in the languages whose art is blank get their two lines from the game, and
// those must be as large as the button allows: each line as tall as its share of the face or
// as wide as the face lets it be, the heading never smaller than the line under it, and on the
// round locked art both clear of the lock in the middle.
struct ModeText {
    std::string name;
    Size frame;
    const char* lang;
    bool unlocked;
};

void PrintTo(const ModeText& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ModeText> modeTextCases() {
    const std::pair<const char*, Size> presets[] = {
        {"LargePhone", {1080, 1920}}, {"HdPhone", {720, 1280}}, {"TallPhone", {1125, 2436}},
        {"TabletHd", {1536, 2048}},   {"Tablet", {768, 1024}},  {"WidePhone", {480, 800}},
        {"SmallPhone", {320, 480}}};
    std::vector<ModeText> cases;
    for (const auto& [preset, frame] : presets) {
        for (const char* lang : {"ja", "ru"}) {
            for (bool unlocked : {false, true}) {
                const std::string name = std::string(preset) + (lang[0] == 'j' ? "Ja" : "Ru") +
                                         (unlocked ? "Unlocked" : "Locked");
                cases.push_back({name, frame, lang, unlocked});
            }
        }
    }
    return cases;
}

// The desktop host's texts for the mode buttons.
const std::map<std::string, std::map<std::string, std::string>> kModeTexts = {
    {"ja",
     {{"CLASSIC", "クラシック"},
      {"MODE1", "モード"},
      {"METEOR", "メテオ"},
      {"MODE2", "モード"},
      {"CNY_BUTTON", "新年"},
      {"CNY_BUTTON_2", "モード"}}},
    {"ru",
     {{"CLASSIC", "Классический"},
      {"MODE1", "режим"},
      {"METEOR", "Метеорный"},
      {"MODE2", "режим"},
      {"CNY_BUTTON", "Новогодний"},
      {"CNY_BUTTON_2", "режим"}}},
};

class ModeButtonTextTest : public TitleTest, public ::testing::WithParamInterface<ModeText> {
  protected:
    ModeButtonTextTest() : TitleTest(GetParam().frame, GetParam().lang) {
        texts = kModeTexts.at(GetParam().lang);
    }
};

TEST_P(ModeButtonTextTest, LinesAreAsLargeAsTheButtonAllows) {
    if (GetParam().unlocked) setClassicRounds(TitleScene::kRoundsToUnlock);
    launchToTitle();
    openModeMenu();
    TitleScene* t = title();
    for (auto [what, button] :
         {std::pair<const char*, const Sprite*>{"classic", t->modeMenu.classicButton},
          {"meteor", t->modeMenu.meteorButton},
          {"seasonal", t->modeMenu.seasonalButton}}) {
        SCOPED_TRACE(what);
        std::vector<Rect> lines;
        for (const Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<const Label*>(child)) {
                lines.push_back(ui::worldBox(child));
                // Outlined by the label itself: nothing drawn as copies under it.
                EXPECT_TRUE(label->hasOutline()) << label->getString();
                EXPECT_TRUE(label->getChildren().empty()) << label->getString();
            }
        }
        ASSERT_EQ(lines.size(), 2u);
        if (lines[0].getMidY() < lines[1].getMidY()) std::swap(lines[0], lines[1]);
        const Rect box = ui::worldBox(button);
        const bool round = box.size.width < 1.3f * box.size.height;
        // A share of the button's height, or most of the width where the text is long.
        const float tall = round ? 0.13f : 0.28f, second = round ? 0.13f : 0.2f;
        auto fills = [&](const Rect& line, float share) {
            return line.size.height >= share * box.size.height ||
                   line.size.width >= 0.6f * box.size.width;
        };
        EXPECT_TRUE(fills(lines[0], tall))
            << "heading " << lines[0].size.width << " x " << lines[0].size.height << " on "
            << box.size.width << " x " << box.size.height;
        EXPECT_TRUE(fills(lines[1], second) || lines[1].size.height >= 0.97f * lines[0].size.height)
            << "second line " << lines[1].size.width << " x " << lines[1].size.height << " on "
            << box.size.width << " x " << box.size.height;
        // Readable, and clear of the rim: the round art's lines end inside its circle with a
        // margin, the wide art's leave some of the face at both ends.
        for (const Rect& line : lines) {
            EXPECT_GE(line.size.height, ui::minTextLineHeight() - 0.05f);
            if (round) {
                const float dx = 0.5f * line.size.width, dy = line.getMidY() - box.getMidY();
                EXPECT_LE(std::sqrt(dx * dx + dy * dy), 0.44f * box.size.width)
                    << "a line reaches the rim: " << line.size.width << " wide on "
                    << box.size.width;
            } else {
                EXPECT_LE(line.size.width, 0.88f * box.size.width);
            }
        }
        if (!round) {
            EXPECT_LE(lines[1].size.height, lines[0].size.height + kSlack);
        } else {
            // The lock fills the middle third of the round art.
            EXPECT_GE(lines[0].getMinY(), box.getMinY() + 0.66f * box.size.height);
            EXPECT_LE(lines[1].getMaxY(), box.getMinY() + 0.36f * box.size.height);
        }
        EXPECT_LE(lines[1].getMaxY(), lines[0].getMinY() + kSlack) << "the lines overlap";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ModeButtonTextTest, ::testing::ValuesIn(modeTextCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
