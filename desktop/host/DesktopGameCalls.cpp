#include "desktop/host/DesktopGameCalls.h"

#include "desktop/host/ExportedCallbacks.h"
#include "engine/base/Log.h"

namespace desktop {

using namespace eng;

bool hasGameCallback(const std::string& name) {
    return ExportedCallbacks::shared().has(name);
}

bool callGame(const std::string& name, const std::vector<std::string>& args) {
    std::string problem = ExportedCallbacks::shared().call(name, args);
    if (problem.empty()) return true;
    log("host: callback %s not made: %s", name.c_str(), problem.c_str());
    return false;
}

}  // namespace desktop
