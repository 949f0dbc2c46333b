// Integer sums that stop at the ends of int instead of overflowing: counts shown on screen
// (coins, scores) add amounts that come from outside (host rewards).
#pragma once

#include <algorithm>
#include <limits>

inline int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}
