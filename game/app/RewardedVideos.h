// Which rewarded videos the game has asked for and not yet been paid or told of a failure. A
// reward counts only for a video the game asked for and that has neither paid out nor failed
// since: a duplicate or unasked-for reward callback changes nothing.
#pragma once

#include <array>

#include "game/host/CrossPlat.h"

class RewardedVideos {
  public:
    using VideoKind = CrossPlat::Video;

    // CrossPlat's showRV... calls mark their kind as asked for.
    void videoRequested(VideoKind kind);
    // A reward of that kind arrived: true, and the kind is no longer pending, when one was
    // asked for; otherwise one log line and false.
    bool takeVideoReward(VideoKind kind);
    // A video failed: nothing is pending any more. False, with one log line, when nothing was.
    bool videoFailed();
    bool isVideoPending(VideoKind kind) const;

  private:
    std::array<bool, 3> _pending{};  // by VideoKind
};
