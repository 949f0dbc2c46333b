// A read-only view of one value of a parsed JSON document (simdjson's DOM tape), with the few
// questions the skeleton reader asks. Views are two words and copy freely; they stay valid
// while the parser that made them is not reused.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace eng::json {

class Value {
  public:
    Value() = default;
    explicit Value(simdjson::dom::element e) : _e(e), _type(e.type()) {}

    bool IsObject() const { return _type == Type::OBJECT; }
    bool IsArray() const { return _type == Type::ARRAY; }
    bool IsString() const { return _type == Type::STRING; }
    bool IsBool() const { return _type == Type::BOOL; }
    bool IsNull() const { return _type == Type::NULL_VALUE; }
    bool IsNumber() const {
        return _type == Type::INT64 || _type == Type::UINT64 || _type == Type::DOUBLE;
    }
    // An integer that fits in 32 bits (as written: "1.0" is not one).
    bool IsInt() const {
        if (_type != Type::INT64) return false;
        int64_t v = _e.get_int64().value_unsafe();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    int GetInt() const { return static_cast<int>(_e.get_int64().value_unsafe()); }
    // Any number (simdjson converts integers).
    double GetDouble() const { return _e.get_double().value_unsafe(); }
    bool GetBool() const { return _e.get_bool().value_unsafe(); }
    std::string_view GetStringView() const { return _e.get_string().value_unsafe(); }
    // Array element or object member count.
    size_t Size() const {
        if (_type == Type::ARRAY) return _e.get_array().value_unsafe().size();
        if (_type == Type::OBJECT) return _e.get_object().value_unsafe().size();
        return 0;
    }
    bool Empty() const { return Size() == 0; }

    // The same value of the same document.
    bool sameAs(const Value& o) const { return std::memcmp(&_e, &o._e, sizeof _e) == 0; }

    // The member named `key` of an object; false when absent (or this is no object).
    bool find(std::string_view key, Value& out) const {
        if (_type != Type::OBJECT) return false;
        simdjson::dom::element e;
        if (_e.get_object().value_unsafe().at_key(key).get(e) != simdjson::SUCCESS) return false;
        out = Value(e);
        return true;
    }

    // Calls f(name, value) for each member of an object, straight off the parser's tape (no
    // view of the member is built and copied first: the loops over key frames and attachments
    // run through here).
    template <class F>
    void forEachMember(F f) const {
        simdjson::dom::object o = _e.get_object().value_unsafe();
        for (auto it = o.begin(), end = o.end(); it != end; ++it)
            f(it.key(), it.value());
    }

    // Only for values that are arrays / objects.
    class ArrayRange GetArray() const;
    class ObjectRange GetObject() const;

  private:
    using Type = simdjson::dom::element_type;
    simdjson::dom::element _e;
    Type _type = Type::NULL_VALUE;
};

struct Member {
    std::string_view name;
    Value value;
};

// A loop over an array's values or an object's members; the iterator keeps the current item
// so loops may bind it by reference.
template <class Simd, class Item, Item (*make)(const typename Simd::iterator&)>
class Range {
  public:
    class iterator {
      public:
        explicit iterator(typename Simd::iterator it) : _it(it) {}
        const Item& operator*() {
            _current = make(_it);
            return _current;
        }
        iterator& operator++() {
            ++_it;
            return *this;
        }
        bool operator!=(const iterator& o) const { return _it != o._it; }

      private:
        typename Simd::iterator _it;
        Item _current;
    };
    explicit Range(Simd s) : _s(s) {}
    iterator begin() const { return iterator(_s.begin()); }
    iterator end() const { return iterator(_s.end()); }

  private:
    Simd _s;
};

inline Value arrayItem(const simdjson::dom::array::iterator& it) {
    return Value(*it);
}
inline Member objectItem(const simdjson::dom::object::iterator& it) {
    return {it.key(), Value(it.value())};
}
class ArrayRange : public Range<simdjson::dom::array, Value, arrayItem> {
    using Range::Range;
};
class ObjectRange : public Range<simdjson::dom::object, Member, objectItem> {
    using Range::Range;
};

inline ArrayRange Value::GetArray() const {
    return ArrayRange(_e.get_array().value_unsafe());
}
inline ObjectRange Value::GetObject() const {
    return ObjectRange(_e.get_object().value_unsafe());
}

// A member name with the tag lookups compare first: its length and first seven bytes.
// Worked out at compile time for the literal names the reader asks for.
struct Key {
    template <size_t N>
    consteval Key(const char (&s)[N]) : text(s), length(N - 1), tag(tagOf(s, N - 1)) {}
    constexpr Key() : Key("", 0) {}

