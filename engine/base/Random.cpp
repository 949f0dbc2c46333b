#include "engine/base/Random.h"

#include <chrono>
#include <random>

namespace eng {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    _seed = seed;
    uint64_t x = seed;
    for (uint64_t& s : _state)
        s = splitMix(x);
}

void Random::seedFromEntropy() {
    std::random_device rd;
    uint64_t s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    s ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    setSeed(s);
}

// xoshiro256**
uint64_t Random::nextU64() {
    uint64_t result = rotl(_state[1] * 5, 7) * 9;
    uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = rotl(_state[3], 45);
    return result;
}

int Random::nextInt(int min, int max) {
    if (max < min) std::swap(min, max);
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t v;
    do {
        v = nextU64();
    } while (v >= limit);
    return static_cast<int>(min + static_cast<int64_t>(v % range));
}

double Random::nextReal(double min, double max) {
    double unit = static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

Random& sharedRandom() {
    static Random r = [] {
        Random x;
        x.seedFromEntropy();
        return x;
    }();
    return r;
}

}  // namespace eng
