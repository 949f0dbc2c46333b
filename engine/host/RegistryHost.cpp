/*
 * Runs host calls in process by looking up a handler under the exact class path, name and
 * signature text. invoke logs the call first, then finds and runs the handler, checks the type of
 * the value it returned and completes the log entry. describeCalls turns that log into text.
 */
#include "engine/host/RegistryHost.h"

namespace eng {

namespace {
// Copies the names and arguments into owned strings and values, because the entry stays in the log
// after the caller's span is gone.
RegistryHost::Call makeCall(const HostMethod& m, std::span<const HostValue> args) {
    return {std::string(m.classPath), std::string(m.name), std::string(m.signature),
            std::vector<HostValue>(args.begin(), args.end()), std::nullopt};
}
}  // namespace

void RegistryHost::addHandler(std::string_view cls, std::string_view name, std::string_view sig,
                              Handler handler) {
    ENG_ASSERT(HostSignature::parse(sig).has_value(), "host signature cannot be passed");
    if (!ENG_CHECK(static_cast<bool>(handler), "empty host handler")) return;
    _methods[Key(cls, name, sig)] = std::move(handler);
}

void RegistryHost::remove(std::string_view cls, std::string_view name, std::string_view sig) {
    _methods.erase(Key(cls, name, sig));
}

bool RegistryHost::has(std::string_view cls, std::string_view name, std::string_view sig) const {
    return _methods.count(Key(cls, name, sig)) != 0;
}

RegistryHost::Outcome RegistryHost::invoke(const HostMethod& method, const HostSignature& sig,
                                           std::span<const HostValue> args, HostValue& result) {
    // The slot is taken before the call so that calls made from inside a handler log after it.
    size_t slot = _calls.size();
    _calls.push_back(makeCall(method, args));
    auto it = _methods.find(Key(method.classPath, method.name, method.signature));
    if (it == _methods.end()) return Outcome::missing;
    Handler handler = it->second;  // a copy: the handler may re-register or remove itself
    result = handler(args);
    // Must come before the type check, which would reject the monostate that a string handler may
    // return.
    if (sig.result == HostType::String && hostTypeOf(result) == HostType::Void)
        result = std::string();  // a null string
    if (!ENG_CHECK(hostTypeOf(result) == sig.result,
                   "host handler returned a value of another type"))
        return Outcome::failed;
    // Nested calls may have grown the log and moved its entries, so the entry is reached by index,
    // not by a kept reference.
    _calls[slot].result = result;
    return Outcome::ok;
}

std::string RegistryHost::describe(const Call& call) {
    std::string line = call.classPath + "." + call.name + call.signature + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) line += ", ";
        line += describeHostValue(call.args[i]);
    }
    line += ") -> ";
    // A call whose handler returned the wrong type also has no result, so it prints as missing
    // too.
    line += call.result ? describeHostValue(*call.result) : "missing";
    return line;
}

std::vector<std::string> RegistryHost::describeCalls() const {
    std::vector<std::string> lines;
    lines.reserve(_calls.size());
    for (const Call& c : _calls)
        lines.push_back(describe(c));
    return lines;
}

}  // namespace eng
