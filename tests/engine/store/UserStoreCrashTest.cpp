// Crash consistency: a writer process is killed at random moments while it flushes numbered
// states; every reopen must find exactly one complete state, no older than the last flush the
// writer saw succeed, and an intact file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "StoreTestSupport.h"
#include "engine/store/UserStore.h"

using eng::UserStore;
using storetest::rawQuery;
using storetest::ScratchDir;

namespace {

constexpr int kIntKeys = 12;

// Every key of state n, so a mix of two states is detectable. Odd states also delete a key.
std::string textFor(int n) {
    return std::string(static_cast<size_t>(n % 300) + 1, 'a' + n % 26);
}

void writeState(UserStore& s, int n) {
    s.setIntegerForKey("state", n);
    for (int k = 0; k < kIntKeys; ++k)
        s.setIntegerForKey("i" + std::to_string(k), n * 100 + k);
    s.setStringForKey("text", textFor(n));
    s.setFloatForKey("half", static_cast<float>(n) * 0.5f);
    s.setDoubleForKey("third", n / 3.0);
    s.setBoolForKey("even", n % 2 == 0);
    if (n % 2 == 0)
        s.setIntegerForKey("evenOnly", n);
    else
        s.deleteValueForKey("evenOnly");
}

void expectState(const UserStore& s, int n) {
    if (n == 0) {  // killed before its first flush
        EXPECT_FALSE(s.hasKey("state"));
        EXPECT_FALSE(s.hasKey("text"));
        return;
    }
    ASSERT_EQ(s.getIntegerForKey("state", -1), n);
    for (int k = 0; k < kIntKeys; ++k)
        EXPECT_EQ(s.getIntegerForKey("i" + std::to_string(k), -1), n * 100 + k) << k;
    EXPECT_EQ(s.getStringForKey("text"), textFor(n));
    EXPECT_EQ(s.getFloatForKey("half"), static_cast<float>(n) * 0.5f);
    EXPECT_EQ(s.getDoubleForKey("third"), n / 3.0);
    EXPECT_EQ(s.getBoolForKey("even", n % 2 != 0), n % 2 == 0);
    EXPECT_EQ(s.hasKey("evenOnly"), n % 2 == 0);
    if (n % 2 == 0) {
        EXPECT_EQ(s.getIntegerForKey("evenOnly"), n);
    }
}

// Child process: continue from the stored state and flush ever newer states, reporting each
// completed flush through the pipe, until killed.
[[noreturn]] void runWriter(const std::string& path, int reportFd) {
    auto store = UserStore::create(path);
    int n = store->getIntegerForKey("state", 0);
    for (;;) {
        writeState(*store, ++n);
        if (!store->flush()) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(StoreCrash, KilledWriterLeavesTheLastFlushedState) {
    ScratchDir dir;
    const std::string path = dir.file("store.sqlite");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int previous = 0;
    int reachedStates = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds kill at any moment from the start (opening included); even rounds wait
        // for a first flush, so that every other round is sure to have written something
        // however slow the machine.
        std::optional<int> killed =
            storetest::runUntilKilled([&](int fd) { runWriter(path, fd); }, round % 2 == 0,
                                      static_cast<useconds_t>(delayUs(rng)));
        ASSERT_TRUE(killed);
        const int reported = *killed;

        ASSERT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
        storetest::LogCapture logs;
        auto store = UserStore::create(path);
        ASSERT_TRUE(logs.lines.empty()) << logs.lines[0];
        int state = store->getIntegerForKey("state", 0);
        // Reported flushes are on disk; the one in flight may or may not have committed.
        int floor = reported >= 0 ? reported : previous;
        EXPECT_GE(state, floor);
        EXPECT_LE(state, floor + 1);
        expectState(*store, state);
        if (state > previous) ++reachedStates;
        previous = state;
    }
    RecordProperty("finalState", previous);
    // At least the rounds that waited for a flush moved the state on.
    EXPECT_GE(reachedStates, 20);
}

}  // namespace
