// Random input against real rounds, their round-end screens and the title they quit to:
// touches anywhere (off screen too), several fingers, key spam, lifecycle events, videos asked
// for and host callbacks at any moment. Never a crash, never a second round end for a round,
// never a score change after a round ended, never a round counted twice.
#include <map>

#include "RoundFixture.h"
#include "game/app/HostCallbacks.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"

using namespace eng;

namespace {
class SoakTest : public RoundTest, public ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(SoakTest, RandomInputKeepsEveryRoundConsistent) {
    const int mode = GetParam();
    start(mode);
    Random r(100 + static_cast<uint64_t>(mode));
    const Size win = Director::getInstance()->getWinSize();
    std::map<const GameScene*, int> scoreAtEnd;
    std::map<const GameScene*, size_t> reportsBefore;
    std::map<const GameScene*, int> roundsBefore;
    auto rounds = [&] { return app.store->getIntegerForKey(SaveKeys::kRoundsAll, 0); };
    auto reports = [&] {
        size_t n = 0;
        for (const auto& c : host.calls())
            n += c.name == "reportScore";
        return n;
    };
    std::vector<RefPtr<GameScene>> seen;  // kept alive so their fields can be read later
    int roundsEnded = 0;
    int titleFrames = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        ASSERT_NE(SceneFlow::runningScene(), nullptr);
        GameScene* s = scene();
        if (!s) {
            if (SceneFlow::runningScene(SceneTags::kTitle)) {
                // Quit to the title: press its buttons at random until a round starts again.
                ++titleFrames;
                if (r.nextInt(0, 9) == 0) {
                    std::vector<Node*> shown;
                    ui::ButtonSet::forEachButtonSet(SceneFlow::runningScene(),
                                                    [&](ui::ButtonSet& set) {
                                                        for (const auto& b : set.buttons())
                                                            if (ui::isShown(b.get()))
                                                                shown.push_back(b.get());
                                                    });
                    if (!shown.empty()) {
                        Rect box = ui::worldBox(shown[static_cast<size_t>(
                            r.nextInt(0, static_cast<int>(shown.size()) - 1))]);
                        driver.touchDown({box.getMidX(), box.getMidY()}, 3);
                        driver.touchUp({box.getMidX(), box.getMidY()}, 3);
                    }
                }
            } else {
                // Random taps left the round (the capsule machine's button): back to a round.
                SceneFlow::goToGame();
                driver.step(1);
                s = scene();
                ASSERT_NE(s, nullptr);
            }
        }
        if (s && reportsBefore.count(s) == 0) {
            reportsBefore[s] = reports();
            roundsBefore[s] = rounds();
            seen.emplace_back(s);
        }
        int roll = r.nextInt(0, 99);
        Vec2 p(static_cast<float>(r.nextReal(-100, win.width + 100)),
               static_cast<float>(r.nextReal(-100, win.height + 100)));
        int finger = r.nextInt(0, 2);
        if (roll < 12) {
            driver.touchDown(p, finger);
        } else if (roll < 24) {
            driver.touchMove(p, finger);
        } else if (roll < 34) {
            driver.touchUp(p, finger);
        } else if (roll == 34 && r.nextInt(0, 4) == 0) {
            driver.key(r.nextInt(0, 1) ? KeyCode::BACK : KeyCode::MENU);
        } else if (roll == 35 && s && s->pauseScreen.paused) {
            driver.key(KeyCode::MENU);  // the player comes back to the round
        } else if (roll == 36 && r.nextInt(0, 9) == 0) {
            driver.enterBackground();
            driver.enterForeground();
        } else if (roll == 37) {
            switch (r.nextInt(0, 2)) {
                case 0:
                    HostCallbacks::rewardCoins(r.nextInt(-5, 300));
                    break;
                case 1:
                    HostCallbacks::rewardExtraLife();
                    break;
                default:
                    HostCallbacks::rewardGift();
                    break;
            }
        } else if (roll == 40 && r.nextInt(0, 5) == 0 && !app.hasHourglass()) {
            // The game asks for a video, one at a time as the hourglass allows; the host answers
            // later with a reward or a failure (rolls 37 and 41).
            switch (r.nextInt(0, 2)) {
                case 0:
                    CrossPlat::showRVCoins();
                    break;
                case 1:
                    CrossPlat::showRVExtraLife();
                    break;
                default:
                    CrossPlat::showRVGift();
                    break;
            }
        } else if (roll == 38) {
            HostCallbacks::videoFailed();
            HostCallbacks::addHourglass();
            HostCallbacks::removeHourglass();
        } else if (roll == 41) {
            HostCallbacks::videoFailed();
            HostCallbacks::removeHourglass();
        } else if (roll == 42 && s && s->round.phase == 1 && roundsEnded > 0 && titleFrames == 0) {
            // Once a round has ended, the player gives up the next one: pause, then the back
            // key quits to the title.
            driver.key(KeyCode::BACK);
            driver.key(KeyCode::BACK);
        } else if (roll == 39 && s && s->round.phase == 1 && !s->pauseScreen.paused) {
            // A well-aimed tap now and then keeps rounds going long enough to reach later brackets.
            driver.tap(s->lanes.homePosition[static_cast<size_t>(r.nextInt(0, 2))]);
        }
        driver.step();
        if (!s) continue;
        if (s->round.roundOver && scoreAtEnd.count(s) == 0) {
            scoreAtEnd[s] = s->round.score;
            ++roundsEnded;
        }
        if (scoreAtEnd.count(s)) {
            ASSERT_EQ(s->round.score, scoreAtEnd[s]) << "score changed after the round ended";
            ASSERT_LE(reports() - reportsBefore[s], 1u) << "a second round end";
        }
        if (reportsBefore.count(s)) {
            ASSERT_LE(rounds() - roundsBefore[s], 1) << "a round counted twice";
        }
    }
    EXPECT_GT(roundsEnded, 0);
    int screens = 0;
    for (const auto& s : seen)
        screens += s->round.phase == 3;
    EXPECT_GT(screens, 0) << "no round reached its game-over screen";
}

std::string modeName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"classic", "meteor", "seasonal"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakTest, ::testing::Values(0, 1, 2), modeName);
