// Every screen size the game supports (the desktop's seven presets) in every language of the
// desktop host, as test parameters, and the box checks the layout tests make with them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace fit {

struct Case {
    const char* name;
    eng::Size frame;
    const char* lang;
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " " << c.lang;
}

inline std::vector<Case> everySizeAndLanguage() {
    const std::pair<const char*, eng::Size> sizes[] = {
        {"LargePhone", {1080, 1920}}, {"HdPhone", {720, 1280}}, {"TallPhone", {1125, 2436}},
        {"TabletHd", {1536, 2048}},   {"Tablet", {768, 1024}},  {"WidePhone", {480, 800}},
        {"SmallPhone", {320, 480}},
    };
    std::vector<Case> cases;
    for (const auto& [name, frame] : sizes)
        for (const char* lang : {"en", "ja", "ru"})
            cases.push_back({name, frame, lang});
    return cases;
}

inline std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name) + "_" + info.param.lang;
}

constexpr float kSlack = 0.5f;  // points: rounding of scales and positions

inline std::string describe(const eng::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f..%.1f, %.1f..%.1f)", r.getMinX(), r.getMaxX(),
                  r.getMinY(), r.getMaxY());
    return text;
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// Boxes that only touch at their edges do not overlap.
inline bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

}  // namespace fit
