#include "engine/host/HostCaller.h"

#include "engine/base/Log.h"

namespace eng {

namespace {

std::string methodText(const HostMethod& m) {
    return std::string(m.classPath) + "." + std::string(m.name) + std::string(m.signature);
}

// Checks the arguments against the signature; widens an int passed for a long.
bool matchArgs(const HostSignature& sig, std::vector<HostValue>& args) {
    if (args.size() != sig.args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        HostType want = sig.args[i];
        if (want == HostType::Long && hostTypeOf(args[i]) == HostType::Int)
            args[i] = static_cast<int64_t>(std::get<int32_t>(args[i]));
        if (hostTypeOf(args[i]) != want) return false;
    }
    return true;
}

}  // namespace

std::optional<HostValue> HostCaller::call(const HostMethod& method, std::vector<HostValue> args) {
    auto sig = HostSignature::parse(method.signature);
    if (!ENG_CHECK(sig, "host signature uses a type the bridge cannot pass")) {
        log("host: unsupported signature %s", methodText(method).c_str());
        return std::nullopt;
    }
    if (!ENG_CHECK(matchArgs(*sig, args), "host call arguments do not match the signature")) {
        log("host: arguments do not match %s", methodText(method).c_str());
        return std::nullopt;
    }
    HostValue result;
    switch (invoke(method, *sig, args, result)) {
        case Outcome::ok:
            if (!ENG_CHECK(hostTypeOf(result) == sig->result, "host backend returned another type"))
                return std::nullopt;
            return result;
        case Outcome::missing:
            log("host: method not found: %s", methodText(method).c_str());
            return std::nullopt;
        case Outcome::failed:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<HostValue> HostCaller::callAs(HostType expected, const HostMethod& method,
                                            std::vector<HostValue> args) {
    auto sig = HostSignature::parse(method.signature);
    if (!ENG_CHECK(!sig || sig->result == expected,
                   "typed host call does not match the signature's result type")) {
        log("host: %s does not return %s", methodText(method).c_str(), hostTypeName(expected));
        return std::nullopt;
    }
    return call(method, std::move(args));
}

}  // namespace eng
