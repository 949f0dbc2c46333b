// The developer tuning scene, opened through the scene flow as a developer build opens it:
// its rows and boxes, typing and return, the rebuilds, the corner buttons and scrolling.
#include "game/gameplay/debug/DebugScene.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "game/app/HostCallbacks.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"
#include "game/ui/ScrollList.h"
#include "tests/game/gameplay/RoundFixture.h"

using namespace eng;

namespace {

// Fixture that makes the debug scene the startup scene. The constructor only prepares the host
// stubs and the startup tag; the scene is built when a test calls start(), so whatever a test
// writes to the store before that call is what the rows are built from.
class DebugSceneTest : public RoundTest {
  protected:
    explicit DebugSceneTest(Size frame = {720, 1280}) : RoundTest(frame) {
        host.add(CrossPlat::kActivityClass, "isGoogle", "()Z", [] { return true; });
        // The stub does nothing itself, but it is the call that backupRequests() counts.
        host.add(CrossPlat::kActivityClass, "requestBackup", "()V", [] {});
        app.startupScene = SceneTags::kDebug;
    }
    // Null while any other scene is running, which the tests use as the sign that EXIT has left
    // the debug scene.
    DebugScene* debug() const {
        return dynamic_cast<DebugScene*>(Director::getInstance()->getRunningScene());
    }
    UserStore& store() const { return *UserStore::getInstance(); }
    // Finds a row's index by its key. The scene keeps settings and editBoxes in step, so the same
    // index serves both. A missing key fails the test and gives -1, which boxOf() turns into a
    // null box. The debug scene must be running, because debug() is used here without a check.
    int rowOf(const std::string& key) const {
        const auto& rows = debug()->settings;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << key;
        return -1;
    }
    EditBox* boxOf(const std::string& key) const {
        int i = rowOf(key);
        return i < 0 ? nullptr : debug()->editBoxes[static_cast<size_t>(i)].get();
    }
    static Vec2 centreOf(const Node* n) {
        Rect r = ui::worldBox(n);
        return {r.getMidX(), r.getMidY()};
    }
    // Focuses the row's box, types as a keyboard does and presses return.
    void typeInto(const std::string& key, const std::string& text) {
        EditBox* box = boxOf(key);
        ASSERT_NE(box, nullptr);
        box->openKeyboard();
        // Clearing first matters because insertText adds to what the box already holds. The text
        // then passes the box's own filter, which drops letters and stops at ten characters;
        // returnWithText() is the way round that filter.
        box->setText("");
        box->insertText(text);
        driver.key(KeyCode::ENTER);
    }
    // A fresh scene over an empty store.
    void restartEmpty() {
        // The keys are gathered first and deleted afterwards, so the store is not changed while
        // forEach is still walking it.
        std::vector<std::string> keys;
        store().forEach(
            [&](const std::string& key, const UserStore::AnyValue&) { keys.push_back(key); });
        for (const std::string& key : keys)
            store().deleteValueForKey(key);
        // Must follow the deletions, because the new scene reads the store when it builds its
        // rows. The step then lets the scene change take effect.
        SceneFlow::goToDebug();
        driver.step();
    }
    // A platform keyboard may hand the box any text at all.
    void returnWithText(const std::string& key, const std::string& text) {
        EditBox* box = boxOf(key);
        ASSERT_NE(box, nullptr);
        box->openKeyboard();
        // setText puts the text in as it is, so letters such as "big" reach the return handling,
        // whereas insertText would have dropped them.
        box->setText(text);
        driver.key(KeyCode::ENTER);
    }
    // Looks for a part of any line logged so far in the test, so a line from an earlier step
    // matches too.
    bool logged(const std::string& part) const {
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    size_t backupRequests() const {
        size_t n = 0;
        // Each comparison adds 0 or 1, which makes n the number of matching calls since the test
        // began.
        for (const auto& c : host.calls())
            n += c.name == "requestBackup";
        return n;
    }
};

TEST_F(DebugSceneTest, TheFlowOpensItWithARowAndABoxPerValueAndTheShipRegistryBuilt) {
    // The registry counts ships from 0 and the key counts from 1: "kSaveShip3" belongs to
    // shipUnlocked[2], and its value is made for that same index.
    store().setIntegerForKey("kSaveShip3", app.retrieveShipKey(2));
    store().setFloatForKey("RocketScale", 0.2f);
    // Set to non-zero values so that the zeros checked below prove that opening the scene clears
    // them.
    app.carriedScore = 40;
    app.carriedCoins = 5;
    start();
    DebugScene* s = debug();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTag(), SceneTags::kDebug);
    EXPECT_EQ(SceneFlow::runningScene(SceneTags::kDebug), s);

