// The settings tabs and the credits: the drop and the rise in slot order, the switches' art and
// what they do to the sound, the credits' way in and out, Google's art, and a restless player
// pressing everything (back key included) at every frame of every tab animation.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/skeleton/AnimationState.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/gameplay/ColourSymbols.h"
#include "game/title/KelvaneScrollMenu.h"
#include "game/title/TitleScene.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

// Slots number the tabs from the left starting at 0 and index settingsTabs. They are not tags:
// slot 2 carries tag 60 and slot 6 tag 75.
constexpr size_t kCreditsSlot = 2;
constexpr size_t kMarksSlot = 6;
constexpr size_t kTabs = 7;

class TitleSettingsTest : public TitleTest {
  protected:
    explicit TitleSettingsTest(Size frame = {720, 1280}) : TitleTest(frame) {}
    TitleScene* t() const { return title(); }
    Sprite* tab(size_t slot) const { return t()->settings.settingsTabs.at(slot); }
    static bool shows(const Sprite* s, const std::string& frame) {
        return s->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // The raised rest lies one tab height above tabTopY. The height is measured on slot 5 and used
    // for all seven, so a tab of another height would have to rise by this same distance.
    float upY() const { return t()->settings.tabTopY + ui::worldBox(tab(5)).size.height; }
    float slotX(size_t slot) const {
        return t()->settings.firstTabX + static_cast<float>(slot) * t()->settings.tabWidth;
    }
    // Both axes must match within 0.01, so a tab still moving fails, and so does the credits tab
    // while it stands beside the credits, away from its own slot.
    bool isDown(size_t slot) const {
        return std::abs(tab(slot)->getPositionY() - t()->settings.tabTopY) < 0.01f &&
               std::abs(tab(slot)->getPositionX() - slotX(slot)) < 0.01f;
    }
    bool isUp(size_t slot) const {
        return std::abs(tab(slot)->getPositionY() - upY()) < 0.01f &&
               std::abs(tab(slot)->getPositionX() - slotX(slot)) < 0.01f;
    }
    // Hidden means raised clear of the screen: the panel's lower edge is at or above the top of
    // the visible area, with half a unit of slack.
    bool creditsHidden() const {
        return ui::worldBox(t()->settings.creditsPanel).getMinY() >= t()->visibleSize.height - 0.5f;
    }
    std::string logoAnimation() const {
        const TrackEntry* e = t()->logo->getCurrent(0);
        return e && e->animation ? e->animation->name : "";
    }
    // Settings pressed and the tabs down, armed again.
    void openSettings() {
        // Expects the tabs to be up, as the same button also closes them. The last of the seven
        // lands 6 / 12 + 0.11 = 0.61 s after the press, so 0.65 s covers the whole row.
        tapButton(TitleScene::kSettingsTag);
        driver.advance(0.65f);
        // A fatal assertion leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(t()->settings.settingsOpen);
        ASSERT_TRUE(t()->touchArmed());
    }
    // Starts from the closed menu: the settings come first, then their credits tab. The 0.85 s
    // wait covers the other tabs rising and the picture coming in, after which the lock must be
    // open again.
    void openCredits() {
        openSettings();
        tapButton(TitleScene::kCreditsTabTag);
        driver.advance(0.85f);
        ASSERT_TRUE(t()->settings.creditsOpen);
        ASSERT_TRUE(t()->touchArmed());
    }
};

TEST_F(TitleSettingsTest, TheTabsDropLeftToRightAndRiseRightToLeftWithTheLogo) {
    launchToTitle();
    for (size_t i = 0; i < kTabs; ++i)
        EXPECT_TRUE(isUp(i)) << i;
    EXPECT_TRUE(creditsHidden());
    const int tags[] = {58, 57, 60, 61, 59, 62, 75};
    for (size_t i = 0; i < kTabs; ++i) {
        EXPECT_EQ(tab(i)->getTag(), tags[i]);
        EXPECT_NEAR(ui::worldBox(tab(i)).size.width, t()->visibleSize.width / kTabs, 0.01f);
    }

    tapButton(TitleScene::kSettingsTag);
    EXPECT_EQ(logoAnimation(), "hide");
    // Tab i lands i / 12 + 0.11 s after the press (the row takes half a second); the next one
    // is still on its way.
    constexpr float kStagger = 0.5f / (kTabs - 1);
    for (size_t i = 0; i < kTabs; ++i) {
        SCOPED_TRACE(i);
        // The first wait is 0.12 s and each later one 1/12 s, the same spacing as the landings, so
        // every sample falls after one landing and before the next.
        driver.advance(i == 0 ? 0.12f : kStagger);
        EXPECT_TRUE(isDown(i));
        if (i + 1 < kTabs) {
            EXPECT_FALSE(isDown(i + 1));
        }
    }
    EXPECT_TRUE(t()->settings.settingsOpen);

    tapButton(TitleScene::kSettingsTag);
    EXPECT_FALSE(t()->settings.settingsOpen);
    EXPECT_EQ(logoAnimation(), "idle");
    for (size_t k = 0; k < kTabs; ++k) {
        SCOPED_TRACE(k);
        driver.advance(k == 0 ? 0.12f : kStagger);
        // k counts from the right: at k = 0 slot 6 must be up and slot 5 still under way, at k = 6
        // only slot 0 is left to check.
        EXPECT_TRUE(isUp(kTabs - 1 - k));
        if (k + 1 < kTabs) {
            EXPECT_FALSE(isUp(kTabs - 2 - k));
        }
    }
}

TEST_F(TitleSettingsTest, MusicOffShowsTheOffArtAMomentLaterSilencesTheMusicAndReArms) {
    launchToTitle();
    openSettings();
    struct Case {
        int tag;
        size_t slot;
        const char* after;  // the art once the switch has flipped
        bool atOnce;        // the app refreshes the title itself when notifications change
    };
    // Music and effects start on and are switched off; notifications and marks start off and are
    // switched on. Hence the Off art is expected for the first two and the plain art for the
    // others.
    const Case cases[] = {{TitleScene::kMusicTabTag, 0, "TITLEmusicTabOff.png", false},
                          {TitleScene::kSfxTabTag, 1, "TITLEsfxTabOff.png", false},
                          {TitleScene::kNotificationsTabTag, 4, "TITLEnotifTab.png", true},
                          {TitleScene::kMarksTabTag, kMarksSlot, "TITLEmarksTab.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tapButton(c.tag);  // a tap lasts a frame: 0.017 s
        EXPECT_EQ(shows(tab(c.slot), c.after), c.atOnce);
        EXPECT_FALSE(t()->touchArmed());
        // The second frame flips the art but keeps the lock shut, the fourth finds it open. A
        // change of either delay in the title moves these steps.
        driver.step();  // 0.033 s
        EXPECT_TRUE(shows(tab(c.slot), c.after));
        EXPECT_FALSE(t()->touchArmed());
        driver.step(2);  // 0.067 s
        EXPECT_TRUE(t()->touchArmed());
    }
    // Music and effects off: volume 0 for both, and the settings kept.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_FALSE(app.musicOn());
    EXPECT_FALSE(app.sfxOn());
    EXPECT_TRUE(app.notifsOn());
    EXPECT_TRUE(hostHeard("sendFirebaseUserProperty",
                          {std::string("notifications_enabled"), std::string("yes")}));
    // And on again: audible at once.
    tapButton(TitleScene::kMusicTabTag);
    // The tap's frame and these three make 0.067 s, enough for the lock to open. Without the wait
    // the next tap would meet a shut lock and be lost.
    driver.advance(0.05f);
    tapButton(TitleScene::kSfxTabTag);
    driver.advance(0.05f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_TRUE(shows(tab(0), "TITLEmusicTab.png"));
    EXPECT_TRUE(shows(tab(1), "TITLEsfxTab.png"));
}

// The ship menu's rockets are the round's own, in the game's colours: each wears its colour's
// mark the moment the switch comes on, and a locked ship's grey none.
TEST_F(TitleSettingsTest, TheMarksSwitchMarksTheShipMenusRocketsAtOnce) {
    launchToTitle();
    openSettings();
    const auto marks = [this] {
        std::vector<std::pair<std::string, std::string>> shown;  // skin, mark
        // Items that are no skeletons are passed over. The mark's slot must exist on each rocket
        // even while it shows nothing, so the expectation runs on every call, with marks on or
        // off.
        for (Node* item : t()->ships.shipMenu->items) {
            if (auto* ship = dynamic_cast<SkeletonAnimation*>(item)) {
                EXPECT_TRUE(hasColourSymbolSlot(*ship)) << skinOf(ship);
                shown.emplace_back(skinOf(ship), shownColourSymbol(*ship));
            }
        }
        return shown;
    };
    for (const auto& [skin, mark] : marks())
        EXPECT_EQ(mark, "") << skin;
    tapButton(TitleScene::kMarksTabTag);
    driver.advance(0.05f);
    EXPECT_TRUE(app.colourSymbolsOn());
    size_t marked = 0, grey = 0;
    for (const auto& [skin, mark] : marks()) {
        // A skin that matches none of the six colour names keeps -1 and must show no mark; that is
        // how grey is told apart. Any other must show the symbol of its own colour index.
        int colour = -1;
        for (int c = 0; c < 6; ++c)
            if (skin == getColourStringForInt(c, false)) colour = c;
        EXPECT_EQ(mark, colour < 0 ? "" : colourSymbol(colour)) << skin;
        marked += colour >= 0;
        grey += skin == "grey";
    }
    // Both counts guard against an empty pass: without them a menu lacking coloured or grey
    // rockets would satisfy the loop above untested.
    EXPECT_GE(marked, 1u);
    EXPECT_GE(grey, 1u) << "a fresh store has locked ships";
    tapButton(TitleScene::kMarksTabTag);
    driver.advance(0.05f);
    for (const auto& [skin, mark] : marks())
        EXPECT_EQ(mark, "") << skin;
}

TEST_F(TitleSettingsTest, TheSwitchesAreRememberedAcrossARestart) {
    // One file per process: test runs of several checkouts share the temporary folder.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("hs_title_settings_store_" + std::to_string(::getpid()) + ".db"))
                                 .string();
    std::filesystem::remove(path);
    UserStore::openShared(path);
    launchToTitle();
    openSettings();
    EXPECT_TRUE(shows(tab(kMarksSlot), "TITLEmarksTabOff.png")) << "marks are off until set";
    for (int tag : {TitleScene::kMusicTabTag, TitleScene::kSfxTabTag,
                    TitleScene::kNotificationsTabTag, TitleScene::kMarksTabTag}) {
        tapButton(tag);
        driver.advance(0.05f);
    }
    // The next launch reads the same file.
    UserStore::destroyInstance();
    UserStore::openShared(path);
    // The app still points to the destroyed store. It has to get the new one before the title is
    // built, since the title takes its tabs' art from the settings.
    app.store = UserStore::getInstance();
    audio->takeCalls();
    newTitle();
    EXPECT_TRUE(shows(tab(0), "TITLEmusicTabOff.png"));
    EXPECT_TRUE(shows(tab(1), "TITLEsfxTabOff.png"));
    EXPECT_TRUE(shows(tab(4), "TITLEnotifTab.png"));
    EXPECT_TRUE(shows(tab(kMarksSlot), "TITLEmarksTab.png"));
    EXPECT_TRUE(app.colourSymbolsOn());
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
    // The file's store is closed before the file goes, and the app is given another one, so later
    // fixture code doesn't reach a dead instance.
    UserStore::destroyInstance();
    std::filesystem::remove(path);
    UserStore::openShared("");
    app.store = UserStore::getInstance();
}

TEST_F(TitleSettingsTest, TheCreditsComeInBesideTheirTabAndTheBackKeyReturnsToTheTabs) {
    launchToTitle();
    openCredits();
    for (size_t i = 0; i < kTabs; ++i) {
        if (i != kCreditsSlot) {
            EXPECT_TRUE(isUp(i)) << i;
        }
    }
    // The tab slides left from slot 2 to 0.35 of a tab width past slot 0, keeping its lowered
    // height.
    EXPECT_NEAR(tab(kCreditsSlot)->getPositionX(), slotX(0) + 0.35f * t()->settings.tabWidth,
                0.01f);
    EXPECT_NEAR(tab(kCreditsSlot)->getPositionY(), t()->settings.tabTopY, 0.01f);
    EXPECT_FALSE(creditsHidden());
    EXPECT_FALSE(t()->settings.settingsOpen);
    // The picture's lines are the localised keys, all on the picture.
    const Rect panel = ui::worldBox(t()->settings.creditsPanel);
    int lines = 0;
    for (const Node* child : t()->settings.creditsPanel->getChildren()) {
        const auto* label = dynamic_cast<const Label*>(child);
        if (!label) continue;
        ++lines;
        // rfind from position 0 can match only at the start, so this tests for the prefix: the
        // labels show the keys themselves here.
        EXPECT_EQ(label->getString().rfind("CREDITS_", 0), 0u) << label->getString();
        const Rect box = ui::worldBox(label);
        EXPECT_TRUE(panel.containsPoint({box.getMinX(), box.getMinY()}) &&
                    panel.containsPoint({box.getMaxX(), box.getMaxY()}))
            << label->getString();
    }
    EXPECT_EQ(lines, 10);

    driver.key(KeyCode::BACK);
    EXPECT_TRUE(t()->settings.settingsOpen);
    EXPECT_FALSE(t()->settings.creditsOpen);
    driver.advance(0.85f);
    for (size_t i = 0; i < kTabs; ++i)
        EXPECT_TRUE(isDown(i)) << i;
    EXPECT_TRUE(creditsHidden());
    EXPECT_TRUE(t()->touchArmed());

    // The credits tab pressed again does the same.
    tapButton(TitleScene::kCreditsTabTag);
    driver.advance(0.85f);
    tapButton(TitleScene::kCreditsTabTag);
    driver.advance(0.85f);
    EXPECT_TRUE(t()->settings.settingsOpen);
    for (size_t i = 0; i < kTabs; ++i)
        EXPECT_TRUE(isDown(i)) << i;
}

TEST_F(TitleSettingsTest, SettingsWithTheCreditsShownReturnsToTheMainScreenWithTheTabInItsSlot) {
    launchToTitle();
    openCredits();
    tapButton(TitleScene::kSettingsTag);
    EXPECT_FALSE(t()->settings.creditsOpen);
    EXPECT_FALSE(t()->settings.settingsOpen);
    EXPECT_EQ(logoAnimation(), "idle");
    driver.advance(0.5f);
    EXPECT_TRUE(t()->touchArmed());
    for (size_t i = 0; i < kTabs; ++i)
        EXPECT_TRUE(isUp(i)) << i;
    EXPECT_TRUE(creditsHidden());
    // Opening once more shows that the credits tab went home: isDown also checks x, which it would
    // fail if left beside slot 0.
    openSettings();
    driver.advance(0.1f);
    for (size_t i = 0; i < kTabs; ++i)
        EXPECT_TRUE(isDown(i)) << i;
}

TEST_F(TitleSettingsTest, AGoogleHostShowsTheAndroidArtForAchievementsAndLeaderboards) {
    for (bool g : {false, true}) {
        SCOPED_TRACE(g);
        // The host's kind is set before the title is made. The second pass builds only a new
        // title, since the launch has already been run.
        google = g;
        if (g) {
            newTitle();
        } else {
            launchToTitle();
        }
        EXPECT_EQ(shows(tab(3), "TITLEchievoTabAndroid.png"), g);
        EXPECT_EQ(shows(tab(3), "TITLEchievoTab.png"), !g);
        EXPECT_EQ(shows(tab(5), "TITLEleaderboardTabAndroid.png"), g);
        EXPECT_EQ(shows(tab(5), "TITLEleaderboardTab.png"), !g);
        t()->syncTabGraphics(0);
        EXPECT_EQ(shows(tab(5), "TITLEleaderboardTabAndroid.png"), g);
    }
}

// Whatever is pressed at whatever frame of a tab animation, the title ends in one of its three
// states with every tab and the picture at that state's rest and the buttons armed.
TEST_F(TitleSettingsTest, PressesAndTheBackKeyAtEveryFrameOfEveryTabAnimationLeaveAWholeState) {
    launchToTitle();
    enum Start { Settings, HideSettings, Credits, HideCredits, CreditsToLogo };
    for (Start start : {Settings, HideSettings, Credits, HideCredits, CreditsToLogo}) {
        // Frames 0, 4 and so on to 56: 15 moments for each of 5 animations, 75 runs in all, each
        // on a title of its own.
        for (int frame = 0; frame < 60; frame += 4) {
            SCOPED_TRACE(std::to_string(start) + " at frame " + std::to_string(frame));
            newTitle();
            if (start == HideSettings || start == Credits) openSettings();
            if (start == HideCredits || start == CreditsToLogo) openCredits();
            const int first = start == Settings || start == HideSettings || start == CreditsToLogo
                                  ? TitleScene::kSettingsTag
                                  : TitleScene::kCreditsTabTag;
            tapButton(first);
            driver.step(frame);
            // Everything at once: every tab on the screen, settings, the back key, twice.
            for (int round = 0; round < 2; ++round) {
                for (int tag : {57, 58, 59, 60, 61, 62, 75, TitleScene::kSettingsTag}) {
                    ui::ButtonSet::Found f = ui::ButtonSet::find(t(), tag);
                    if (!f.button) continue;
                    // The box is taken anew for each tap because the tabs are moving. One whose
                    // centre lies above the visible area is out of a finger's reach and is
                    // skipped.
                    const Rect box = ui::worldBox(f.button);
                    if (box.getMidY() < t()->visibleSize.height)
                        driver.tap({box.getMidX(), box.getMidY()});
                }
                driver.key(KeyCode::BACK);
                driver.step();
            }
            driver.advance(1.5f);
            ASSERT_EQ(title()->getTag(), SceneTags::kTitle);
            EXPECT_TRUE(t()->touchArmed());
            EXPECT_FALSE(t()->settings.settingsOpen && t()->settings.creditsOpen);
            for (size_t i = 0; i < kTabs; ++i) {
                if (t()->settings.settingsOpen) {
                    EXPECT_TRUE(isDown(i)) << i;
                } else if (t()->settings.creditsOpen && i == kCreditsSlot) {
                    // Only the height is compared: the credits tab stands beside slot 0 here, so
                    // isDown would fail on x.
                    EXPECT_NEAR(tab(i)->getPositionY(), t()->settings.tabTopY, 0.01f);
                } else {
                    EXPECT_TRUE(isUp(i)) << i;
                }
            }
            // The picture must agree with the flag both ways: off the screen exactly when the
            // credits aren't open.
            EXPECT_EQ(creditsHidden(), !t()->settings.creditsOpen);
        }
    }
}

}  // namespace
