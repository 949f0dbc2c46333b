// The back key on every layer of the round, from a real round: what each one does with it and
// what is left on top afterwards.
#include <functional>
#include <string>

#include "engine/scene/Director.h"
#include "tests/game/roundend/PopupFixture.h"

using namespace eng;

namespace {

class BackKeyTest : public PopupTest {
  protected:
    // The open layers bottom first, or where the round went when the scene was lef
    std::string onTop() const {
        GameScene* s = scene();
        if (!s) return "left the round";
        std::string out;
        for (const std::string& name : s->openLayers())
            out += (out.empty() ? "" : ",") + name;
        return out;
    }
};

TEST_F(BackKeyTest, EachLayerAnswersTheBackKeyAndLeavesWhatIsBelowItOnTop) {
    using Setup = std::function<void()>;
    struct Case {
        const char* layer;
        Setup setUp;
        const char* before;
        const char* after;
    } cases[] = {
        {"round, playing", [] {}, "round", "round,pause"},
        {"pause panel",
         [this] {
             scene()->pauseGame();
             driver.step();
         },
         "round,pause", "left the round"},
        {"extra-life offer",
         [this] {
             loseRound(400);
             driver.advance(0.5f);
         },
         "round,extraLife", "round,gameOver"},
        {"game-over screen, still coming in",
         [this] {
             loseRound(100);
             driver.advance(1.2f);
         },
         "round,gameOver", "round,gameOver"},
        {"game-over screen", [this] { reachGameOver(); }, "round,gameOver", "left the round"},
        {"gift claimed",
         [this] {
             reachGameOverWithGift(false);
             claimTheGift();
         },
         "round,gameOver,giftClaimedPopup", "round,gameOver,doubleOfferPopup"},
        {"double offer", [this] { openPopup(Kind::DoubleOffer); },
         "round,gameOver,doubleOfferPopup", "round,gameOver"},
        // The question follows the first gift ever, inside the guided flow, which holds the key.
        {"alerts question", [this] { openPopup(Kind::Alerts); }, "round,gameOver,alertsPopup",
         "round,gameOver,alertsPopup"},
        // These two have no back action of their own: the screen below quits.
        {"gift doubled", [this] { openPopup(Kind::GiftDoubled); },
         "round,gameOver,giftDoubledPopup", "left the round"},
        {"coins earned", [this] { openPopup(Kind::CoinsEarned); },
         "round,gameOver,coinsEarnedPopup", "left the round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        start();
        resetSave();
        giftJustClaimed();
        c.setUp();
        ASSERT_EQ(onTop(), c.before);
        driver.key(KeyCode::BACK);
        driver.advance(0.6f);
        EXPECT_EQ(onTop(), c.after);
    }
}

}  // namespace
