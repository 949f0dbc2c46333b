// Named frame sizes for the screen shapes the game's display profiles tell apart.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct FrameSize {
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize&) const = default;
};

struct DisplayPreset {
    const char* name;
    FrameSize size;
    const char* shape;  // for --help
};

const std::vector<DisplayPreset>& displayPresets();
// A preset name, or "WxH" with both sides in 1..8192. Empty when neither.
std::optional<FrameSize> parseFrameSize(const std::string& text);

}  // namespace desktop
