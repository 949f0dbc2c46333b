#include "desktop/GameCallbacks.h"

#include <string>

#include "game/host/HostCallbacks.h"

namespace eng::desktop {

namespace {
constexpr const char* kActivity = "Java_com_kelvanestudios_hueshot_HueshotActivity_";
constexpr const char* kVideo = "Java_com_kelvanestudios_hueshot_HSSupersonicHelper_";

HostCallbacks::Callback noArgs(void (*fn)()) {
    return [fn](const std::vector<std::string>& args) -> std::string {
        if (!args.empty()) return "takes no arguments";
        fn();
        return "";
    };
}
}  // namespace

void registerGameCallbacks(HostCallbacks& callbacks) {
    callbacks.add(std::string(kActivity) + "JNIQuit", noArgs(&::HostCallbacks::quit));
    callbacks.add(std::string(kActivity) + "checkNotifs",
                  noArgs([] { ::HostCallbacks::checkNotifs(); }));
    callbacks.add(std::string(kVideo) + "addHourglass", noArgs(&::HostCallbacks::addHourglass));
    callbacks.add(std::string(kVideo) + "removeHourglass",
                  noArgs(&::HostCallbacks::removeHourglass));
}

}  // namespace eng::desktop
