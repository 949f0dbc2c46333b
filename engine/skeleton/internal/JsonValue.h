// A read-only view of one value of a parsed JSON document (simdjson's DOM tape), with the few
// questions the skeleton reader asks. Views are two words and copy freely; they stay valid
// while the parser that made them is not reused.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    double GetDouble() const {
        switch (_type) {
            case Type::INT64:
                return static_cast<double>(_e.get_int64().value_unsafe());
            case Type::UINT64:
                return static_cast<double>(_e.get_uint64().value_unsafe());
            default:
                return _e.get_double().value_unsafe();
        }
    }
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
    static Key runtime(const char* s) { return Key(s, std::strlen(s)); }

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

// An optional value: what a lookup of a member that may be absent gives.
class MaybeValue {
  public:
    MaybeValue() = default;
    MaybeValue(std::nullptr_t) {}  // NOLINT: absent, as `return nullptr` reads
    explicit MaybeValue(const Value& v) : _v(v), _present(true) {}
    explicit operator bool() const { return _present; }
    const Value& operator*() const { return _v; }
    const Value* operator->() const { return &_v; }

  private:
    Value _v;
    bool _present = false;
};

}  // namespace eng::json