    static constexpr uint64_t tagOf(const char* s, size_t n) {
        uint64_t tag = static_cast<uint64_t>(n < 255 ? n : 255) << 56;
        for (size_t i = 0; i < n && i < 7; ++i)
            tag |= static_cast<uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
        return tag;
    }

    const char* text;
    size_t length;
    uint64_t tag;

  private:
    constexpr Key(const char* s, size_t n) : text(s), length(n), tag(tagOf(s, n)) {}
};

// The member names one reader function wants, each found in a few steps: a 64-entry table by
// length, first and last byte gives the one candidate to compare (or, rarely, says to scan).
class KeySet {
  public:
    static constexpr size_t kMaxKeys = 32;

    KeySet() { std::memset(_slot, kNone, sizeof _slot); }
    template <size_t N>
    explicit KeySet(const Key (&keys)[N]) : KeySet() {
        add(keys, N);
    }
    // The keys get the indices from size() on.
    void add(const Key* keys, size_t n) {
        for (size_t i = 0; i < n && _count < kMaxKeys; ++i) {
            uint8_t& slot = _slot[hash(keys[i].text, keys[i].length)];
            slot = slot == kNone ? static_cast<uint8_t>(_count) : kMany;
            _words[_count] = words(keys[i].text, keys[i].length);
            _keys[_count++] = keys[i];
        }
    }
    size_t size() const { return _count; }

    // The index of `name`, or -1.
    int find(std::string_view name) const {
        if (name.empty()) return -1;
        uint8_t slot = _slot[hash(name.data(), name.size())];
        if (slot == kNone) return -1;
        if (slot != kMany) return equal(slot, name) ? slot : -1;
        for (size_t i = 0; i < _count; ++i) {
            if (equal(i, name)) return static_cast<int>(i);
        }
        return -1;
    }

  private:
    static constexpr uint8_t kNone = 0xFF, kMany = 0xFE;
    static size_t hash(const char* s, size_t n) {
        return (n * 5 + static_cast<unsigned char>(s[0]) * 3 +
                static_cast<unsigned char>(s[n - 1])) &
               63;
    }
    // A name of up to 16 bytes as two words that together hold every byte (head and tail
    // overlap): equal lengths and words mean equal names, with no loop over the bytes.
    struct Words {
        uint64_t head, tail;
        bool operator==(const Words&) const = default;
    };
    template <class T>
    static uint64_t load(const char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static Words words(const char* s, size_t n) {
        if (n >= 8) return {load<uint64_t>(s), load<uint64_t>(s + n - 8)};
        if (n >= 4) return {load<uint32_t>(s), load<uint32_t>(s + n - 4)};
        auto byte = [&](size_t i) {
            return static_cast<uint64_t>(static_cast<unsigned char>(s[i]));
        };
        return {byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16, 0};
    }
    bool equal(size_t i, std::string_view name) const {
        const Key& k = _keys[i];
        if (k.length != name.size()) return false;
        if (k.length <= 16) return words(name.data(), name.size()) == _words[i];
        return std::memcmp(k.text, name.data(), k.length) == 0;
    }

    Key _keys[kMaxKeys];
    Words _words[kMaxKeys];
    size_t _count = 0;
    uint8_t _slot[64];
};

// An optional value: what a lookup of a member that may be absent gives.
class MaybeValue {
  public:
    // Absent: only the flag is set (the readers make arrays of these per key frame).
    MaybeValue() {}
    MaybeValue(std::nullptr_t) {}  // NOLINT: absent, as `return nullptr` reads
    explicit MaybeValue(const Value& v) : _v(v), _present(true) {}
    // Holds `e` from now on, in place.
    void assign(simdjson::dom::element e) {
        new (&_v) Value(e);
        _present = true;
    }
    explicit operator bool() const { return _present; }
    const Value& operator*() const { return _v; }
    const Value* operator->() const { return &_v; }

  private:
    union {
        Value _v;  // set when present
    };
    bool _present = false;
};

}  // namespace eng::json
