// The ship menu on the launched title: the row for every mix of seasonal ships, equipping,
// locked ships, the buttons around it, and stored ship values of every kind.
#include <string>
#include <vector>

#include "game/app/GameConfig.h"
#include "game/title/KelvaneScrollMenu.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

constexpr int E = GameConfig::kShipFactorE;

class ShipMenuTest : public TitleTest {
  protected:
    UserStore* store() const { return UserStore::getInstance(); }
    void setSeasonal(bool xmas, bool cny) {
        store()->setIntegerForKey(SaveKeys::kSpecialShip1000,
                                  xmas ? GameConfig::kSpecialShip1000Unlock : 0);
        store()->setIntegerForKey(SaveKeys::kSpecialShip1010,
                                  cny ? GameConfig::kSpecialShip1010Unlock : 0);
    }
    void unlockShip(int n) {
        store()->setIntegerForKey(SaveKeys::kShipPrefix + std::to_string(n),
                                  GameConfig::kShipKeyValues[static_cast<size_t>(n - 1)]);
    }
    KelvaneScrollMenu* menu() const { return title()->ships.shipMenu; }
    // Ships, then the slide-in (0.21 s + 0.82 s): the menu is up, armed and told who is centred.
    void openShipMenu() {
        tapButton(TitleScene::kShipsTag);
        driver.advance(1.1f);
        ASSERT_TRUE(title()->ships.shown());
        ASSERT_TRUE(title()->touchArmed());
        ASSERT_TRUE(menu()->touchEnabled());
    }
    int centredItem() const {
        for (size_t i = 0; i < menu()->items.size(); ++i)
            if (std::fabs(menu()->items[i]->getPositionX() - menu()->centreX) < 0.01f)
                return static_cast<int>(i);
        return -1;
    }
    // Brings entry k to the centre the way a player does, with a tap on it (or on the one
    // nearest it, repeatedly, when it is off the screen).
    void centreEntry(int k) {
        for (int tries = 0; tries < 30 && centredItem() != k; ++tries) {
            const int towards = centredItem() + (k > centredItem() ? 1 : -1);
            const Rect box = ui::worldBox(menu()->items[static_cast<size_t>(towards)]);
            driver.tap({box.getMidX(), box.getMidY()});
            driver.advance(0.3f);
        }
        ASSERT_EQ(centredItem(), k);
    }
    bool shown(const Node* n) const { return ui::isShown(n); }
    int equipped() const { return store()->getIntegerForKey(SaveKeys::kEquippedShip, 0); }
};

TEST_F(ShipMenuTest, TheRowHoldsTheDiceTheDefaultTheSeasonalShipsPresentAndShipsOneToNineteen) {
    struct Case {
        bool xmas, cny;
        int count;
        int ship5Index;
    };
    const Case cases[] = {
        {false, false, 0, 6}, {true, false, 1, 7}, {false, true, 1, 7}, {true, true, 2, 8}};
    launchToTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xmas) + std::to_string(c.cny));
        setSeasonal(c.xmas, c.cny);
        newTitle();
        TitleScene* t = title();
        EXPECT_EQ(t->ships.seasonalShipCount, c.count);
        ASSERT_EQ(menu()->items.size(), 21u + static_cast<size_t>(c.count));
        EXPECT_EQ(menu()->itemNames[0], "dice.png");
        EXPECT_FALSE(menu()->itemIsSkeleton[0]);
        EXPECT_EQ(menu()->itemNames[1], "defaultRocket.json");
        EXPECT_EQ(menu()->itemNames[static_cast<size_t>(c.ship5Index)], "rocket5.json");
        EXPECT_EQ(menu()->itemNames.back(), "rocket19.json");
        if (c.xmas) {
            EXPECT_EQ(menu()->itemNames[2], "xmasRocket.json");
        }
        if (c.cny) {
            EXPECT_EQ(menu()->itemNames[c.xmas ? 3 : 2], "CNY.json");
        }
        EXPECT_FALSE(t->ships.shown());
        // Equipping ship 5 from that row stores ship 5 whatever stands before it.
        setClassicRounds(0);
        unlockShip(5);
        newTitle();
        openShipMenu();
        centreEntry(c.ship5Index);
        EXPECT_TRUE(shown(title()->ships.equipButton));
        tapButton(TitleScene::kEquipTag);
        EXPECT_EQ(equipped(), 5 * E);
        store()->setIntegerForKey(SaveKeys::kShipPrefix + std::string("5"), 0);
        store()->setIntegerForKey(SaveKeys::kEquippedShip, 0);
    }
}

