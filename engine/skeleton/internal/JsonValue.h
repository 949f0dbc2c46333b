// A read-only view of one value of a parsed JSON document, read straight off simdjson's DOM
// tape (the layout its documentation gives: one 64-bit word per value, its type in the top
// byte; numbers take a second word; arrays and objects point past their end; strings point
// into the string store, length first). The skeleton reader walks every value of a file, and
// going through simdjson's element classes costs a type switch and an out-of-line skip per
// member. Views are two words and copy freely; they stay valid while the parser that made
// them is not reused.
#pragma once

#include <simdjson.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace eng::json {

// The tape layout read here is the one simdjson 3 documents; a new major version may change it,
// and the build should stop rather than read it wrongly.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3, "check the tape layout of this simdjson");

// The two stores of one parsed document.
struct Document {
    const uint64_t* tape = nullptr;
    const uint8_t* strings = nullptr;

    explicit Document(const simdjson::dom::parser& parser)
        : tape(parser.doc.tape.get()), strings(parser.doc.string_buf.get()) {}
    Document() = default;
};

class Value {
  public:
    // A null value of no document.
    Value() : _word(&kNull) {}
    Value(const Document& doc, const uint64_t* word) : _doc(&doc), _word(word) {}
    // The document's top-level value.
    static Value root(const Document& doc) { return Value(doc, doc.tape + 1); }