    ASSERT_EQ(app.ships.shipUnlocked.size(), 19u) << "the registry the title would have built";
    EXPECT_TRUE(app.ships.shipUnlocked[2]);
    EXPECT_FALSE(app.ships.shipUnlocked[0]);
    EXPECT_EQ(app.carriedScore, 0);
    EXPECT_EQ(app.carriedCoins, 0);

    // 35 rows are 14 that do not belong to a wave plus 3 default waves of 7 rows each.
    ASSERT_EQ(s->settings.size(), 35u);
    ASSERT_EQ(s->editBoxes.size(), 35u);
    for (size_t i = 0; i < s->settings.size(); ++i) {
        EditBox* box = s->editBoxes[i].get();
        // The tag is the row index. editBoxReturn() relies on it to find the row that a returned
        // box belongs to.
        EXPECT_EQ(box->getTag(), static_cast<int>(i));
        // A freshly built box shows its value as a placeholder, not as typed text, so even the
        // stored 0.2 below is read from the display label.
        EXPECT_TRUE(box->isShowingPlaceholder());
    }
    EXPECT_EQ(boxOf("RocketScale")->getDisplayLabel()->getString(), "0.200000");
    EXPECT_EQ(boxOf("W2ScoreBracket")->getDisplayLabel()->getString(), "100");
    EXPECT_EQ(s->titleLabel->getString(), "DEBUG MENU");
    EXPECT_EQ(s->exitLabel->getString(), "EXIT");
    EXPECT_EQ(s->resetLabel->getString(), "RESET VALUES");
}

// The box takes typed text as the desktop keyboard sends it: at most ten characters of a
// number, Backspace and return; what was returned is stored and flushed without a backup.
TEST_F(DebugSceneTest, TypedTextAndReturnAreStoredWithAPlainFlush) {
    start();
    EditBox* box = boxOf("RocketType");
    driver.tap(centreOf(box));
    ASSERT_TRUE(box->isEditing());
    // The letter is dropped and the digits stop at ten, leaving 1234567890. Eight deletions then
    // leave 12, and the added 5 makes 125.
    box->insertText("12a34567890123");
    EXPECT_EQ(box->getText(), "1234567890");
    for (int i = 0; i < 8; ++i)
        box->deleteBackward();
    box->insertText("5");
    driver.key(KeyCode::ENTER);
    EXPECT_FALSE(box->isEditing());
    // The fallback of -1 would come back if the key had not been written as an integer.
    EXPECT_EQ(store().getIntegerForKey("RocketType", -1), 125);
    EXPECT_TRUE(logged("Num is 125.00"));
    EXPECT_EQ(backupRequests(), 0u);
}

TEST_F(DebugSceneTest, LettersRestoreTheRowsDefaultAndMinus1403IsIgnored) {
    // Both values differ from their defaults of 0.15 and 100, so a restored default and an
    // untouched value can be told apart.
    store().setFloatForKey("RocketScale", 0.5f);
    store().setIntegerForKey("W1ScoreBracket", 300);
    start();
    returnWithText("RocketScale", "big");
    EXPECT_FLOAT_EQ(store().getFloatForKey("RocketScale", -1), 0.15f);
    EXPECT_EQ(boxOf("RocketScale")->getText(), "0.150000");

    typeInto("W1ScoreBracket", "-1403");
    EXPECT_EQ(store().getIntegerForKey("W1ScoreBracket", -1), 300);
    // Only a number equal to -1403 is ignored. -1403.5 is a real edit, and an integer row drops
    // its fraction, so -1403 itself ends up stored.
    typeInto("W1ScoreBracket", "-1403.5");
    EXPECT_EQ(store().getIntegerForKey("W1ScoreBracket", -1), -1403);
    EXPECT_EQ(boxOf("W1ScoreBracket")->getText(), "-1403");
}

// Changing the mode type or a wave count rebuilds the rows 0.1 s later; other rows do not.
TEST_F(DebugSceneTest, ModeTypeAndWaveCountRebuildTheRows) {
    struct Case {
        const char* setUpMode;  // typed into "ModeType" first, "" for none
        const char* key;
        const char* typed;
        size_t rows;
        const char* lastKey;
        bool rebuilt;
    };
    // The row count is 14 + 7 × waves: 5 waves give 49, 2 give 28, and 0 leave 14 with the wave
    // count itself as the last row. 500 is held to 20 waves, which gives 154. Typing -1403 stores
    // nothing, so the count stays at 3 waves and 35 rows, yet the rows are still rebuilt.
    const Case cases[] = {
        {"", "ModeType", "1", 35, "W3ChanceOfMineLightning", true},
        {"", "NoOfWaves", "5", 49, "W5ChanceOfMine", true},
        {"", "NoOfWaves", "0", 14, "NoOfWaves", true},
        {"", "NoOfWaves", "500", 154, "W20ChanceOfMine", true},
        {"", "NoOfWaves", "-1403", 35, "W3ChanceOfMine", true},
        {"1", "NoOfWavesLightning", "2", 28, "W2ChanceOfMineLightning", true},
        {"1", "ModeType", "0", 35, "W3ChanceOfMine", true},
        {"", "RocketBoostTime", "3", 35, "W3ChanceOfMine", false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.typed);
        // Each case starts from defaults; otherwise a mode or wave count stored by the case before
        // would change the expected rows.
        restartEmpty();
        if (*c.setUpMode) {
            typeInto("ModeType", c.setUpMode);
            // Waits out the rebuild, because a row such as "NoOfWavesLightning" does not exist
            // until the lightning rows are built.
            driver.advance(0.2f);
        }
        DebugScene* s = debug();
        // Held, so that a rebuilt box cannot take the old one's address.
        const eng::RefPtr<EditBox> before(boxOf(c.key));
        ASSERT_NE(before, nullptr);
        typeInto(c.key, c.typed);
        // The two advances sit on either side of the 0.1 s delay: after 0.05 s the old box must
        // still be there, and after 0.11 s in all the rebuild must have run.
        driver.advance(0.05f);
        EXPECT_EQ(s->editBoxes[static_cast<size_t>(rowOf(c.key))].get(), before.get())
            << "not yet rebuilt";
        driver.advance(0.06f);
        EXPECT_EQ(s->settings.size(), c.rows);
        EXPECT_EQ(s->editBoxes.size(), c.rows);
        EXPECT_EQ(s->rowList->rows().size(), c.rows);
        EXPECT_EQ(s->settings.back().key, c.lastKey);
        // boxOf() looks the key up again in the current rows, so a different address means that
        // the box was built anew.
        EXPECT_EQ(boxOf(c.key) != before.get(), c.rebuilt);
    }
}

TEST_F(DebugSceneTest, AHugeStoredWaveCountBuildsTwentyWaves) {
    store().setIntegerForKey("NoOfWaves", INT_MAX);
    start();
    // The stored count is held to 20 before any rows are made, giving 154. The log line checked
    // below still names the raw number.
    ASSERT_EQ(debug()->settings.size(), 14u + 20u * 7u);
    EXPECT_EQ(boxOf("NoOfWaves")->getDisplayLabel()->getString(), "20");
    EXPECT_TRUE(logged("NoOfWaves 2147483647 is outside 0..20"));
}

TEST_F(DebugSceneTest, ABoxWhoseTagNamesNoRowIsIgnored) {
    start();
    DebugScene* s = debug();
    EditBox* stranger = EditBox::create(Size(100, 30), "blank.png");
    stranger->setText("7");
    // With 35 rows the valid tags run from 0 to 34, so 35 is the first one past the end and the
    // extremes try both signs.
    const int tags[] = {-1, 35, 999, INT_MAX, INT_MIN, 3};  // 3: a row, but not this box's
    for (int tag : tags) {
        stranger->setTag(tag);
        s->editBoxReturn(stranger);
    }
    s->editBoxReturn(nullptr);
    EditBox* own = boxOf("CoinAsteroidDouble");
    // This box does belong to a row, but its tag no longer says so. Being in the list is not
    // enough for its text to be stored.
    own->setTag(1000);
    own->setText("8");
    s->editBoxReturn(own);
    // The store was empty at the start, so any key found here was written by one of the returns
    // above.
    store().forEach([](const std::string& key, const UserStore::AnyValue&) {
        ADD_FAILURE() << key << " was written";
    });
    EXPECT_TRUE(logged("an edit box with tag 999 is not one of the 35 rows; ignored"));
}

TEST_F(DebugSceneTest, ResetStoresEveryDefaultAndExitStartsARound) {
    store().setIntegerForKey("ModeType", 1);
    store().setIntegerForKey("NoOfWavesLightning", 1);
    store().setFloatForKey("RocketScale", 0.9f);
    store().setFloatForKey("W1AsteroidSpawnTimeLightning", 4);
    start();
    DebugScene* s = debug();
    // One lightning wave: 14 rows plus 7.
    ASSERT_EQ(s->settings.size(), 21u);
    auto reset = ui::ButtonSet::find(s, DebugScene::kResetTag);
    ASSERT_EQ(reset.button, s->resetArea);
    // Reset also sets the mode type back to 0, so the values are checked first under the lightning
    // keys and the classic rows follow with the rebuild.
    driver.tap(centreOf(s->resetArea));
    EXPECT_FLOAT_EQ(store().getFloatForKey("RocketScale", -1), 0.15f);
    EXPECT_FLOAT_EQ(store().getFloatForKey("W1AsteroidSpawnTimeLightning", -1), 1.5f);
    EXPECT_EQ(store().getIntegerForKey("NoOfWavesLightning", -1), 3);
    EXPECT_EQ(store().getIntegerForKey("ModeType", -1), 0);
    // Reset puts the default into the box as real text. A rebuilt box would show it as a
    // placeholder instead, so this check has to come before the advance below.
    EXPECT_EQ(boxOf("RocketScale")->getText(), "0.150000");
    EXPECT_EQ(backupRequests(), 0u);
    driver.advance(0.15f);
    EXPECT_EQ(s->settings.size(), 35u) << "the classic rows again";

    ASSERT_EQ(ui::ButtonSet::find(s, DebugScene::kExitTag).button, s->exitArea);
    driver.tap(centreOf(s->exitArea));
    driver.step();
    auto* round = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getTag(), SceneTags::kGame);
}

