// Marks end to end: the built-in player plays a round of each mode with marks on, and every
// rocket and target in every dump lists the mark of its colour; the switch outlives the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/store/UserStore.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/ColourSymbols.h"
#include "game/gameplay/GameColours.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

struct MarksSeen {
    std::set<std::string> targets, flying, bottom, pads;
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

// The game colour a sprite stands for: a tutorial rocket picture's is in its frame's name, a
// pad's is its tint; -1 for any other tint (a pad's grey before the countdown, or a tint on
// its way).
int colourOfSprite(const desktop::DumpedNode& n) {
    auto frame = n.fields.find("frame");
    const std::string* name =
        frame == n.fields.end() ? nullptr : std::get_if<std::string>(&frame->second);
    for (int c = 0; name && name->rfind("TUTErocket", 0) == 0 && c < 6; ++c)
        if (*name == "TUTErocket" + getColourStringForInt(c, true) + "1.png") return c;
    auto it = n.fields.find("tint");
    const std::string* tint =
        it == n.fields.end() ? nullptr : std::get_if<std::string>(&it->second);
    for (int c = 0; tint && c < 6; ++c) {
        const eng::Color3B rgb = color3BForGameColour(c);
        if (*tint ==
            std::to_string(rgb.r) + "," + std::to_string(rgb.g) + "," + std::to_string(rgb.b))
            return c;
    }
    return -1;
}

// Walks a dump: every node that can carry a mark must list the one its colour asks for. A
// target's or launched rocket's colour is its tag; a bottom rocket previews a mix in its
// skin while its tag keeps the lane's colour; a pad shows its colour as its tint.
void collectMarks(const desktop::DumpedNode& n, bool on, MarksSeen& seen) {
    auto it = n.fields.find("symbol");
    if (it != n.fields.end()) {
        const std::string* symbol = std::get_if<std::string>(&it->second);
        const bool bottom = n.type == "SkeletonAnimation", pad = n.type == "Sprite";
        if (!bottom && !pad) {
            EXPECT_EQ(colourOfSkin(n), n.tag) << n.type;
        }
        std::string want = colourSymbol(pad      ? colourOfSprite(n)
                                        : bottom ? colourOfSkin(n)
                                                 : n.tag,
                                        on);
        if (!symbol || *symbol != want) {
            ++seen.wrong;
            ADD_FAILURE() << n.type << " tag " << n.tag << " lists "
                          << (symbol ? *symbol : "no text") << ", not " << want;
        } else if (n.type == "HSAsteroid") {
            seen.targets.insert(*symbol);
        } else if (n.type == "HSRocket") {
            seen.flying.insert(*symbol);
        } else if (pad) {
            seen.pads.insert(*symbol);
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
            for (const char* primary : {"red", "yellow", "blue"}) {
                EXPECT_EQ(seen.bottom.count(primary), 1u) << primary;
                EXPECT_EQ(seen.pads.count(primary), 1u) << primary;
            }
        } else {
            EXPECT_EQ(seen.bottom, std::set<std::string>{""});
            EXPECT_EQ(seen.pads, std::set<std::string>{""});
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
    EXPECT_EQ(after.pads, (std::set<std::string>{"red", "yellow", "blue"}));
}

// All a lane shows, from a dump: its bottom rocket's and pad's marks, by x order.
struct LaneMarks {
    std::vector<std::pair<float, std::string>> rockets, pads;
};
void collectLanes(const desktop::DumpedNode& n, LaneMarks& lanes) {
    auto it = n.fields.find("symbol");
    if (it != n.fields.end()) {
        const std::string* symbol = std::get_if<std::string>(&it->second);
        auto& list = n.type == "Sprite" ? lanes.pads : lanes.rockets;
        if (symbol && (n.type == "Sprite" || n.type == "SkeletonAnimation"))
            list.emplace_back(n.bbox.getMidX(), *symbol);
    }
    for (const desktop::DumpedNode& c : n.children)
        collectLanes(c, lanes);
}

// A rocket held over another lane's panel previews the mix on itself, on that lane's rocket
// and on its pad, and each shows the two primaries' marks together; the rocket's own pad
// keeps its own mark.
TEST_F(ColourSymbolRun, ADragPreviewsTheMixsMarkOnBothRocketsAndThePad) {
    struct Case {
        int from, over;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{1, 0}, Case{2, 1}, Case{0, 2}}) {
        SCOPED_TRACE("lane " + std::to_string(c.from) + " over " + std::to_string(c.over));
        game.reset();
        setSwitch(true);
        start();
        std::string error;
        ASSERT_TRUE(play("4.5 wait\n", error)) << error;
        LaneMarks before;
        collectLanes(*dumpNow().root, before);
        ASSERT_EQ(before.rockets.size(), 3u);
        ASSERT_EQ(before.pads.size(), 3u);
        std::sort(before.rockets.begin(), before.rockets.end());
        std::sort(before.pads.begin(), before.pads.end());
        const float fromX = before.rockets[static_cast<size_t>(c.from)].first;
        const float overX = before.rockets[static_cast<size_t>(c.over)].first;
        const std::string held = before.rockets[static_cast<size_t>(c.from)].second;
        const std::string other = before.rockets[static_cast<size_t>(c.over)].second;

        std::string script = "4.6 touch down " + std::to_string(fromX) + ",3%\n";
        for (int i = 1; i <= 12; ++i)
            script += "+1f touch move " +
                      std::to_string(fromX + (overX - fromX) * static_cast<float>(i) / 12) +
                      ",3%\n";
        script += "+2f wait\n";
        ASSERT_TRUE(play(script, error)) << error;
        LaneMarks during;
        collectLanes(*dumpNow().root, during);
        ASSERT_EQ(during.pads.size(), 3u);
        std::sort(during.pads.begin(), during.pads.end());

        // The primaries' marks together, in red, yellow, blue order.
        std::string both;
        for (const char* primary : {"red", "yellow", "blue"})
            if (held == primary || other == primary)
                both += (both.empty() ? "" : "+") + std::string(primary);
        EXPECT_EQ(during.pads[static_cast<size_t>(c.over)].second, both);
        EXPECT_EQ(during.pads[static_cast<size_t>(c.from)].second, held);
        int showingMix = 0;
        for (const auto& r : during.rockets)
            showingMix += r.second == both;
        EXPECT_EQ(showingMix, 2) << "the held rocket and the one under it";
    }
}

// Text as a player reads it: without line breaks, spaces or Japanese break hints.
std::string squeezed(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\u200B") == 0) {
            i += 2;
        } else if (text[i] != '\n' && text[i] != ' ') {
            out += text[i];
        }
    }
    return out;
}

