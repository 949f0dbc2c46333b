// Captures log lines and assertion failures for the host tests.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace hosttest {

class Capture {
  public:
    Capture() {
        _oldLog = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
        _oldAssert =
            eng::setAssertHandler([this](const char*, const char*, int, const char* message) {
                asserts.push_back(message);
            });
    }
    ~Capture() {
        eng::setLogSink(std::move(_oldLog));
        eng::setAssertHandler(std::move(_oldAssert));
    }
    std::vector<std::string> logs;
    std::vector<std::string> asserts;

  private:
    eng::LogSink _oldLog;
    eng::AssertHandler _oldAssert;
};

}  // namespace hosttest
