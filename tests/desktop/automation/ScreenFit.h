// What the screen-fit run tests share: every display preset, and a phone with large side insets,
// in every language the game ships, named for gtest; the walk over the labels a screen shows; and
// the one measure of a label's line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/run/DisplayPresets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "game/ui/HitTest.h"

namespace hs_test {

struct PresetAndLanguage {
    desktop::DisplayPreset preset;
    const char* lang;
};

// The presets and one shape no preset has: a full-HD phone whose cutout and rounded corners
// cover its sides unevenly (as --safe-area sets them), so that what is centred on the screen
// and what is centred in its safe area differ.
inline std::vector<desktop::DisplayPreset> everyShape() {
    std::vector<desktop::DisplayPreset> shapes = desktop::displayPresets();
    shapes.push_back(
        {"side-cutouts", {1080, 1920}, "cutout and corners at the sides", {260, 0, 60, 0}});
    return shapes;
}

inline std::vector<PresetAndLanguage> everyPresetAndLanguage() {
    std::vector<PresetAndLanguage> all;
    for (const desktop::DisplayPreset& p : everyShape())
        for (const char* lang : {"en", "ja", "ru"})
            all.push_back({p, lang});
    return all;
}

// "tallphone": gtest names take no dashes.
inline std::string shapeName(const desktop::DisplayPreset& shape) {
    std::string name;
    for (const char* c = shape.name; *c; ++c)
        if (*c != '-') name += *c;
    return name;
}

// "tallphone_ja".
inline std::string presetAndLanguageName(const ::testing::TestParamInfo<PresetAndLanguage>& info) {
    return shapeName(info.param.preset) + "_" + info.param.lang;
}

// Every shown label with text that is on the screen, at least in part.
inline void forEachShownLabel(eng::Node* node,
                              const std::function<void(const eng::Label&)>& visit) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<const eng::Label*>(node)) {
        const eng::Rect box = ui::worldBox(label);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        const bool onScreen = box.getMaxX() > 0.5f && box.getMinX() < win.width - 0.5f &&
                              box.getMaxY() > 0.5f && box.getMinY() < win.height - 0.5f;
        if (onScreen && !label->getString().empty()) visit(*label);
    }
    for (eng::Node* child : node->getChildren())
        forEachShownLabel(child, visit);
}

// One line's height on screen.
inline float worldLineHeight(const eng::Label& label) {
    const float lines = static_cast<float>(std::max(1, label.getStringNumLines()));
    return ui::worldBox(&label).size.height / lines;
}

}  // namespace hs_test
