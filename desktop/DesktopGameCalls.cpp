#include "desktop/DesktopGameCalls.h"

#include "desktop/HostCallbacks.h"
#include "engine/base/Log.h"

namespace eng::desktop {

bool hasGameCallback(const std::string& name) {
    return HostCallbacks::shared().has(name);
}

bool callGame(const std::string& name, const std::vector<std::string>& args) {
    std::string problem = HostCallbacks::shared().call(name, args);
    if (problem.empty()) return true;
    log("host: callback %s not made: %s", name.c_str(), problem.c_str());
    return false;
}

}  // namespace eng::desktop
