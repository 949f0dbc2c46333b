// The save encodings' constants and the coin gift amounts: change none of them once players
// have saves, or those saves stop reading back.
//
// The wallet's copies are 32-bit: B times the largest total must stay far below 2^31, so the
// factors are small and addToCoins refuses totals beyond kMaxCoins.
#pragma once

#include <array>
#include <cstdint>

namespace GameConfig {
constexpr int32_t kCoinFactorA = 7;
constexpr int32_t kCoinFactorK = 3;  // B = k * A
constexpr int32_t kCoinFactorB = kCoinFactorA * kCoinFactorK;
constexpr int32_t kMaxCoins = 50'000'000;  // * B = 1.05e9 < 2^31
constexpr int32_t kShipFactorE = 17;
constexpr int32_t kScoreFactorD = 13;
constexpr int32_t kMaxScore = 100'000'000;  // * D = 1.3e9 < 2^31
constexpr int32_t kGiftWaitFactor = 11;

constexpr int kShipCount = 19;
// Ship N is unlocked while "kSaveShip" + N holds exactly entry N - 1.
constexpr std::array<int16_t, kShipCount> kShipKeyValues = {
    4417,   -2290, 13911, 30021, -18765, 7359,   22861, -9532,  1783, 27409,
    -31107, 11573, -5519, 19288, 25147,  -14683, 8821,  -27734, 16001};
constexpr int32_t kSpecialShip1000Unlock = 24631;
constexpr int32_t kSpecialShip1010Unlock = -12893;

constexpr int kFirstGiftCoins = 4000;
constexpr int kLaterGiftCoins = 2000;
}  // namespace GameConfig
