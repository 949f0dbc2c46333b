// Marks end to end: the built-in player plays a round of each mode with marks on, and every
// rocket and target in every dump lists the mark of its colour; the switch outlives the app.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/UserStore.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/ColourSymbols.h"
#include "game/gameplay/GameColours.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

struct MarksSeen {
    std::set<std::string> targets, flying, bottom;
    int wrong = 0;
};

int colourOfSkin(const desktop::DumpedNode& n) {
    auto it = n.fields.find("skin");
    const std::string* skin =
        it == n.fields.end() ? nullptr : std::get_if<std::string>(&it->second);
    for (int c = 0; skin && c < 6; ++c)
        if (*skin == getColourStringForInt(c, false)) return c;
    return -1;
}

// Walks a dump: every node that can carry a mark must list the one its colour asks for. A
// target's or launched rocket's colour is its tag; a bottom rocket previews a mix in its
// skin while its tag keeps the lane's colour.
void collectMarks(const desktop::DumpedNode& n, bool on, MarksSeen& seen) {
    auto it = n.fields.find("symbol");
    if (it != n.fields.end()) {
        const std::string* symbol = std::get_if<std::string>(&it->second);
        bool bottom = n.type == "SkeletonAnimation";
        if (!bottom) {
            EXPECT_EQ(colourOfSkin(n), n.tag) << n.type;
        }
        std::string want = colourSymbol(bottom ? colourOfSkin(n) : n.tag, on);
        if (!symbol || *symbol != want) {
            ++seen.wrong;
            ADD_FAILURE() << n.type << " tag " << n.tag << " lists "
                          << (symbol ? *symbol : "no text") << ", not " << want;
        } else if (n.type == "HSAsteroid") {
            seen.targets.insert(*symbol);
        } else if (n.type == "HSRocket") {
            seen.flying.insert(*symbol);
        } else {
            seen.bottom.insert(*symbol);
        }
    }
    for (const desktop::DumpedNode& c : n.children)
        collectMarks(c, on, seen);
}

class ColourSymbolRun : public hs_test::GameRunFixture {
  protected:
    void setSwitch(bool on) {
        eng::UserStore::openShared(options.storePath);
        eng::UserStore::getInstance()->setBoolForKey(SaveKeys::kColourSymbols, on);
        eng::UserStore::getInstance()->flush();
        eng::UserStore::destroyInstance();
    }
    // Dumps twice a second while the built-in player plays.
    MarksSeen playAndCollect(bool on, double seconds) {
        MarksSeen seen;
        std::string error;
        for (double t = 4.0; t <= seconds; t += 0.5) {
            EXPECT_TRUE(play(std::to_string(t) + " wait\n", error)) << error;
            desktop::ParsedDump d = dumpNow();
            if (d.root) collectMarks(*d.root, on, seen);
        }
        return seen;
    }
};

TEST_F(ColourSymbolRun, EveryRocketAndTargetOfARoundInEachModeListsItsMark) {
    struct Case {
        int mode;
        bool on;
        double seconds;
    };
    std::set<std::string> flyingMarks;
    for (const Case& c :
         {Case{0, true, 40}, Case{1, true, 20}, Case{2, true, 20}, Case{0, false, 20}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.on ? " marks on" : " marks off"));
        game.reset();
        setSwitch(c.on);
        options.mode = c.mode;
        options.autoplay = true;
        start();
        MarksSeen seen = playAndCollect(c.on, c.seconds);
        EXPECT_EQ(seen.wrong, 0);
        EXPECT_FALSE(seen.targets.empty());
        EXPECT_FALSE(seen.flying.empty());
        if (c.on) {
            for (const char* primary : {"red", "yellow", "blue"})
                EXPECT_EQ(seen.bottom.count(primary), 1u) << primary;
        } else {
            EXPECT_EQ(seen.bottom, std::set<std::string>{""});
        }
        if (c.on) flyingMarks.insert(seen.flying.begin(), seen.flying.end());
    }
    // The player mixes, so launched mixes show both marks.
    bool mixed = false;
    for (const std::string& m : flyingMarks)
        mixed = mixed || m.find('+') != std::string::npos;
    EXPECT_TRUE(mixed);
}

TEST_F(ColourSymbolRun, TheSwitchIsKeptAcrossLaunchesAndOffUntilSet) {
    // A hand-edited save with the key of another type reads as off.
    eng::UserStore::openShared(options.storePath);
    eng::UserStore::getInstance()->setIntegerForKey(SaveKeys::kColourSymbols, 1);
    eng::UserStore::getInstance()->flush();
    eng::UserStore::destroyInstance();
    start();
    EXPECT_FALSE(game->app().colourSymbolsOn());
    std::string error;
    ASSERT_TRUE(play("4.5 wait\n", error)) << error;
    MarksSeen before;
    collectMarks(*dumpNow().root, false, before);
    EXPECT_EQ(before.bottom, std::set<std::string>{""});
    game->app().setColourSymbols(true);
    game.reset();

    start();
    EXPECT_TRUE(game->app().colourSymbolsOn());
    ASSERT_TRUE(play("4.5 wait\n", error)) << error;
    desktop::ParsedDump d = dumpNow();
    MarksSeen after;
    collectMarks(*d.root, true, after);
    EXPECT_EQ(after.bottom, (std::set<std::string>{"red", "yellow", "blue"}));
}

// The switch as a player finds it: dropped with the title's settings, pressed, and the next
// round's rockets carry their marks; a new launch on the same store has it on.
TEST_F(ColourSymbolRun, TheTitlesSwitchMarksTheNextRoundAndOutlivesTheApp) {
    options.mode = -1;                    // the splash, then the title
    options.storeValues = {"plmzkG4=1"};  // a returning player: a real round, no tutorial
    start();
    std::string error;
    ASSERT_TRUE(
        play("2.5 tap tag:56\n3.5 tap tag:75\n4.0 tap tag:56\n4.8 tap tag:55\n"
             "5.8 tap tag:70\n11.0 wait\n",
             error))
        << error;
    desktop::ParsedDump round = dumpNow();
    ASSERT_EQ(round.sceneTag, SceneTags::kGame);
    MarksSeen seen;
    collectMarks(*round.root, true, seen);
    EXPECT_EQ(seen.bottom, (std::set<std::string>{"red", "yellow", "blue"}));
    EXPECT_EQ(seen.wrong, 0);
    game.reset();

    options.storeValues.clear();
    start();
    EXPECT_TRUE(game->app().colourSymbolsOn());
    ASSERT_TRUE(play("2.5 tap tag:56\n3.5 wait\n", error)) << error;
    bool shownOn = false;
    for (const desktop::DumpButton& b : dumpNow().buttons)
        if (b.tag == 75) shownOn = b.shown && b.frame == "TITLEmarksTab.png";
    EXPECT_TRUE(shownOn) << "the tab shows the switch on";
}

}  // namespace
