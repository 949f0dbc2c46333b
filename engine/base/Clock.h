// The monotonic clock in seconds, read through a hook that tests can replace.
#pragma once

#include <functional>

namespace eng {

double monotonicSeconds();
// An empty function restores the system clock.
void setMonotonicClockHook(std::function<double()> hook);

}  // namespace eng
