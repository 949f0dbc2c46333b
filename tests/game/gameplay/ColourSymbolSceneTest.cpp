// Marks on a real round: every rocket and falling target shows its colour's mark when the
// player has marks on, a mix shows both marks, and nothing shows when they are off.
#include "RoundFixture.h"

#include "game/app/SaveKeys.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/gameplay/ColourSymbols.h"

using namespace eng;

namespace {

class MarkedRound : public RoundTest {
  protected:
    // The first call launches into a round; later ones start the next round, which reads
    // the switch afresh.
    void startWithMarks(bool on, int mode = 0) {
        UserStore::getInstance()->setBoolForKey(SaveKeys::kColourSymbols, on);
        if (launched) {
            newRound(mode);
        } else {
            start(mode);
            launched = true;
        }
        playUntilGameplay();
        quietSpawns();
    }
    bool launched = false;
    // Every rocket and target of the scene shows the mark of its tag (or none when off).
    void expectMarksFollowTags(bool on, const std::string& when) {
        GameScene* s = scene();
        for (SkeletonAnimation* r : s->lanes.bottomRockets)
            EXPECT_EQ(shownColourSymbol(*r), colourSymbol(r->getTag(), on)) << when;
        for (HSRocket* r : s->lanes.flyingRockets)
            EXPECT_EQ(shownColourSymbol(*r), colourSymbol(r->getTag(), on)) << when;
        for (HSAsteroid* a : s->lanes.asteroids)
            EXPECT_EQ(shownColourSymbol(*a), colourSymbol(a->getTag(), on)) << when;
    }
    void dragOnto(int from, int to, bool release) {
        Vec2 a = rocketHome(from), b = panelCentre(to);
        driver.touchDown(a);
        for (int i = 1; i <= 10; ++i) {
            driver.step();
            driver.touchMove(a + (b - a) * (static_cast<float>(i) / 10));
        }
        if (release) driver.touchUp(b);
    }
};

}  // namespace

TEST_F(MarkedRound, AHeldMixShowsBothMarksAndEveryRocketGoesHomeWithItsOwn) {
    startWithMarks(true);
    GameScene* s = scene();
    expectMarksFollowTags(true, "at the start");
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            if (from == to) continue;
            const std::string when = std::to_string(from) + " onto " + std::to_string(to);
            int mix = mixGameColours(s->lanes.laneColour[static_cast<size_t>(from)],
                                     s->lanes.laneColour[static_cast<size_t>(to)]);
            dragOnto(from, to, false);
            EXPECT_EQ(shownColourSymbol(*s->lanes.bottomRocket[static_cast<size_t>(from)]),
                      colourSymbol(mix))
                << when;
            EXPECT_EQ(shownColourSymbol(*s->lanes.bottomRocket[static_cast<size_t>(to)]),
                      colourSymbol(mix))
                << when;
            driver.touchUp(panelCentre(to));
            ASSERT_FALSE(s->lanes.flyingRockets.empty()) << when;
            EXPECT_EQ(shownColourSymbol(*s->lanes.flyingRockets.back()), colourSymbol(mix)) << when;
            expectMarksFollowTags(true, "after " + when);
            driver.advance(0.2f);
            expectMarksFollowTags(true, "flying after " + when);
        }
    }
}

TEST_F(MarkedRound, EveryKindOfTargetCarriesItsMarkWithoutChangingItsSize) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "marks on" : "marks off");
        startWithMarks(on);
        GameScene* s = scene();
        struct Kind {
            bool multi, same, mine;
            int pendingCoins;
        };
        for (const Kind& k : {Kind{false, false, false, 0}, Kind{true, false, false, 0},
                              Kind{false, true, false, 0}, Kind{false, false, true, 0},
                              Kind{false, false, false, 1}}) {
            s->lanes.pendingCoinAsteroids = k.pendingCoins;
            for (int lane = 1; lane <= 3; ++lane) {
                HSAsteroid* a = s->spawnRandomAsteroid(lane, k.multi, k.same, k.mine);
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(shownColourSymbol(*a), colourSymbol(a->getTag(), on)) << a->kind;
                // The mark sits inside the target, so measuring (and so every size and the
                // hit box) is what it is without it.
                Rect with = a->getSkeletonBounds();
                showColourSymbol(*a, !on);
                Rect without = a->getSkeletonBounds();
                showColourSymbol(*a, on);
                EXPECT_TRUE(with == without) << a->kind;
            }
        }
        s->lanes.pendingCoinAsteroids = 0;
        // A tap-launched rocket in every lane.
        for (int i = 0; i < 3; ++i)
            driver.tap(rocketHome(i));
        ASSERT_EQ(s->lanes.flyingRockets.size(), 3u);
        expectMarksFollowTags(on, "with every kind out");
        driver.advance(1.0f);
        expectMarksFollowTags(on, "a second later");
    }
}
