// Apple XML property lists: the tree of values that sprite sheets and particle files are
// written in. Numbers read leniently (an integer where a real is expected and the reverse, a
// numeric string), because hand-edited and tool-written files differ there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PlistValue {
  public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };

    Type type() const { return _type; }
    bool isNone() const { return _type == Type::None; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }

    // Dict lookup; null when this is not a dict or the key is absent. A key written twice
    // reads as its last value.
    const PlistValue* find(const std::string& key) const;
    // Dict entries in file order.
    const std::vector<std::string>& keys() const { return _keys; }
    // Dict values (parallel to keys()) or array items.
    const std::vector<PlistValue>& items() const { return _items; }

    // Conversions; `fallback` when the value has no sensible reading as that type.
    double asReal(double fallback = 0) const;
    int64_t asInt(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Strings and dates as written; numbers in decimal; data as its decoded bytes.
    std::string asString(const std::string& fallback = {}) const;

    // Shorthands for dict members.
    double realFor(const std::string& key, double fallback = 0) const;
    int64_t intFor(const std::string& key, int64_t fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;
    std::string stringFor(const std::string& key, const std::string& fallback = {}) const;

    static PlistValue makeString(Type type, std::string text);
    static PlistValue makeNumber(Type type, double value);
    static PlistValue makeContainer(Type type);
    // Dict: adds `key` (a repeated key shadows the earlier entry). Array: appends (key ignored).
    void add(std::string key, PlistValue value);
    void reserve(size_t count);

  private:
    Type _type = Type::None;
    std::string _text;   // string, date, data bytes
    double _number = 0;  // integer, real, bool
    std::vector<std::string> _keys;
    std::vector<PlistValue> _items;
};

// Parses an XML plist. On failure returns a None value and puts the reason in `error`.
PlistValue parsePlist(const uint8_t* data, size_t size, std::string& error);
// Reads `file` through the search paths; logs one line naming the file on any failure.
PlistValue loadPlistFile(const std::string& file);

}  // namespace eng
