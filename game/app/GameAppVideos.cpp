// Which rewarded videos the game has asked for and not yet been paid or told of a failure.
#include "engine/base/Log.h"
#include "game/app/GameApp.h"

namespace {
const char* nameOf(GameApp::VideoKind kind) {
    switch (kind) {
        case GameApp::VideoKind::Gift:
            return "gift-doubling";
        case GameApp::VideoKind::ExtraLife:
            return "extra-life";
        case GameApp::VideoKind::Coins:
            return "earn-coins";
    }
    return "unknown";
}
}  // namespace

void GameApp::videoRequested(VideoKind kind) {
    _videoPending[static_cast<size_t>(kind)] = true;
}

bool GameApp::takeVideoReward(VideoKind kind) {
    bool& pending = _videoPending[static_cast<size_t>(kind)];
    if (!pending) {
        eng::log("video: a %s reward arrived but no such video was asked for; ignored",
                 nameOf(kind));
        return false;
    }
    pending = false;
    return true;
}

bool GameApp::videoFailed() {
    bool any = false;
    for (bool pending : _videoPending)
        any |= pending;
    _videoPending.fill(false);
    if (!any) eng::log("video: a failure arrived but no video was asked for; ignored");
    return any;
}

bool GameApp::isVideoPending(VideoKind kind) const {
    return _videoPending[static_cast<size_t>(kind)];
}