bool hasLabelSqueezed(const desktop::DumpedNode& n, const std::string& want) {
    auto it = n.fields.find("text");
    const std::string* text =
        it == n.fields.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (text && squeezed(*text) == want) return true;
    for (const desktop::DumpedNode& c : n.children)
        if (hasLabelSqueezed(c, want)) return true;
    return false;
}

// The tutorial's first step explains the marks only when they are on, in the player's
// language, and its pictures wear the marks of their colours.
TEST_F(ColourSymbolRun, TheTutorialsFirstStepExplainsTheMarksOnlyWhenTheyAreOn) {
    struct Case {
        const char* lang;
        bool on;
        const char* note;  // the line, squeezed
    };
    for (const Case& c :
         {Case{"en", true, "Eachcolourhasamark;amixwearsthemarksofbothitscolours"},
          Case{"en", false, "Eachcolourhasamark;amixwearsthemarksofbothitscolours"},
          Case{"ja", true, "色にはそれぞれマークがあり、混ぜた色には両方のマークが付く"},
          Case{"ru", true, "Укаждогоцветасвойзначок,асмесьнесётзначкиобоихцветов"}}) {
        SCOPED_TRACE(std::string(c.lang) + (c.on ? " marks on" : " marks off"));
        game.reset();
        setSwitch(c.on);
        options.lang = c.lang;
        options.mode = -1;  // from the title, as a first launch: the tutorial round
        start();
        std::string error;
        ASSERT_TRUE(play("2.1 tap tag:55\n3.1 tap tag:70\n5.2 wait\n", error)) << error;
        ASSERT_TRUE(game->app().tutorialActive);
        desktop::ParsedDump d = dumpNow();
        EXPECT_EQ(hasLabelSqueezed(*d.root, c.note), c.on);
        MarksSeen seen;
        collectMarks(*d.root, c.on, seen);
        EXPECT_EQ(seen.wrong, 0);
        // The rocket pictures and the pads: one of each primary.
        if (c.on) {
            EXPECT_EQ(seen.pads, (std::set<std::string>{"red", "yellow", "blue"}));
        }
    }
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
