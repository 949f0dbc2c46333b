#include "desktop/HostCallbacks.h"

namespace eng::desktop {

HostCallbacks& HostCallbacks::shared() {
    static HostCallbacks callbacks;
    return callbacks;
}

void HostCallbacks::add(const std::string& name, Callback callback) {
    _callbacks[name] = std::move(callback);
}

void HostCallbacks::remove(const std::string& name) {
    _callbacks.erase(name);
}

std::string HostCallbacks::call(const std::string& name,
                                const std::vector<std::string>& args) const {
    auto it = _callbacks.find(name);
    if (it == _callbacks.end()) return "no host callback named \"" + name + "\"";
    return it->second ? it->second(args) : std::string();
}

std::vector<std::string> HostCallbacks::names() const {
    std::vector<std::string> out;
    for (const auto& [name, cb] : _callbacks)
        out.push_back(name);
    return out;
}

}  // namespace eng::desktop