    bool IsObject() const { return type() == '{'; }
    bool IsArray() const { return type() == '['; }
    bool IsString() const { return type() == '"'; }
    bool IsBool() const { return type() == 't' || type() == 'f'; }
    bool IsNull() const { return type() == 'n'; }
    bool IsNumber() const { return type() == 'd' || type() == 'l' || type() == 'u'; }
    // An integer that fits in 32 bits (as written: "1.0" is not one).
    bool IsInt() const {
        if (type() != 'l') return false;
        int64_t v = int64();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    int GetInt() const { return static_cast<int>(int64()); }
    // Any number (integers converted).
    double GetDouble() const {
        char t = type();
        if (t == 'd') [[likely]] {
            double d;
            std::memcpy(&d, _word + 1, sizeof d);
            return d;
        }
        return t == 'l' ? static_cast<double>(int64()) : static_cast<double>(_word[1]);
    }
    bool GetBool() const { return type() == 't'; }
    // The first `n` elements of an array as floats; false when one is no number of at most
    // `limit` in size (or there are fewer). Numbers take two words each, so a run of them is
    // read without a skip.
    bool GetNumbers(float* out, size_t n, double limit) const {
        if (!IsArray() || Size() < n) return false;
        const uint64_t* p = _word + 1;
        for (size_t i = 0; i < n; ++i, p += 2) {
            Value v(*_doc, p);
            if (!v.IsNumber()) return false;
            double d = v.GetDouble();
            if (!(std::fabs(d) <= limit)) return false;  // also NaN
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    std::string_view GetStringView() const {
        const uint8_t* at = _doc->strings + (*_word & kPayload);
        uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }
    // Array element or object member count (as simdjson keeps it: at most 0xFFFFFF).
    size_t Size() const {
        return IsArray() || IsObject() ? static_cast<size_t>((*_word >> 32) & 0xFFFFFF) : 0;
    }
    bool Empty() const { return Size() == 0; }

    // The same value of the same document.
    bool sameAs(const Value& o) const { return _word == o._word; }

    // The member named `key` of an object; false when absent (or this is no object).
    bool find(std::string_view key, Value& out) const {
        if (!IsObject()) return false;
        bool found = false;
        forEachMember([&](std::string_view name, const Value& v) {
            if (!found && name == key) out = v, found = true;
        });
        return found;
    }

    // Calls f(name, value) for each member of an object (of anything else, none).
    template <class F>
    void forEachMember(F f) const {
        if (!IsObject()) return;
        for (const uint64_t *p = _word + 1, *end = last(); p != end;) {
            Value name(*_doc, p), value(*_doc, p + 1);
            f(name.GetStringView(), value);
            p = value.next();
        }
    }
    // Only for values that are arrays / objects.
    class ArrayRange GetArray() const;
    class ObjectRange GetObject() const;

  private:
    friend class ArrayRange;
    friend class ObjectRange;
    static constexpr uint64_t kPayload = 0x00FFFFFFFFFFFFFF;
    static constexpr uint64_t kNull = uint64_t{'n'} << 56;

    char type() const { return static_cast<char>(*_word >> 56); }
    int64_t int64() const {
        int64_t v;
        std::memcpy(&v, _word + 1, sizeof v);
        return v;
    }
    // The closing word of an array or object.
    const uint64_t* last() const { return _doc->tape + static_cast<uint32_t>(*_word) - 1; }
    // The first word after this value (of a document). Members alternate between texts,
    // numbers and objects, so the step is chosen without a branch.
    const uint64_t* next() const {
        uint64_t w = *_word;
        auto t = static_cast<unsigned char>(w >> 56);
        const uint64_t* scalar = _word + 1 + ((t == 'd') | (t == 'l') | (t == 'u'));
        const uint64_t* container = _doc->tape + static_cast<uint32_t>(w);
        return (t | 0x20) == '{' ? container : scalar;  // '{' or '['
    }

    const Document* _doc = nullptr;
    const uint64_t* _word;
};

struct Member {
    std::string_view name;
    Value value;
};

// A loop over an array's values; the iterator keeps the current item so loops may bind it by
// reference.
class ArrayRange {
  public:
    class iterator {
      public:
        explicit iterator(Value v) : _v(v) {}
        const Value& operator*() const { return _v; }
        iterator& operator++() {
            _v._word = _v.next();
            return *this;
        }
        bool operator!=(const iterator& o) const { return _v._word != o._v._word; }

      private:
        Value _v;
    };
    explicit ArrayRange(const Value& array) : _array(array) {}
    iterator begin() const { return iterator(Value(*_array._doc, _array._word + 1)); }
    iterator end() const { return iterator(Value(*_array._doc, _array.last())); }

  private:
    Value _array;
};

// The same over an object's members.
class ObjectRange {
  public:
    class iterator {
      public:
        iterator(const Document* doc, const uint64_t* at) : _doc(doc), _at(at) {}
        const Member& operator*() {
            _current.value = Value(*_doc, _at + 1);
            _current.name = Value(*_doc, _at).GetStringView();
            return _current;
        }
        iterator& operator++() {
            _at = Value(*_doc, _at + 1).next();
            return *this;
        }
        bool operator!=(const iterator& o) const { return _at != o._at; }

      private:
        const Document* _doc;
        const uint64_t* _at;  // the member's name
        Member _current;
    };
    explicit ObjectRange(const Value& object) : _object(object) {}
    iterator begin() const { return iterator(_object._doc, _object._word + 1); }
    iterator end() const { return iterator(_object._doc, _object.last()); }

  private:
    Value _object;
};

inline ArrayRange Value::GetArray() const {
    return ArrayRange(*this);
}
inline ObjectRange Value::GetObject() const {
    return ObjectRange(*this);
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

// The member names one reader function wants. Names of up to 16 bytes are found without a
// branch on their content: their bytes as two words pick one candidate from a table the set
// arranges so that its names never share a place, and one comparison of length and words
// decides. (Branching on a name's length or bytes mispredicts on every other member of a
// file's small objects.)
class KeySet {
  public:
    static constexpr size_t kMaxKeys = 32;

    KeySet() { std::memset(_slot, kAbsent, sizeof _slot); }
    template <size_t N>
    explicit KeySet(const Key (&keys)[N]) : KeySet() {
        add(keys, N);
    }
    // The keys get the indices from size() on.
    void add(const Key* keys, size_t n) {
        for (size_t i = 0; i < n && _count < kMaxKeys; ++i) {
            char bytes[16] = {};
            std::memcpy(bytes, keys[i].text, keys[i].length < 16 ? keys[i].length : 16);
            _words[_count] = words(bytes, keys[i].length);
            _length[_count] = keys[i].length;
            _keys[_count++] = keys[i];
        }
        arrange();
    }
    size_t size() const { return _count; }

    // The index of `name`, or -1. The name's bytes must be followed by 15 readable bytes, as
    // every name in a parsed document's string store is (the store has room to spare).
    int find(std::string_view name) const {
        size_t n = name.size();
        if (n == 0 || n > 16) [[unlikely]]
            return scan(name);
        Words w = words(name.data(), n);
        uint8_t i = _slot[place(w, n)];
        if (i == kMany) [[unlikely]]
            return scan(name);
        bool hit = (_length[i] == n) & (_words[i].head == w.head) & (_words[i].tail == w.tail);
        return hit ? i : -1;
    }

  private:
    static constexpr uint8_t kAbsent = kMaxKeys;  // the entry that matches no name
    static constexpr uint8_t kMany = 0xFE;
    struct Words {
        uint64_t head, tail;
    };
    // The first `n` (up to 16) bytes at `s` as two words, the bytes past `n` cleared.
    static Words words(const char* s, size_t n) {
        uint64_t head, tail;
        std::memcpy(&head, s, 8);
        std::memcpy(&tail, s + 8, 8);
        uint64_t headMask = n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (n * 8)) - 1;
        uint64_t tailMask = n >= 16  ? ~uint64_t{0}
                            : n <= 8 ? 0
                                     : (uint64_t{1} << ((n - 8) * 8)) - 1;
        return {head & headMask, tail & tailMask};
    }
    size_t place(const Words& w, size_t n) const {
        return static_cast<size_t>(((w.head ^ w.tail) + n) * _multiplier >> 56);
    }
    // Chooses the multiplier that gives every key its own place (a few tries); keys that
    // still share one are found by scanning.
    void arrange() {
        uint64_t m = 0x9E3779B97F4A7C15ull;
        for (int attempt = 0; attempt < 1000; ++attempt, m = m * 6364136223846793005ull + 1) {
            _multiplier = m | 1;
            std::memset(_slot, kAbsent, sizeof _slot);
            bool clash = false;
            for (size_t i = 0; i < _count && !clash; ++i) {
                if (_length[i] == 0 || _length[i] > 16) continue;
                uint8_t& slot = _slot[place(_words[i], _length[i])];
                clash = slot != kAbsent;
                slot = static_cast<uint8_t>(i);
            }
            if (!clash) return;
        }
        std::memset(_slot, kAbsent, sizeof _slot);
        for (size_t i = 0; i < _count; ++i) {
            if (_length[i] == 0 || _length[i] > 16) continue;
            uint8_t& slot = _slot[place(_words[i], _length[i])];
            slot = slot == kAbsent ? static_cast<uint8_t>(i) : kMany;
        }
    }
    int scan(std::string_view name) const {
        for (size_t i = 0; i < _count; ++i) {
            if (_keys[i].length == name.size() &&
                std::memcmp(_keys[i].text, name.data(), name.size()) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    Key _keys[kMaxKeys];
    Words _words[kMaxKeys + 1] = {};
    size_t _length[kMaxKeys + 1] = {};  // the last entry stays 0: no name found matches it
    size_t _count = 0;
    uint64_t _multiplier = 1;
    uint8_t _slot[256];
};

// An optional value: what a lookup of a member that may be absent gives.
class MaybeValue {
  public:
    // Absent: only the flag is set (the readers make arrays of these per key frame).
    MaybeValue() {}
    MaybeValue(std::nullptr_t) {}  // NOLINT: absent, as `return nullptr` reads
    explicit MaybeValue(const Value& v) : _v(v), _present(true) {}
    // Holds `v` from now on, in place; a null counts as absent.
    void assignUnlessNull(const Value& v) {
        new (&_v) Value(v);
        _present = !v.IsNull();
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