// EXIT and RESET VALUES took touches on their labels' rectangles (which reach far past the
// corners) rather than in the corner areas: x below 0.05 W or above 0.95 W, y below 0.05 H.
TEST_F(DebugSceneTest, ExitAndResetAnswerTheirCornersOnly) {
    struct Case {
        const char* name;
        float x, y;  // of W and H
        bool exits, resets;
    };
    // On a width of 720, 0.05 W is 36: the point at 0.045 W lies at 32.4, just inside the left
    // corner, and 0.955 W lies at 687.6, just inside the right one, which begins at 684. The label
    // points are low enough but too far in, and the last two are at the side but too high.
    const Case cases[] = {{"bottom-left corner", 0.01f, 0.01f, true, false},
                          {"inside the left corner's edge", 0.045f, 0.045f, true, false},
                          {"bottom-right corner", 0.99f, 0.01f, false, true},
                          {"inside the right corner's edge", 0.955f, 0.045f, false, true},
                          {"EXIT's label past the corner", 0.1f, 0.02f, false, false},
                          {"RESET's label past the corner", 0.7f, 0.02f, false, false},
                          {"above the left corner", 0.02f, 0.07f, false, false},
                          {"above the right corner", 0.98f, 0.07f, false, false}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.9 is not the default, so any other value after the tap shows that RESET ran.
        store().setFloatForKey("RocketScale", 0.9f);
        // A case that exits leaves a round running, and the next case needs the debug scene again.
        if (!debug()) {
            ASSERT_TRUE(SceneFlow::goToDebug());
        }
        driver.step(2);
        ASSERT_NE(debug(), nullptr);
        const Size win = Director::getInstance()->getVisibleSize();
        driver.tap({c.x * win.width, c.y * win.height});
        // Leaves time for a scene change to finish before the running scene is examined.
        driver.advance(0.2f);
        const bool left = debug() == nullptr;
        EXPECT_EQ(left, c.exits);
        // Comparing floats exactly is fine here, because an untouched value comes back just as it
        // was stored.
        EXPECT_EQ(store().getFloatForKey("RocketScale", -1) != 0.9f, c.resets);
        if (left) {
            auto* round = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
            EXPECT_NE(round, nullptr);
        }
    }
}

