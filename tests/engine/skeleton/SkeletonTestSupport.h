// Shared helpers of the skeleton tests: fixture files, log capture, reading inline JSON.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeltest {

inline std::string fixtureDir() {
    const char* root = std::getenv("HS_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/engine/skeleton/fixtures/";
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixtureDir() + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink({}); }
    bool any(const std::string& text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

inline std::unique_ptr<eng::SkeletonData> readJson(const std::string& json,
                                                   std::shared_ptr<eng::Atlas> atlas = nullptr,
                                                   float scale = 1,
                                                   const char* name = "test.json") {
    eng::SkeletonJson reader(std::move(atlas));
    reader.setScale(scale);
    return reader.readSkeletonData(json, name);
}

// A case's description as a test name: letters and digits, the rest underscores.
template <class Info>
std::string caseName(const Info& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
}

inline std::shared_ptr<eng::Atlas> heroAtlas() {
    return eng::Atlas::createFromText(readFixture("hero.atlas"), "hero.atlas");
}

}  // namespace skeltest
