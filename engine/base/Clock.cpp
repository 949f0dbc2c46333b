#include "engine/base/Clock.h"

#include <ctime>

namespace eng {

namespace {
std::function<double()>& hook() {
    static std::function<double()> h;
    return h;
}
}  // namespace

double monotonicSeconds() {
    if (hook()) return hook()();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void setMonotonicClockHook(std::function<double()> h) {
    hook() = std::move(h);
}

}  // namespace eng
