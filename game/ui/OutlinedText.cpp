#include "game/ui/OutlinedText.h"

#include "engine/scene/Label.h"

namespace ui {

namespace {
constexpr float kOutlineShare = 0.06f;  // of a line's height
}  // namespace

void outlineText(eng::Label* label, eng::Color3B ink) {
    label->enableOutline(ink, kOutlineShare * label->getLineHeight());
}

}  // namespace ui
