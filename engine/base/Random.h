// The engine's one shared random source. Seeded from the system at start-up unless a seed is
// given; the mapping from the generator's bits to ranges is our own, so a seed replays the same
// draws with any compiler and standard library.
#pragma once

#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 0) { setSeed(seed); }
    void setSeed(uint64_t seed);
    void seedFromEntropy();
    uint64_t seed() const { return _seed; }

    uint64_t nextU64();
    // Uniform in [min, max], both inclusive; max < min swaps them.
    int nextInt(int min, int max);
    // Uniform in [min, max).
    double nextReal(double min, double max);

  private:
    uint64_t _seed = 0;
    uint64_t _state[4] = {};
};

Random& sharedRandom();

// Shorthands on the shared source, in the shape the game uses them.
inline int randomInt(int min, int max) {
    return sharedRandom().nextInt(min, max);
}
inline float randomReal(float min, float max) {
    return static_cast<float>(sharedRandom().nextReal(min, max));
}
inline float random0To1() {
    return randomReal(0.0f, 1.0f);
}
inline float randomMinus1To1() {
    return randomReal(-1.0f, 1.0f);
}

}  // namespace eng
