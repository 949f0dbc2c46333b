// In-process host: C++ callables registered under (class path, method name, JNI signature).
// The desktop host and tests use it; it keeps a log of every call, found or not.
//
//     host.add(kActivity, "getLocalisedString", "(Ljava/lang/String;)Ljava/lang/String;",
//              [&](const std::string& key) { return texts[key]; });
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostCaller.h"

namespace eng {

class RegistryHost : public HostCaller {
  public:
    // Raw form: receives the arguments as the signature lists them and returns the result
    // (std::monostate for void; std::monostate for a string method stands for a null string).
    using Handler = std::function<HostValue(std::span<const HostValue> args)>;

    struct Call {
        std::string classPath, name, signature;
        std::vector<HostValue> args;
        std::optional<HostValue> result;  // empty when the method was missing or failed
    };

    // Registers or replaces a method. The typed form takes a callable whose parameter and
    // return types match the signature (std::string or std::string_view for strings);
    // a mismatch is asserted and nothing is registered.
    void addHandler(std::string_view cls, std::string_view name, std::string_view sig,
                    Handler handler);
    template <class F>
    void add(std::string_view cls, std::string_view name, std::string_view sig, F&& callable) {
        addTyped(cls, name, sig, std::function{std::forward<F>(callable)});
    }
    void remove(std::string_view cls, std::string_view name, std::string_view sig);
    bool has(std::string_view cls, std::string_view name, std::string_view sig) const;
    void clear() { _methods.clear(); }

    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // One line per call: com/x/A.sendEvent(Ljava/lang/String;I)V("a", 3) -> void | missing.
    static std::string describe(const Call& call);
    std::vector<std::string> describeCalls() const;

  protected:
    Outcome invoke(const HostMethod& method, const HostSignature& sig,
                   std::span<const HostValue> args, HostValue& result) override;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;

    template <class R, class... A>
    void addTyped(std::string_view cls, std::string_view name, std::string_view sig,
                  std::function<R(A...)> fn) {
        auto parsed = HostSignature::parse(sig);
        bool matches = parsed && parsed->result == hostTypeFor<R>() &&
                       parsed->args == std::vector<HostType>{hostTypeFor<A>()...};
        if (!ENG_CHECK(matches, "registered host callable does not match its signature")) return;
        addHandler(cls, name, sig, [fn = std::move(fn)](std::span<const HostValue> args) {
            return callTyped(fn, args, std::index_sequence_for<A...>{});
        });
    }

    template <class R, class... A, size_t... I>
    static HostValue callTyped(const std::function<R(A...)>& fn, std::span<const HostValue> args,
                               std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            fn(unwrap<A>(args[I])...);
            return std::monostate{};
        } else {
            return toHostValue(fn(unwrap<A>(args[I])...));
        }
    }

    template <class T>
    static decltype(auto) unwrap(const HostValue& v) {
        constexpr HostType type = hostTypeFor<T>();
        if constexpr (type == HostType::Bool)
            return std::get<bool>(v);
        else if constexpr (type == HostType::Float)
            return std::get<float>(v);
        else if constexpr (type == HostType::Int)
            return static_cast<std::remove_cvref_t<T>>(std::get<int32_t>(v));
        else if constexpr (type == HostType::Long)
            return static_cast<std::remove_cvref_t<T>>(std::get<int64_t>(v));
        else
            return (std::get<std::string>(v));  // binds to std::string or std::string_view
    }

    std::map<Key, Handler, std::less<>> _methods;
    std::vector<Call> _calls;
};

}  // namespace eng
