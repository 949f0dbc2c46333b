#include "desktop/host/ExportedCallbacks.h"

namespace desktop {

ExportedCallbacks& ExportedCallbacks::shared() {
    static ExportedCallbacks callbacks;
    return callbacks;
}

void ExportedCallbacks::add(const std::string& name, Callback callback) {
    _callbacks[name] = std::move(callback);
}

void ExportedCallbacks::remove(const std::string& name) {
    _callbacks.erase(name);
}

std::string ExportedCallbacks::call(const std::string& name,
                                    const std::vector<std::string>& args) const {
    auto it = _callbacks.find(name);
    if (it == _callbacks.end()) return "no host callback named \"" + name + "\"";
    return it->second ? it->second(args) : std::string();
}

std::vector<std::string> ExportedCallbacks::names() const {
    std::vector<std::string> out;
    for (const auto& [name, cb] : _callbacks)
        out.push_back(name);
    return out;
}

}  // namespace desktop
