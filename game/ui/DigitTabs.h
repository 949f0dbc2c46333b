// Digit tabs: skeletal nodes that each show one decimal digit as their skin ("0" to "9"), entry
// 0 the ones. A counter of n tabs shows the last n digits of its value.
#pragma once

#include <cstddef>
#include <string>

namespace eng {
class SkeletonAnimation;
}

namespace ui {

// The decimal digit of |value| at index (0 for the ones), as text.
std::string digitAt(int value, int index);
// Shows value on the tabs; a tab whose digit is unchanged is left alone, so a coin arriving
// redraws one or two tabs, not all of them.
void showDigits(eng::SkeletonAnimation* const* tabs, size_t count, int value);
template <class Tabs>
void showDigits(const Tabs& tabs, int value) {
    showDigits(tabs.data(), tabs.size(), value);
}

}  // namespace ui
