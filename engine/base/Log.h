// printf-style logging through one replaceable sink (stderr by default).
#pragma once

#include <functional>
#include <string>

namespace eng {

#if defined(__GNUC__)
#define ENG_PRINTF_LIKE(fmtIndex, argIndex) __attribute__((format(printf, fmtIndex, argIndex)))
#else
#define ENG_PRINTF_LIKE(fmtIndex, argIndex)
#endif

// Writes one line (a newline is added when the text has none).
void log(const char* format, ...) ENG_PRINTF_LIKE(1, 2);

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// Programmer errors: the handler is told, then the caller returns defensively.
// The default handler logs the failure; tests install one that records it.
using AssertHandler =
    std::function<void(const char* expr, const char* file, int line, const char* message)>;
AssertHandler setAssertHandler(AssertHandler handler);
void assertFailed(const char* expr, const char* file, int line, const char* message);

}  // namespace eng

#define ENG_ASSERT(cond, message)                                             \
    do {                                                                      \
        if (!(cond)) ::eng::assertFailed(#cond, __FILE__, __LINE__, message); \
    } while (0)

// States a programmer-error check once: reports a failure like ENG_ASSERT and yields whether
// the condition held, so the defensive return sits on the same line:
//   if (!ENG_CHECK(child != nullptr, "addChild of null")) return;
#define ENG_CHECK(cond, message) \
    (static_cast<bool>(cond) || (::eng::assertFailed(#cond, __FILE__, __LINE__, message), false))
