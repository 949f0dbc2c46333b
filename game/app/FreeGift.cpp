#include "game/app/FreeGift.h"

#include <charconv>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/host/CrossPlat.h"

namespace {
constexpr int kLadder[] = {180, 360, 1800, 3600, 7200, 14400, 28800};
constexpr int kMinWait = 180;
constexpr int kMaxWait = 28800;

// The stored claim second, or false when the text is not a plain non-negative number.
bool parseSecond(const std::string& text, long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

long monotonicSecond() {
    return static_cast<long>(eng::monotonicSeconds());
}
}  // namespace

int FreeGift::getWaitTimeFreeGift() const {
    if (_app.save.storedCount(SaveKeys::kGiftClaims) < 1) return 0;
    int stored =
        _app.store->getIntegerForKey(SaveKeys::kGiftWait, kMinWait * GameConfig::kGiftWaitFactor);
    int wait = stored / GameConfig::kGiftWaitFactor;
    if (stored % GameConfig::kGiftWaitFactor != 0 || wait < kMinWait || wait > kMaxWait)
        return kMaxWait;
    return wait;
}

bool FreeGift::hasFreeGift() {
    int w = getWaitTimeFreeGift();
    secondsToFreeGift = -1;
    std::string last = _app.store->getStringForKey(SaveKeys::kGiftLastClaim, "n");
    if (last == "n") return true;
    long t = 0;
    long now = monotonicSecond();
    if (!parseSecond(last, t)) {
        // A damaged claim time counts as a claim made now: the player waits one more wait.
        eng::log("free gift: unreadable claim time \"%s\"; counting from now", last.c_str());
        t = now;
    }
    // After a device restart the clock starts again from zero: count the time since the
    // restart as waited, as if the restart had happened at the claim.
    long remaining = now < t ? w - now : t + w - now;
    eng::log("Time until free gift: %li", remaining);
    secondsToFreeGift = static_cast<int>(remaining);
    return remaining <= 0;
}

void FreeGift::claimFreeGift() {
    int claims = _app.save.storedCount(SaveKeys::kGiftClaims);
    int amount = claims == 0 ? GameConfig::kFirstGiftCoins : GameConfig::kLaterGiftCoins;
    int credited = 0;
    // The claim and its payment are one save: a crash must not use up the gift unpaid. A
    // wallet that takes none of it (full, or a damaged pair) leaves the gift unclaimed, its
    // timer as it was: a gift is never used up for nothing.
    _app.save.saveTogether([&] {
        credited = _app.wallet.creditCoins(amount);
        if (credited <= 0) return;
        _app.store->setIntegerForKey(SaveKeys::kGiftClaims, claims + 1);
        _app.store->setStringForKey(SaveKeys::kGiftLastClaim, std::to_string(monotonicSecond()));
        incrementWaitTimeFreeGift();
    });
    if (credited <= 0) eng::log("free gift: the wallet takes none of it; the gift stays unclaimed");
    lastGiftAmount = credited > 0 ? amount : 0;
    lastGiftCredited = credited;
    // A scene shows only what the wallet took (0: nothing was claimed).
    if (SceneBase* scene = SceneFlow::runningScene(SceneTags::kGame))
        scene->onGiftClaimed(credited);
}

void FreeGift::incrementWaitTimeFreeGift() {
    int w = getWaitTimeFreeGift();
    int claims = _app.save.storedCount(SaveKeys::kGiftClaims);
    int next = -1;
    if (claims <= 1) {
        next = kMinWait;
    } else {
        for (size_t i = 0; i + 1 < std::size(kLadder); ++i)
            if (kLadder[i] == w) next = kLadder[i + 1];
    }
    if (next > 0)
        _app.store->setIntegerForKey(SaveKeys::kGiftWait, next * GameConfig::kGiftWaitFactor);
    _app.save.flushSaveAndBackup();
}

std::string FreeGift::getFreeGiftTimeString() const {
    int s = secondsToFreeGift;
    if (s <= 59) return "1" + CrossPlat::getLocalisedString("MIN_ABBREV");
    if (s <= 3599) {
        int minutes = static_cast<int>(std::ceil(static_cast<float>(s) / 60.0f));
        return std::to_string(minutes) + CrossPlat::getLocalisedString("MIN_ABBREV");
    }
    int hours = static_cast<int>(std::ceil(static_cast<float>(s) / 3600.0f));
    return std::to_string(hours) + CrossPlat::getLocalisedString("HOUR_ABBREV");
}
