// A parsed JNI method signature, limited to the types host methods use: "(Ljava/lang/String;I)V".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/host/HostValue.h"

namespace eng {

struct HostSignature {
    std::vector<HostType> args;  // never Void
    HostType result = HostType::Void;

    // Empty when the text is malformed or uses a type we do not pass (arrays, other objects,
    // byte, char, short, double).
    static std::optional<HostSignature> parse(std::string_view jni);
};

}  // namespace eng
