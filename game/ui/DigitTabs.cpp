#include "game/ui/DigitTabs.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace ui {

std::string digitAt(int value, int index) {
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    for (int i = 0; i < index; ++i)
        v /= 10;
    return std::to_string(v % 10);
}

void showDigits(eng::SkeletonAnimation* const* tabs, size_t count, int value) {
    for (size_t i = 0; i < count; ++i) {
        if (!tabs[i]) continue;
        std::string digit = digitAt(value, static_cast<int>(i));
        const eng::Skin* current = tabs[i]->getSkeleton().getSkin();
        if (!current || current->name != digit) tabs[i]->setSkin(digit);
    }
}

}  // namespace ui