// Typing that ends on a touch elsewhere counts as returned; the scene's end drops it.
TEST_F(DebugSceneTest, LeavingATypedBoxStoresItsValue) {
    start();
    EditBox* first = boxOf("TuteOn");
    EditBox* second = boxOf("RocketType");
    driver.tap(centreOf(first));
    first->insertText("0");
    // This one tap does two things: it ends the first box's editing, which stores its text, and it
    // moves the focus to the second box.
    driver.tap(centreOf(second));
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(store().getIntegerForKey("TuteOn", -1), 0);
    driver.tap(centreOf(debug()->titleLabel));
    EXPECT_FALSE(second->isEditing());
    // An untouched box has to be told apart from a returned empty one, since returning empty text
    // stores the row's default and would create the key.
    EXPECT_FALSE(store().hasKey("RocketType")) << "nothing was typed into it";

    second->openKeyboard();
    second->insertText("4");
    // The box is still being edited when its scene goes away, so the typed 4 must not reach the
    // store.
    SceneFlow::goToGame();
    driver.step();
    EXPECT_FALSE(store().hasKey("RocketType"));
}

// The list is longer than every screen: a drag moves it, and it stops with its last row
// above the corner labels.
TEST_F(DebugSceneTest, TheListScrollsByDragBetweenItsEnds) {
    start();
    DebugScene* s = debug();
    ui::ScrollList* list = s->rowList;
    ASSERT_GT(list->maxScroll(), 0);
    const float H = s->visibleSize.height;
    // The drag starts on a box on purpose: the list has to take over the touch once it moves, and
    // the box must not open its keyboard.
    EditBox* grabbed = boxOf("RocketScale");
    const Vec2 from = centreOf(grabbed);
    driver.drag(from, from + Vec2(0, 0.3f * H));
    driver.step();
    // Dragging upwards raises the scroll value, one for one with the finger's travel.
    EXPECT_NEAR(list->scroll(), 0.3f * H, 1);
    EXPECT_FALSE(grabbed->isEditing()) << "a drag that starts on a box does not focus it";
    // Each drag covers 0.85 H, so three ask for 2.55 H on top of the first 0.3 H. That runs into
    // the end of the list, where the scroll must equal the maximum and not overshoot it.
    driver.drag({360, 0.1f * H}, {360, 0.95f * H});
    driver.drag({360, 0.1f * H}, {360, 0.95f * H});
    driver.drag({360, 0.1f * H}, {360, 0.95f * H});
    driver.step();
    EXPECT_FLOAT_EQ(list->scroll(), list->maxScroll());
    Node* last = list->rows().back();
    EXPECT_TRUE(last->isVisible());
    EXPECT_GE(ui::worldBox(last).getMinY(), ui::worldBox(s->exitLabel).getMaxY());
    EditBox* lastBox = s->editBoxes.back().get();
    // The tap shows that the touch area moved along with the row, not only its picture.
    driver.tap(centreOf(lastBox));
    EXPECT_TRUE(lastBox->isEditing()) << "a box scrolled into view takes the focus";
}

