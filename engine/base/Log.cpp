#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
AssertHandler& assertHandler() {
    static AssertHandler h;
    return h;
}
}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // A short line reuses the string of the last one, so that a line said during a frame (a
    // state change the game reports) takes no allocation; a sink that logs again, or a long
    // line, gets a string of its own.
    thread_local std::string reused;
    thread_local bool reusedBusy = false;
    std::string own;
    const bool reuse = !reusedBusy && n >= 0 && static_cast<size_t>(n) < sizeof small;
    std::string& line = reuse ? reused : own;
    struct Release {
        bool held;
        ~Release() {
            if (held) reusedBusy = false;
        }
    } release{reuse};
    if (reuse) reusedBusy = true;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        line.assign(big.data(), static_cast<size_t>(n));
    }
    va_end(copy);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

AssertHandler setAssertHandler(AssertHandler h) {
    AssertHandler old = std::move(assertHandler());
    assertHandler() = std::move(h);
    return old;
}

void assertFailed(const char* expr, const char* file, int line, const char* message) {
    if (assertHandler()) {
        assertHandler()(expr, file, line, message);
        return;
    }
    log("assertion failed: %s (%s) at %s:%d", message, expr, file, line);
}

}  // namespace eng
