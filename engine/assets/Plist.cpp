#include "engine/assets/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/assets/DataDecoding.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr int kMaxDepth = 128;  // deeper files are refused rather than risking the stack
constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

bool parseNumber(const std::string& s, double& out) {
    const char* begin = s.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')
        ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin) return false;
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

size_t elementCount(const pugi::xml_node& node) {
    size_t n = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        n += c.type() == pugi::node_element;
    return n;
}

class Converter {
  public:
    std::string error;

    bool convert(const pugi::xml_node& node, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = node.name();
        using T = PlistValue::Type;
        if (!std::strcmp(name, "dict")) return convertDict(node, out, depth);
        if (!std::strcmp(name, "array")) {
            out = PlistValue::makeContainer(T::Array);
            out.reserve(elementCount(node));
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                PlistValue item;
                if (!convert(c, item, depth + 1)) return false;
                out.add({}, std::move(item));
            }
            return true;
        }
        if (!std::strcmp(name, "string")) {
            out = PlistValue::makeString(T::String, node.child_value());
            return true;
        }
        if (!std::strcmp(name, "date")) {
            out = PlistValue::makeString(T::Date, node.child_value());
            return true;
        }
        if (!std::strcmp(name, "data")) {
            std::vector<uint8_t> bytes;
            if (!base64Decode(node.child_value(), bytes)) return fail("bad base64 in <data>");
            out = PlistValue::makeString(T::Data, std::string(bytes.begin(), bytes.end()));
            return true;
        }
        if (!std::strcmp(name, "integer") || !std::strcmp(name, "real")) {
            double v = 0;
            if (!parseNumber(node.child_value(), v))
                return fail(where() + "bad number \"" + node.child_value() + "\"");
            bool integer = name[0] == 'i';
            // Readers convert integers to 64 bits; one beyond that has no honest reading.
            if (integer && !(v > -kInt64Limit && v < kInt64Limit))
                return fail(where() + "integer " + node.child_value() + " out of range");
            out = PlistValue::makeNumber(integer ? T::Integer : T::Real, v);
            return true;
        }
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            out = PlistValue::makeNumber(T::Bool, name[0] == 't' ? 1 : 0);
            return true;
        }
        return fail(std::string("unknown element <") + name + ">");
    }

  private:
    std::string key;  // the dict key whose value is being read, for messages

    std::string where() const { return key.empty() ? std::string() : "key '" + key + "': "; }

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    bool convertDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        out = PlistValue::makeContainer(PlistValue::Type::Dict);
        out.reserve(elementCount(node) / 2);
        pugi::xml_node c = node.first_child();
        while (c) {
            if (c.type() != pugi::node_element) {
                c = c.next_sibling();
                continue;
            }
            if (std::strcmp(c.name(), "key") != 0) return fail("dict entry without <key>");
            std::string entryKey = c.child_value();
            pugi::xml_node v = c.next_sibling();
            while (v && v.type() != pugi::node_element)
                v = v.next_sibling();
            if (!v) return fail("key '" + entryKey + "' has no value");
            PlistValue value;
            std::swap(key, entryKey);
            bool ok = convert(v, value, depth + 1);
            std::swap(key, entryKey);
            if (!ok) return false;
            out.add(std::move(entryKey), std::move(value));
            c = v.next_sibling();
        }
        return true;
    }
};

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    if (_type != Type::Dict) return nullptr;
    for (size_t i = _keys.size(); i-- > 0;)
        if (_keys[i] == key) return &_items[i];
    return nullptr;
}

double PlistValue::asReal(double fallback) const {
    switch (_type) {
        case Type::Integer:
        case Type::Real:
        case Type::Bool:
            return _number;
        case Type::String: {
            double v = 0;
            return parseNumber(_text, v) ? v : fallback;
        }
        default:
            return fallback;
    }
}

int64_t PlistValue::asInt(int64_t fallback) const {
    double v = asReal(std::nan(""));
    if (std::isnan(v) || v > 9.2e18 || v < -9.2e18) return fallback;
    return static_cast<int64_t>(v);
}

bool PlistValue::asBool(bool fallback) const {
    if (_type == Type::String) {
        if (_text == "true" || _text == "YES" || _text == "1") return true;
        if (_text == "false" || _text == "NO" || _text == "0") return false;
        return fallback;
    }
    double v = asReal(std::nan(""));
    return std::isnan(v) ? fallback : v != 0;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (_type) {
        case Type::String:
        case Type::Date:
        case Type::Data:
            return _text;
        case Type::Integer:
            return std::to_string(static_cast<long long>(_number));
        case Type::Real:
            return std::to_string(_number);
        case Type::Bool:
            return _number != 0 ? "true" : "false";
        default:
            return fallback;
    }
}

double PlistValue::realFor(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asReal(fallback) : fallback;
}

int64_t PlistValue::intFor(const std::string& key, int64_t fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

PlistValue PlistValue::makeString(Type type, std::string text) {
    PlistValue v;
    v._type = type;
    v._text = std::move(text);
    return v;
}

PlistValue PlistValue::makeNumber(Type type, double value) {
    PlistValue v;
    v._type = type;
    v._number = value;
    return v;
}

PlistValue PlistValue::makeContainer(Type type) {
    PlistValue v;
    v._type = type;
    return v;
}

void PlistValue::reserve(size_t count) {
    if (_type == Type::Dict) _keys.reserve(count);
    _items.reserve(count);
}

void PlistValue::add(std::string key, PlistValue value) {
    // No duplicate check: sheets have hundreds of keys and lookups search from the back.
    if (_type == Type::Dict) _keys.push_back(std::move(key));
    _items.push_back(std::move(value));
}

PlistValue parsePlist(const uint8_t* data, size_t size, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        error =
            std::string("XML error: ") + r.description() + " at byte " + std::to_string(r.offset);
        return {};
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> element";
        return {};
    }
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element)
        top = top.next_sibling();
    if (!top) {
        error = "empty <plist>";
        return {};
    }
    Converter conv;
    PlistValue out;
    if (!conv.convert(top, out, 0)) {
        error = conv.error;
        return {};
    }
    return out;
}

PlistValue loadPlistFile(const std::string& file) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathOrLog(file, "plist");
    if (path.empty()) return {};
    std::vector<uint8_t> bytes = fu->getDataFromFile(path);
    if (bytes.empty()) {
        log("plist %s unreadable: empty file", file.c_str());
        return {};
    }
    std::string error;
    PlistValue v = parsePlist(bytes.data(), bytes.size(), error);
    if (v.isNone()) log("plist %s unreadable: %s", file.c_str(), error.c_str());
    return v;
}

}  // namespace eng
