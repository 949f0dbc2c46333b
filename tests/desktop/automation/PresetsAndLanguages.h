// The screen-fit run tests' parameters: every display preset in every language the game ships,
// named for gtest, and the one measure of a label's line both the floor checks use.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Label.h"
#include "game/ui/HitTest.h"

namespace hs_test {

struct PresetAndLanguage {
    desktop::DisplayPreset preset;
    const char* lang;
};

inline std::vector<PresetAndLanguage> everyPresetAndLanguage() {
    std::vector<PresetAndLanguage> all;
    for (const desktop::DisplayPreset& p : desktop::displayPresets())
        for (const char* lang : {"en", "ja", "ru"})
            all.push_back({p, lang});
    return all;
}

// "tallphone_ja": gtest names take no dashes.
inline std::string presetAndLanguageName(const ::testing::TestParamInfo<PresetAndLanguage>& info) {
    std::string name;
    for (const char* c = info.param.preset.name; *c; ++c)
        if (*c != '-') name += *c;
    return name + "_" + info.param.lang;
}

// One line's height on screen.
inline float worldLineHeight(const eng::Label& label) {
    const float lines = static_cast<float>(std::max(1, label.getStringNumLines()));
    return ui::worldBox(&label).size.height / lines;
}

}  // namespace hs_test
