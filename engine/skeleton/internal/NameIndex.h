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
        uint64_t h = hash(name);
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
        uint64_t h = hash(name);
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
    // Every byte counts, eight at a time: generated names often differ only in the middle
    // ("part_012_glow"), and names that hash alike would make lookups crawl.
    static uint64_t hash(std::string_view s) {
        uint64_t h = s.size() * 0x9E3779B97F4A7C15ull;
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        uint64_t rest = 0;
        for (size_t k = 0; i + k < s.size(); ++k)
            rest |= static_cast<uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
        h = (h ^ rest) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 29);
    }
    static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32) | 1u; }
    static bool equal(std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
    }

    void grow(size_t atLeast) {
        size_t capacity = 16;
        while (capacity < atLeast)
            capacity *= 2;
        std::pmr::vector<Entry> old(capacity, _table.get_allocator());
        old.swap(_table);
        _mask = capacity - 1;
        for (const Entry& e : old) {
            if (e.tag == 0) continue;
            size_t i = hash(e.first) & _mask;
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
