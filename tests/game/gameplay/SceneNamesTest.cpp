// Round calls the rest of the game knows by name: a digit of the score as text, and the pause
// panel's touch check, which presses whichever panel button a point lands on.
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

using namespace eng;

TEST(GameSceneDigits, EachIndexIsOneDecimalDigitCountedFromTheUnits) {
    struct Case {
        int value, index;
        const char* digit;
    };
    const Case cases[] = {{12345, 0, "5"}, {12345, 4, "1"}, {12345, 5, "0"},
                          {7, 0, "7"},     {0, 3, "0"},     {1000, 3, "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameScene::getStringForIntIndex(c.value, c.index), c.digit)
            << c.value << " at " << c.index;
}

TEST_F(RoundTest, ThePauseCheckPressesTheButtonUnderThePoint) {
    enum class Then { StaysPaused, Resumes, LeavesTheRound };
    struct Case {
        const char* what;
        Node* (*button)(GameScene&);  // null: a point on the panel off every button
        Then then;
    };
    const Case cases[] = {
        {"off the buttons", nullptr, Then::StaysPaused},
        {"resume", [](GameScene& s) -> Node* { return s.pauseScreen.resumeButton; }, Then::Resumes},
        {"restart", [](GameScene& s) -> Node* { return s.pauseScreen.restartButton; },
         Then::LeavesTheRound},
        {"quit", [](GameScene& s) -> Node* { return s.pauseScreen.quitButton; },
         Then::LeavesTheRound},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newRound(0);
        playUntilGameplay();
        GameScene* s = scene();
        driver.tap({ui::worldBox(s->hud.pauseButton).getMidX(),
                    ui::worldBox(s->hud.pauseButton).getMidY()});
        ASSERT_TRUE(s->pauseScreen.paused);
        Vec2 at = {5, 5};
        if (c.button) {
            Rect box = ui::worldBox(c.button(*s));
            at = {box.getMidX(), box.getMidY()};
        }
        s->pauseTouchCheck(at);
        driver.advance(0.25f);
        if (c.then == Then::LeavesTheRound) {
            EXPECT_NE(scene(), s);
            continue;
        }
        ASSERT_EQ(scene(), s);
        EXPECT_EQ(s->pauseScreen.paused, c.then == Then::StaysPaused);
    }
}