TEST_F(ShipMenuTest, EquippingStoresTheShipAndReopeningCentresIt) {
    setSeasonal(true, true);
    unlockShip(2);
    launchToTitle();
    struct Case {
        const char* name;
        int index;
        int stored;
    };
    const Case cases[] = {{"the dice", 0, -1 * E},
                          {"the default rocket", 1, 0},
                          {"xmas", 2, 1000 * E},
                          {"cny", 3, 1010 * E},
                          {"ship 2", 5, 2 * E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newTitle();
        openShipMenu();
        centreEntry(c.index);
        driver.advance(0.1f);
        tapButton(TitleScene::kEquipTag);
        driver.advance(0.6f);
        EXPECT_EQ(equipped(), c.stored);
        EXPECT_TRUE(menu()
                        ->items[static_cast<size_t>(c.index)]
                        ->getChildByTag(KelvaneScrollMenu::kTickTag)
                        ->isVisible());
        // Back to the main screen, then in again: the row opens on the equipped entry.
        tapButton(TitleScene::kShipBackTag);
        driver.advance(0.8f);
        EXPECT_FALSE(title()->ships.shown());
        openShipMenu();
        EXPECT_EQ(centredItem(), c.index);
        EXPECT_EQ(menu()->selectedIndex, c.index);
        tapButton(TitleScene::kShipBackTag);
        driver.advance(0.8f);
        EXPECT_EQ(title()->playButton->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
        EXPECT_NEAR(title()->playButton->getScaleX(), title()->playButtonScale, 1e-4f);
    }
}

TEST_F(ShipMenuTest, ALockedShipShowsOnlyBackAndTheCapsuleMachine) {
    launchToTitle();
    openShipMenu();
    TitleScene* t = title();
    const auto* locked = dynamic_cast<SkeletonAnimation*>(menu()->items[4]);
    ASSERT_NE(locked, nullptr);
    centreEntry(4);  // ship 3, locked on a first launch
    driver.advance(0.1f);
    EXPECT_TRUE(shown(t->ships.shipBackButton));
    EXPECT_TRUE(shown(t->ships.shipCapsuleButton));
    EXPECT_FALSE(shown(t->ships.equipButton));
    EXPECT_FALSE(shown(t->playButton));
    // Nothing can equip it, not even a call that slips past the hidden buttons.
    t->ships.pressedEquipShip();
    EXPECT_EQ(equipped(), 0);
    centreEntry(1);
    driver.advance(0.1f);
    EXPECT_TRUE(shown(t->ships.equipButton));
    EXPECT_TRUE(shown(t->playButton));
    EXPECT_FALSE(shown(t->ships.shipCapsuleButton));
}

TEST_F(ShipMenuTest, OpeningFlashesNoButtonAndClosesTheSettingsTabs) {
    launchToTitle();
    TitleScene* t = title();
    tapButton(TitleScene::kSettingsTag);
    driver.advance(0.6f);
    ASSERT_TRUE(t->settings.settingsOpen);
    tapButton(TitleScene::kShipsTag);
    // The parking jump's notifications are paused: from the press to the end of the slide no
    // button of the ship row blinks out, and the row ends with the equipped entry centred.
    std::vector<bool> backShown;
    for (int f = 0; f < 70; ++f) {
        driver.step();
        backShown.push_back(t->ships.shipBackButton->isVisible() &&
                            t->ships.equipButton->isVisible());
    }
    for (size_t f = 0; f < backShown.size(); ++f)
        EXPECT_TRUE(backShown[f]) << "frame " << f;
    EXPECT_FALSE(t->settings.settingsOpen);
    EXPECT_TRUE(t->ships.shown());
    EXPECT_EQ(centredItem(), 1);
    EXPECT_EQ(menu()->selectedIndex, 1);
}

TEST_F(ShipMenuTest, PlayInTheShipMenuEquipsAndGoesOnToTheModeMenu) {
    unlockShip(1);
    launchToTitle();
    TitleScene* t = title();
    const Vec2 playHome = t->playButton->getPosition();
    openShipMenu();
    centreEntry(2);  // ship 1
    driver.advance(0.1f);
    tapButton(TitleScene::kPlayTag);
    driver.advance(1.0f);
    EXPECT_EQ(equipped(), 1 * E);
    EXPECT_FALSE(t->ships.shown());
    EXPECT_TRUE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(t->playButton->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_NEAR(t->playButton->getPositionX(), playHome.x - t->visibleSize.width, 0.5f);
    EXPECT_NEAR(t->playButton->getPositionY(), playHome.y, 0.5f);
    EXPECT_NEAR(t->playButton->getScaleX(), t->playButtonScale, 1e-4f);
    // And back from the mode menu the main screen is whole again.
    tapButton(TitleScene::kModeBackTag);
    driver.advance(1.0f);
    EXPECT_NEAR(t->playButton->getPositionX(), playHome.x, 0.5f);
    EXPECT_NEAR(t->playButton->getPositionY(), playHome.y, 0.5f);
}

TEST_F(ShipMenuTest, AnyStoredShipValueOpensOnAnEntryOfTheRow) {
    struct Case {
        int stored;
        int index;
        int storedAfter;
    };
    const Case cases[] = {{0, 1, 0},          {-1 * E, 0, -1 * E},
                          {7 * E, 8, 7 * E},  {19 * E, 20, 19 * E},
                          {1000 * E, 1, 0},   {1010 * E, 1, 0},
                          {25 * E, 1, 0},     {-7 * E, 1, 0},
                          {25, 1, 0},         {-7, 1, 0},
                          {5 * E + 1, 1, 0},  {20 * E, 1, 0},
                          {2147483647, 1, 0}, {-2147483647 - 1, 1, 0},
                          {-2 * E, 1, 0}};
    launchToTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setIntegerForKey(SaveKeys::kEquippedShip, c.stored);
        newTitle();
        openShipMenu();
        EXPECT_EQ(centredItem(), c.index);
        EXPECT_EQ(equipped(), c.storedAfter);
        if (c.storedAfter != c.stored) {
            // The mend says what it replaced.
            bool said = false;
            for (const std::string& line : logLines)
                said |= line.find("equipped ship value " + std::to_string(c.stored)) !=
                        std::string::npos;
            EXPECT_TRUE(said);
        }
        EXPECT_TRUE(menu()
                        ->items[static_cast<size_t>(c.index)]
                        ->getChildByTag(KelvaneScrollMenu::kTickTag)
                        ->isVisible());
    }
}

TEST_F(ShipMenuTest, TheRowTakesTouchesOnlyWhileTheMenuIsOpenAndHasSlidIn) {
    launchToTitle();
    TitleScene* t = title();
    EXPECT_FALSE(menu()->touchEnabled());
    tapButton(TitleScene::kShipsTag);
    driver.advance(0.95f);  // the slide-in ends 0.21 s + 0.8 s after the tap
    ASSERT_TRUE(t->ships.shown());
    EXPECT_FALSE(menu()->touchEnabled());
    const float y = menu()->touchBar->getPositionY();
    driver.drag({600, y}, {200, y}, 2);  // a drag on the sliding row changes nothing
    driver.advance(0.1f);
    EXPECT_TRUE(menu()->touchEnabled());
    driver.advance(0.5f);
    EXPECT_EQ(centredItem(), 1);  // the equipped default rocket
    tapButton(TitleScene::kShipBackTag);
    driver.advance(0.22f);  // sliding away
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FALSE(menu()->touchEnabled());
    driver.advance(1.0f);
    EXPECT_FALSE(menu()->touchEnabled());
}

TEST_F(ShipMenuTest, TapsAndBackKeysDuringTheSlidesBreakNothing) {
    launchToTitle();
    for (int frame = 0; frame < 60; frame += 4) {
        SCOPED_TRACE(frame);
        newTitle();
        TitleScene* t = title();
        tapButton(TitleScene::kShipsTag);
        driver.step(frame);
        // Taps on the row and on every ship-row button, a drag on the bar, the back key.
        const float y = menu()->touchBar->getPositionY();
        driver.tap({360, y});
        driver.drag({600, y}, {200, y}, 4);
        for (const Node* b : {static_cast<const Node*>(t->ships.equipButton),
                              static_cast<const Node*>(t->ships.shipBackButton)}) {
            const Rect box = ui::worldBox(b);
            driver.tap({box.getMidX(), box.getMidY()});
        }
        driver.key(KeyCode::BACK);
        driver.advance(3.0f);
        ASSERT_EQ(title(), t);
        EXPECT_TRUE(t->touchArmed());
        EXPECT_GE(centredItem(), 0) << "the row rests between items";
        EXPECT_EQ(equipped() % E, 0);
        // Whatever state it ended in, the title gets back to its main screen.
        if (t->ships.shown()) {
            tapButton(TitleScene::kShipBackTag);
            driver.advance(0.8f);
        }
        if (t->rank.hintLabel->isVisible()) {
            tapButton(TitleScene::kModeBackTag);
            driver.advance(0.8f);
        }
        EXPECT_EQ(t->playButton->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
        EXPECT_NEAR(t->playButton->getScaleX(), t->playButtonScale, 1e-4f);
    }
}

}  // namespace
