// The callbacks a script can make as if the host made them, by their exported name
// ("host NAME ARGS..." lines). The game registers its exported native callbacks here; a
// script naming one that is not registered is an error.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desktop {

class ExportedCallbacks {
  public:
    // args: the words after the name. Returns an empty string on success, else the problem
    // (wrong argument count, not a number, ...), which stops the script.
    using Callback = std::function<std::string(const std::vector<std::string>& args)>;

    static ExportedCallbacks& shared();

    void add(const std::string& name, Callback callback);
    void remove(const std::string& name);
    bool has(const std::string& name) const { return _callbacks.count(name) != 0; }
    // Empty on success; the problem otherwise ("no host callback named X" when unknown).
    std::string call(const std::string& name, const std::vector<std::string>& args) const;
    std::vector<std::string> names() const;
    void clear() { _callbacks.clear(); }

  private:
    std::map<std::string, Callback> _callbacks;
};

}  // namespace desktop
