#include "desktop/run/DisplayPresets.h"

#include <cstdio>

namespace desktop {

const std::vector<DisplayPreset>& displayPresets() {
    static const std::vector<DisplayPreset> presets = {
        {"large-phone", {1080, 1920}, "16:9 phone, full HD"},
        {"hd-phone", {720, 1280}, "16:9 phone, HD"},
        {"tall-phone", {1125, 2436}, "extra-tall phone"},
        {"tablet-hd", {1536, 2048}, "4:3 tablet, high resolution"},
        {"tablet", {768, 1024}, "4:3 tablet"},
        {"wide-phone", {480, 800}, "5:3 phone"},
        {"small-phone", {320, 480}, "3:2 small phone"},
    };
    return presets;
}

std::optional<FrameSize> parseFrameSize(const std::string& text) {
    for (const DisplayPreset& p : displayPresets()) {
        if (text == p.name) return p.size;
    }
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return std::nullopt;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return std::nullopt;
    return FrameSize{w, h};
}

}  // namespace desktop
