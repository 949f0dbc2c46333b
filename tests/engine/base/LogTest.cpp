// The log: every line reaches the sink whole, whatever its length, and a sink that logs again
// (while the line it was given is still in use) gets its own line without spoiling the first.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, LinesReachTheSinkWholeAndASinkMayLogAgain) {
    std::vector<std::string> lines;
    bool inner = false;
    eng::LogSink previous = eng::setLogSink([&](const std::string& line) {
        if (!inner && line == "outer 1") {
            inner = true;
            eng::log("inner %d", 2);
            inner = false;
        }
        lines.push_back(line);  // after the inner line: the outer one must still be intact
    });
    const std::string longText(700, 'x');
    eng::log("outer %d", 1);
    eng::log("%s", longText.c_str());
    eng::log("trailing newlines\n\n");
    eng::log("short");
    eng::setLogSink(previous);
    const std::vector<std::string> want = {"inner 2", "outer 1", longText, "trailing newlines",
                                           "short"};
    EXPECT_EQ(lines, want);
}

}  // namespace
