#include "game/app/Wallet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"

using namespace GameConfig;

int Wallet::getCoinTotal() const {
    int first = _app.store->getIntegerForKey(SaveKeys::kCoinsFirst, 0);
    int second = _app.store->getIntegerForKey(SaveKeys::kCoinsSecond, 0);
    if (second / kCoinFactorK != first) return 0;
    return second / kCoinFactorB;
}

int Wallet::addToCoins(int n) {
    eng::UserStore* store = _app.store;
    int first = store->getIntegerForKey(SaveKeys::kCoinsFirst, 0);
    int second = store->getIntegerForKey(SaveKeys::kCoinsSecond, 0);
    if (second / kCoinFactorK != first) return 0;
    long long total = static_cast<long long>(second / kCoinFactorB) + n;
    if (total < 0 || total > kMaxCoins) {
        eng::log("coins: %d would take the total outside 0..%d; nothing changed", n, kMaxCoins);
        return 0;
    }
    long long newSecond = static_cast<long long>(second) + static_cast<long long>(kCoinFactorB) * n;
    _app.save.saveTogether([&] {
        store->setIntegerForKey(
            SaveKeys::kCoinsFirst,
            static_cast<int>(second / kCoinFactorK + static_cast<long long>(kCoinFactorA) * n));
        store->setIntegerForKey(SaveKeys::kCoinsSecond, static_cast<int>(newSecond));
    });
    return n;
}

int Wallet::creditCoins(int n) {
    if (n <= 0) return 0;
    const int room = kMaxCoins - getCoinTotal();
    if (n > room)
        eng::log("coins: a reward of %d with room for %d in the wallet; credited %d", n, room,
                 room);
    return room > 0 ? addToCoins(std::min(n, room)) : 0;
}