// Random touches, drags, typing, keys, lifecycle events and host callbacks at any moment:
// never a crash, the rows and boxes always match, the list never leaves its ends.
TEST_F(DebugSceneTest, RandomInputKeepsTheSceneConsistent) {
    start();
    // The fixed seed gives the same run of inputs each time, so a failure can be repeated.
    Random r(1403);
    const Size win = Director::getInstance()->getWinSize();
    const char* typed[] = {"1", "0", "25", "-1403", "x", "", "3.5", "-", "99999", "7"};
    int returns = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // Fetched anew in each frame, since an input in the frame before may have replaced the
        // scene.
        DebugScene* s = debug();
        if (!s) {  // "EXIT" started a round: come back
            SceneFlow::goToDebug();
            driver.step();
            continue;
        }
        // The rules are checked before the next input, so a failure points at the input of the
        // frame before. 154 rows is the most that 20 waves can give.
        ASSERT_EQ(s->settings.size(), s->editBoxes.size());
        ASSERT_LE(s->settings.size(), 14u + 20u * 7u);
        ASSERT_GE(s->rowList->scroll(), 0);
        ASSERT_LE(s->rowList->scroll(), s->rowList->maxScroll());
        // One roll picks the frame's input: 10 in 100 touch down, 12 move, 8 lift, 10 type and
        // return, five single numbers give the rarer events, and the rest only step the frame.
        const int roll = r.nextInt(0, 99);
        // Points may lie up to 50 units off the screen, but never below 0.08 H. That keeps chance
        // touches out of the corner areas, which end at 0.05 H, so EXIT and RESET are tapped only
        // by the branch meant for them.
        Vec2 p(static_cast<float>(r.nextReal(-50, win.width + 50)),
               static_cast<float>(r.nextReal(0.08 * win.height, win.height + 50)));
        // Down, move and up choose their finger independently, so moves and lifts without a touch,
        // and repeated touches, occur as well.
        const int finger = r.nextInt(0, 1);
        if (roll < 10) {
            driver.touchDown(p, finger);
        } else if (roll < 22) {
            driver.touchMove(p, finger);
        } else if (roll < 30) {
            driver.touchUp(p, finger);
        } else if (roll < 40) {
            const size_t row = static_cast<size_t>(r.nextInt(0, 13));  // the rows that shape
            // The first 14 rows include the mode type at 9 and the wave count at 13, so many of
            // these returns start a rebuild. The minimum keeps the index inside the list.
            EditBox* box = s->editBoxes[std::min(row, s->editBoxes.size() - 1)].get();
            box->openKeyboard();
            box->setText(typed[r.nextInt(0, 9)]);
            driver.key(KeyCode::ENTER);
            ++returns;
        } else if (roll == 40) {
            // Nothing may have the focus at this moment, hence the null check.
            if (EditBox* focused = EditBox::getFocused()) focused->deleteBackward();
        } else if (roll == 41 && r.nextInt(0, 19) == 0) {
            driver.tap(centreOf(r.nextInt(0, 1) ? s->resetArea : s->exitArea));
        } else if (roll == 42) {
            driver.key(r.nextInt(0, 1) ? KeyCode::BACK : KeyCode::MENU);
        } else if (roll == 43 && r.nextInt(0, 9) == 0) {
            driver.enterBackground();
            driver.enterForeground();
        } else if (roll == 44) {
            HostCallbacks::rewardCoins(r.nextInt(0, 50));
            HostCallbacks::videoFailed();
            HostCallbacks::addHourglass();
            HostCallbacks::removeHourglass();
        }
        driver.step();
    }
    // About a tenth of 2400 frames should type, some 240 returns. The bound makes sure that the
    // run did real work and was not spent mostly outside the scene.
    EXPECT_GT(returns, 100);
}

