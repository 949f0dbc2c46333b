#include "engine/host/HostSignature.h"

namespace eng {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of text and drops it; empty on anything we do not support.
std::optional<HostType> takeType(std::string_view& text, bool allowVoid) {
    if (text.empty()) return std::nullopt;
    HostType type;
    size_t length = 1;
    switch (text.front()) {
        case 'V':
            if (!allowVoid) return std::nullopt;
            type = HostType::Void;
            break;
        case 'Z':
            type = HostType::Bool;
            break;
        case 'I':
            type = HostType::Int;
            break;
        case 'J':
            type = HostType::Long;
            break;
        case 'F':
            type = HostType::Float;
            break;
        case 'L':
            if (text.substr(0, kStringType.size()) != kStringType) return std::nullopt;
            type = HostType::String;
            length = kStringType.size();
            break;
        default:
            return std::nullopt;
    }
    text.remove_prefix(length);
    return type;
}

}  // namespace

std::optional<HostSignature> HostSignature::parse(std::string_view jni) {
    if (jni.empty() || jni.front() != '(') return std::nullopt;
    jni.remove_prefix(1);
    HostSignature sig;
    while (!jni.empty() && jni.front() != ')') {
        auto type = takeType(jni, false);
        if (!type) return std::nullopt;
        sig.args.push_back(*type);
    }
    if (jni.empty()) return std::nullopt;
    jni.remove_prefix(1);
    auto result = takeType(jni, true);
    if (!result || !jni.empty()) return std::nullopt;
    sig.result = *result;
    return sig;
}

}  // namespace eng
