// The game's own saves under kill -9: a child process claims free gifts and earns coins, one
// after the other, on a real store file, and is killed at a random moment. After every kill
// the store must hold each operation completely or not at all, the wallet pair must be valid,
// and no coin reported as earned may be missing.
//
// HS_SAVE_KILL_TRIALS sets the number of kills (a few dozen by default; 1000 for a long run).
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "AppFixture.h"
#include "engine/base/Log.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "tests/engine/store/StoreTestSupport.h"

using namespace GameConfig;

namespace {

constexpr int kEarning = 7;  // coins per earning step; prime to the gift amounts
constexpr int kLadder[] = {180, 360, 1800, 3600, 7200, 14400, 28800};

int giftCoins(int claims) {
    return claims == 0 ? 0 : kFirstGiftCoins + (claims - 1) * kLaterGiftCoins;
}

// Progress as one number: the child alternates claim, earn, claim, earn...
struct Progress {
    int claims = 0, earnings = 0;
    int steps() const { return claims + earnings; }
};

int coinTotal(const eng::UserStore& store) {
    return store.getIntegerForKey(SaveKeys::kCoinsSecond, 0) / kCoinFactorB;
}

Progress readProgress(const eng::UserStore& store) {
    Progress p;
    p.claims = store.getIntegerForKey(SaveKeys::kGiftClaims, 0);
    p.earnings = (coinTotal(store) - giftCoins(p.claims)) / kEarning;
    return p;
}

// What a restarted game finds: every invariant of the two saves.
Progress checkStore(const std::string& path) {
    auto store = eng::UserStore::create(path);
    int first = store->getIntegerForKey(SaveKeys::kCoinsFirst, 0);
    int second = store->getIntegerForKey(SaveKeys::kCoinsSecond, 0);
    EXPECT_EQ(second / kCoinFactorK, first) << "wallet pair broken";
    EXPECT_EQ(second % kCoinFactorB, 0);
    Progress p = readProgress(*store);
    std::string last = store->getStringForKey(SaveKeys::kGiftLastClaim, "n");
    int wait = store->getIntegerForKey(SaveKeys::kGiftWait, -1);
    if (p.claims == 0) {
        EXPECT_EQ(last, "n");
        EXPECT_EQ(wait, -1);
    } else {
        EXPECT_NE(last, "n") << "claim " << p.claims << " without its time";
        int rung = std::min(p.claims, static_cast<int>(std::size(kLadder))) - 1;
        EXPECT_EQ(wait, kLadder[rung] * kGiftWaitFactor) << "claim " << p.claims;
    }
    int earned = coinTotal(*store) - giftCoins(p.claims);
    EXPECT_GE(earned, 0) << "claim " << p.claims << " not paid";
    EXPECT_EQ(earned % kEarning, 0) << "a gift paid twice or in part";
    // Claim, earn, claim, earn: after c claims the child has earned c - 1 or c times.
    EXPECT_TRUE(p.earnings == p.claims || p.earnings + 1 == p.claims)
        << p.claims << " claims, " << p.earnings << " earnings";
    return p;
}

class SaveKillTest : public AppTest {};

TEST_F(SaveKillTest, EverySaveHappensWholeOrNotAtAll) {
    launch();
    storetest::ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    const char* env = std::getenv("HS_SAVE_KILL_TRIALS");
    const int trials = env && std::atoi(env) > 0 ? std::atoi(env) : 40;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);

    Progress previous;
    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Even trials wait for one finished save so the run is sure to move on; odd ones may
        // kill at any moment, the opening of the store included.
        std::optional<int> killed = storetest::runUntilKilled(
            [&](int fd) {
                eng::setLogSink([](const std::string&) {});
                app.store = eng::UserStore::openShared(path);
                for (;;) {
                    Progress p = readProgress(*app.store);
                    if (p.earnings < p.claims) {
                        if (app.addToCoins(kEarning) != kEarning) _exit(3);
                    } else {
                        app.claimFreeGift();
                    }
                    int steps = readProgress(*app.store).steps();
                    if (write(fd, &steps, sizeof steps) != sizeof steps) _exit(4);
                }
            },
            trial % 2 == 0, static_cast<useconds_t>(delayUs(rng)));
        ASSERT_TRUE(killed);
        const int reported = *killed;

        Progress now = checkStore(path);
        // Reported saves are on disk; the one in flight may or may not have landed.
        int floor = reported >= 0 ? reported : previous.steps();
        EXPECT_GE(now.steps(), floor) << "a finished save was lost";
        EXPECT_LE(now.steps(), floor + 1);
        previous = now;
    }
    RecordProperty("claims", previous.claims);
    EXPECT_GE(previous.steps(), trials / 2);
}

}  // namespace
