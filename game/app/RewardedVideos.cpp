#include "game/app/RewardedVideos.h"

#include "engine/base/Log.h"

namespace {
const char* nameOf(RewardedVideos::VideoKind kind) {
    switch (kind) {
        case RewardedVideos::VideoKind::Gift:
            return "gift-doubling";
        case RewardedVideos::VideoKind::ExtraLife:
            return "extra-life";
        case RewardedVideos::VideoKind::Coins:
            return "earn-coins";
    }
    return "unknown";
}
}  // namespace

void RewardedVideos::videoRequested(VideoKind kind) {
    _pending[static_cast<size_t>(kind)] = true;
}

bool RewardedVideos::takeVideoReward(VideoKind kind) {
    bool& pending = _pending[static_cast<size_t>(kind)];
    if (!pending) {
        eng::log("video: a %s reward arrived but no such video was asked for; ignored",
                 nameOf(kind));
        return false;
    }
    pending = false;
    return true;
}

bool RewardedVideos::videoFailed() {
    bool any = false;
    for (bool pending : _pending)
        any |= pending;
    _pending.fill(false);
    if (!any) eng::log("video: a failure arrived but no video was asked for; ignored");
    return any;
}

bool RewardedVideos::isVideoPending(VideoKind kind) const {
    return _pending[static_cast<size_t>(kind)];
}
