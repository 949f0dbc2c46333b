// Values that cross the host boundary: the argument and result types of host methods.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace eng {

// One entry per JNI type letter we pass: V Z I J F and Ljava/lang/String;.
enum class HostType { Void, Bool, Int, Long, Float, String };

// std::monostate is the result of a void method. Index order matches HostType.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

inline HostType hostTypeOf(const HostValue& v) {
    return static_cast<HostType>(v.index());
}
const char* hostTypeName(HostType type);
// Readable form for logs and call dumps: void, true, 42, 7L, 0.5f, "text" (escaped).
std::string describeHostValue(const HostValue& v);

namespace detail {
template <class T>
inline constexpr bool kAlwaysFalse = false;
}

// The host type a C++ parameter or return type stands for (strings by value, reference or view).
template <class T>
constexpr HostType hostTypeFor() {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<D>)
        return HostType::Void;
    else if constexpr (std::is_same_v<D, bool>)
        return HostType::Bool;
    else if constexpr (std::is_same_v<D, float>)
        return HostType::Float;
    else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4)
        return HostType::Int;
    else if constexpr (std::is_integral_v<D> && sizeof(D) == 8)
        return HostType::Long;
    else if constexpr (std::is_convertible_v<D, std::string_view>)
        return HostType::String;
    else
        static_assert(detail::kAlwaysFalse<D>, "host values are bool, integers, float or strings");
}

// Wraps a C++ argument; double is refused at compile time (no host method takes one).
template <class T>
HostValue toHostValue(T&& value) {
    constexpr HostType type = hostTypeFor<T>();
    if constexpr (type == HostType::Bool)
        return HostValue(std::in_place_type<bool>, value);
    else if constexpr (type == HostType::Float)
        return HostValue(std::in_place_type<float>, value);
    else if constexpr (type == HostType::Int)
        return HostValue(std::in_place_type<int32_t>, static_cast<int32_t>(value));
    else if constexpr (type == HostType::Long)
        return HostValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
    else
        return HostValue(std::in_place_type<std::string>, std::string_view(value));
}

}  // namespace eng