struct ScreenSize {
    const char* name;
    Size frame;
};

class DebugSceneFitTest : public DebugSceneTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The frame has to reach the base constructor. GetParam() can be used this early because
    // GoogleTest sets the parameter before it creates the fixture.
    DebugSceneFitTest() : DebugSceneTest(GetParam().frame) {}
};

// Every row stays readable and whole on every screen the game supports: its title, its
// (wrapped) description and its box lie on the screen, the box clears the title, and no row
// runs into the next.
TEST_P(DebugSceneFitTest, RowsAreWholeAndReadable) {
    store().setIntegerForKey("ModeType", 1);  // the longest titles
    start();
    DebugScene* s = debug();
    const float W = s->visibleSize.width;
    // Tolerance for rounding in the layout, in the units of worldBox.
    constexpr float kSlack = 0.5f;
    ui::ScrollList* list = s->rowList;
    EXPECT_GT(list->maxScroll(), 0) << "35 rows are longer than the screen";
    // Moves on by half a screen, so neighbouring positions overlap and a row cut off at one can be
    // seen whole at the next. The exit test stands at the bottom of the loop so that the position
    // at or past the end is checked too.
    for (float offset = 0;; offset += s->visibleSize.height / 2) {
        list->scrollTo(offset);
        for (Node* row : list->rows()) {
            if (!row->isVisible()) continue;
            SCOPED_TRACE(GetParam().name);
            // The lines below depend on this order of children: title, description, box. The casts
            // to Label would be wrong if it changed.
            ASSERT_EQ(row->getChildrenCount(), 3u);
            const Node* title = row->getChildren()[0];
            const Node* desc = row->getChildren()[1];
            const Node* box = row->getChildren()[2];
            for (const Node* n : {title, desc, box}) {
                Rect r = ui::worldBox(n);
                EXPECT_GE(r.getMinX(), -kSlack);
                EXPECT_LE(r.getMaxX(), W + kSlack) << static_cast<const Label*>(title)->getString();
            }
            EXPECT_GE(ui::worldBox(box).getMinX(), ui::worldBox(title).getMaxX());
            EXPECT_GE(ui::worldBox(title).size.height, 12.5f);
            const auto* d = static_cast<const Label*>(desc);
            // Dividing by the number of lines gives the height of a single line, so a long wrapped
            // text cannot pass merely by being tall: 30 units over 3 lines is 10 and fails.
            EXPECT_GE(ui::worldBox(desc).size.height / static_cast<float>(d->getStringNumLines()),
                      10.5f);
            // The description sits under the title, inside its own row.
            EXPECT_LE(ui::worldBox(desc).getMaxY(), ui::worldBox(title).getMinY() + kSlack);
            EXPECT_GE(ui::worldBox(desc).getMinY(), ui::worldBox(row).getMinY() - kSlack)
                << d->getString();
        }
        if (offset >= list->maxScroll()) break;
    }
    const Rect exit = ui::worldBox(s->exitLabel), reset = ui::worldBox(s->resetLabel);
    // The two labels share the bottom of the screen, so on the narrowest one they must neither
    // touch nor run off the sides.
    EXPECT_LT(exit.getMaxX(), reset.getMinX());
    EXPECT_GE(exit.getMinX(), 0);
    EXPECT_LE(reset.getMaxX(), W);
}

// The last argument turns each screen's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits or underscores, so a new entry must not have a space in its
// name.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DebugSceneFitTest,
    ::testing::Values(ScreenSize{"LargePhone", {1080, 1920}}, ScreenSize{"HdPhone", {720, 1280}},
                      ScreenSize{"TallPhone", {1125, 2436}}, ScreenSize{"TabletHd", {1536, 2048}},
                      ScreenSize{"Tablet", {768, 1024}}, ScreenSize{"WidePhone", {480, 800}},
                      ScreenSize{"SmallPhone", {320, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
