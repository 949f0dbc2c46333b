// Name -> index lookups for one skeleton read (bones, slots, attachment keys): an open
// addressed table over views of names that outlive it. The read looks names up tens of
// thousands of times per content set; a node-based map spends most of that chasing nodes.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::json {

// Two names' bytes compared without a call: names are short, and most lookups compare one
// or two of them. Reads only bytes of the names.
inline bool sameName(std::string_view a, std::string_view b) {
    size_t n = a.size();
    if (n != b.size()) return false;
    auto load8 = [](const char* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    };
    auto load4 = [](const char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    const char *p = a.data(), *q = b.data();
    if (n >= 8) {
        if (n > 16) return std::memcmp(p, q, n) == 0;
        return ((load8(p) ^ load8(q)) | (load8(p + n - 8) ^ load8(q + n - 8))) == 0;
    }
    if (n >= 4) return ((load4(p) ^ load4(q)) | (load4(p + n - 4) ^ load4(q + n - 4))) == 0;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

// A name's hash, eight bytes at a time. Every byte counts: generated names often differ only
// in the middle ("part_012_glow"), and names that hash alike would make lookups crawl.
inline uint64_t nameHash(std::string_view s) {
    uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    // The last up to seven bytes in two overlapping loads (or three bytes), not a loop.
    const char* tail = s.data() + i;
    size_t r = s.size() - i;
    uint64_t rest = 0;
    if (r >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, tail, 4);
        std::memcpy(&hi, tail + r - 4, 4);
        rest = lo | static_cast<uint64_t>(hi) << 32;
    } else if (r > 0) {
        auto byte = [&](size_t k) {
            return static_cast<uint64_t>(static_cast<unsigned char>(tail[k]));
        };
        rest = byte(0) | byte(r / 2) << 8 | byte(r - 1) << 16;
    }
    h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

class NameIndex {
  public:
    struct Entry {
        std::string_view first;
        int second = 0;
        uint32_t tag = 0;  // 0: empty; else the high half of the hash, low bit set
    };

    explicit NameIndex(std::pmr::memory_resource* memory) : _table(memory) {}

    void reserve(size_t count) {
        if (count * 2 > _table.size()) grow(count * 2);
    }
    size_t size() const { return _size; }

    // Null when absent (compare with end(), as with a map).
    const Entry* find(std::string_view name) const {
        if (_table.empty()) return nullptr;
        uint64_t h = nameHash(name);
        uint32_t tag = tagOf(h);
        for (size_t i = h & _mask;; i = (i + 1) & _mask) {
            const Entry& e = _table[i];
            if (e.tag == 0) return nullptr;
            if (e.tag == tag && equal(e.first, name)) return &e;
        }
    }
    const Entry* end() const { return nullptr; }
    size_t count(std::string_view name) const { return find(name) ? 1 : 0; }

    // Adds name -> value unless the name is there; gives its entry and whether it was added.
    std::pair<const Entry*, bool> try_emplace(std::string_view name, int value) {
        if ((_size + 1) * 2 > _table.size()) grow(_table.empty() ? 16 : _table.size() * 2);
        uint64_t h = nameHash(name);
        uint32_t tag = tagOf(h);
        for (size_t i = h & _mask;; i = (i + 1) & _mask) {
            Entry& e = _table[i];
            if (e.tag == 0) {
                e = {name, value, tag};
                ++_size;
                return {&e, true};
            }
            if (e.tag == tag && equal(e.first, name)) return {&e, false};
        }
    }
    void emplace(std::string_view name, int value) { try_emplace(name, value); }

  private:
    static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32) | 1u; }
    static bool equal(std::string_view a, std::string_view b) { return sameName(a, b); }

    void grow(size_t atLeast) {
        size_t capacity = 16;
        while (capacity < atLeast)
            capacity *= 2;
        std::pmr::vector<Entry> old(capacity, _table.get_allocator());
        old.swap(_table);
        _mask = capacity - 1;
        for (const Entry& e : old) {
            if (e.tag == 0) continue;
            size_t i = nameHash(e.first) & _mask;
            while (_table[i].tag != 0)
                i = (i + 1) & _mask;
            _table[i] = e;
        }
    }

    std::pmr::vector<Entry> _table;
    size_t _mask = 0;
    size_t _size = 0;
};

}  // namespace eng::json
