#include "desktop/automation/Script.h"

#include <gtest/gtest.h>

namespace {

using namespace desktop;
using Kind = ScriptEvent::Kind;

TEST(Script, EveryCommandAndTimeForm) {
    std::string error;
    auto s = parseScript(R"(# a comment line

0.5 touch down 540,300          # seconds
+10f touch move 540.5,900 2      # relative frames, touch id 2
+0.25s touch up 50%,10% 2
120f tap 10,20
2 key back
2.0s key menu
2.5 background
2.5 foreground
3 host onVideoRewarded 25 extra
3.5 screenshot title-1
3.5 dump title_1.v2
3.5 draw
4 wait
5 quit
)",
                         "run.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events.size(), 14u);
    auto score = parseScript("1 score 12345\n", "s.txt", error);
    ASSERT_TRUE(score) << error;
    EXPECT_EQ(score->events[0].kind, Kind::Score);
    EXPECT_EQ(score->events[0].number, 12345);
    struct Want {
        int line;
        int64_t frame;
        Kind kind;
    };
    const Want want[] = {
        {3, 30, Kind::TouchDown},    {4, 40, Kind::TouchMove},    {5, 55, Kind::TouchUp},
        {6, 120, Kind::Tap},         {7, 120, Kind::KeyBack},     {8, 120, Kind::KeyMenu},
        {9, 150, Kind::Background},  {10, 150, Kind::Foreground}, {11, 180, Kind::Host},
        {12, 210, Kind::Screenshot}, {13, 210, Kind::Dump},       {14, 210, Kind::Draw},
        {15, 240, Kind::Wait},       {16, 300, Kind::Quit},
    };
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(s->events[i].line, want[i].line) << i;
        EXPECT_EQ(s->events[i].frame, want[i].frame) << i;
        EXPECT_EQ(s->events[i].kind, want[i].kind) << i;
    }
    const ScriptEvent& move = s->events[1];
    EXPECT_FLOAT_EQ(move.x.value, 540.5f);
    EXPECT_EQ(move.touchId, 2);
    const ScriptEvent& up = s->events[2];
    EXPECT_TRUE(up.x.percent);
    EXPECT_FLOAT_EQ(up.y.value, 10.0f);
    EXPECT_EQ(s->events[8].name, "onVideoRewarded");
    EXPECT_EQ(s->events[8].args, (std::vector<std::string>{"25", "extra"}));
    EXPECT_EQ(s->events[9].name, "title-1");
    EXPECT_EQ(s->lastFrame(), 300);
}

// Each bad line is reported with the file name and its own line number.
TEST(Script, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 wait\n2 jump", "s.txt:2: unknown command \"jump\""},
        {"\n\nsoon wait", "s.txt:3: bad time"},
        {"2 wait\n1 wait", "s.txt:2: time goes back"},
        {"1.5f wait", "s.txt:1: a frame count must be whole"},
        {"-1 wait", "s.txt:1: bad time"},
        {"1", "s.txt:1: expected a time and a command"},
        {"1 touch down", "s.txt:1: usage: touch down|move|up X,Y [ID]"},
        {"1 touch press 1,2", "s.txt:1: touch phase must be down, move or up"},
        {"1 touch down 1;2", "s.txt:1: bad point \"1;2\""},
        {"1 touch down 1,2 99", "s.txt:1: touch id must be a whole number 0..31"},
        {"1 tap x,2", "s.txt:1: bad point"},
        {"1 tap 5.7e85,2", "s.txt:1: bad point"},
        {"1 key home", "s.txt:1: unknown key \"home\""},
        {"1 type", "s.txt:1: usage: type TEXT"},
        {"1 key", "s.txt:1: usage: key back|menu"},
        {"1 host", "s.txt:1: usage: host NAME"},
        {"1 screenshot ../up", "s.txt:1: name \"../up\" may hold only"},
        {"1 dump a b", "s.txt:1: usage: dump NAME"},
        {"1 dump a all more", "s.txt:1: usage: dump NAME [all]"},
        {"1 tap tag:x", "s.txt:1: bad tag in \"tag:x\""},
        {"1 tap tag:1.5", "s.txt:1: bad tag in \"tag:1.5\""},
        {"1 tap frame:", "s.txt:1: frame: needs a sprite frame name"},
        {"1 touch down tag:1", "s.txt:1: bad point \"tag:1\""},
        {"1 quit now", "s.txt:1: usage: quit"},
        {"nan wait", "s.txt:1: bad time"},
        {"1 score", "s.txt:1: usage: score N"},
        {"1 score 12.5", "s.txt:1: a score must be a whole number 0..100000000"},
        {"1 score -1", "s.txt:1: a score must be a whole number"},
        {"1 score 100000001", "s.txt:1: a score must be a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "text: " << c.text << "\nerror: " << error;
    }
}

TEST(Script, TapsNameANodeByTagOrFrameAndDumpsMayListHiddenNodes) {
    std::string error;
    auto s = parseScript(
        "1 tap tag:3\n2 tap frame:PAUSEquit.png 1\n3 tap tag:-2\n4 dump all_of_it all\n"
        "5 dump shown\n6 tap 5,6\n",
        "s.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events.size(), 6u);
    ASSERT_TRUE(s->events[0].target);
    EXPECT_EQ(s->events[0].target->by, TapTarget::By::Tag);
    EXPECT_EQ(s->events[0].target->tag, 3);
    ASSERT_TRUE(s->events[1].target);
    EXPECT_EQ(s->events[1].target->by, TapTarget::By::Frame);
    EXPECT_EQ(s->events[1].target->frame, "PAUSEquit.png");
    EXPECT_EQ(s->events[1].touchId, 1);
    EXPECT_EQ(s->events[2].target->describe(), "tag:-2");
    EXPECT_TRUE(s->events[3].withHidden);
    EXPECT_EQ(s->events[3].name, "all_of_it");
    EXPECT_FALSE(s->events[4].withHidden);
    EXPECT_FALSE(s->events[5].target);
}

TEST(Script, TypingCarriesItsTextAndBackspaceIsAKey) {
    std::string error;
    auto s = parseScript("1 type 12.5\n2 type a   b\n3 key backspace\n", "t.txt", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->events.size(), 3u);
    EXPECT_EQ(s->events[0].kind, Kind::Type);
    EXPECT_EQ(s->events[0].name, "12.5");
    EXPECT_EQ(s->events[1].name, "a b");
    EXPECT_EQ(s->events[2].kind, Kind::KeyBackspace);
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoEvents) {
    std::string error;
    auto s = parseScript("# nothing\n\n   \n", "s.txt", error);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->events.empty());
    EXPECT_EQ(s->lastFrame(), 0);
}

TEST(Script, UnreadableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(loadScript("/no/such/file.txt", error));
    EXPECT_EQ(error, "/no/such/file.txt: cannot be read");
}

}  // namespace
