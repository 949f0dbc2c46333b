#include "engine/host/HostValue.h"

#include <cstdio>

namespace eng {

const char* hostTypeName(HostType type) {
    switch (type) {
        case HostType::Void:
            return "void";
        case HostType::Bool:
            return "bool";
        case HostType::Int:
            return "int";
        case HostType::Long:
            return "long";
        case HostType::Float:
            return "float";
        case HostType::String:
            return "string";
    }
    return "?";
}

namespace {
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
}  // namespace

std::string describeHostValue(const HostValue& v) {
    switch (hostTypeOf(v)) {
        case HostType::Void:
            return "void";
        case HostType::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case HostType::Int:
            return std::to_string(std::get<int32_t>(v));
        case HostType::Long:
            return std::to_string(std::get<int64_t>(v)) + "L";
        case HostType::Float: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(std::get<float>(v)));
            return buf;
        }
        case HostType::String:
            return quoted(std::get<std::string>(v));
    }
    return "?";
}

}  // namespace eng
