// Rewarded videos on the desktop: no ad network, a short countdown on top of the running scene
// instead. When it ends the game gets the reward callback of the video it asked for; when the
// host is configured to fail, it gets videoFailed and then removeHourglass. The countdown runs
// on the engine's scheduler, so it advances with the frames (and stops while the loop does).
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace desktop {

class DesktopVideos {
  public:
    enum class Kind { Gift, ExtraLife, Coins };

    static constexpr float kCountdownSeconds = 3;
    static constexpr float kFailureSeconds = 1;  // how long "no video" shows before failing
    static constexpr int kCoinsPerVideo = 250;
    static constexpr int kOverlayZ = 30000;  // above the game's hourglass
    static constexpr int kOverlayTag = 33980;

    // text: the host's localised text for a key.
    using TextSource = std::function<std::string(const std::string& key)>;
    DesktopVideos(bool failing, std::string lang, TextSource text);
    ~DesktopVideos();
    DesktopVideos(const DesktopVideos&) = delete;
    DesktopVideos& operator=(const DesktopVideos&) = delete;

    // Starts a video; one already playing makes this one a no-op (logged).
    void play(Kind kind);
    bool isPlaying() const { return _playing; }
    // What the overlay shows now; empty when no video plays.
    const std::string& overlayText() const { return _shown; }

  private:
    void tick(float dt);
    void finish();
    void showOverlay();
    void hideOverlay();
    std::string textFor(float remaining) const;

    bool _failing;
    std::string _lang;
    TextSource _text;
    bool _playing = false;
    Kind _kind = Kind::Gift;
    float _elapsed = 0;
    std::string _shown;
    eng::RefPtr<eng::Node> _overlay;  // null when the video started without a running scene
    eng::RefPtr<eng::Label> _label;
};

}  // namespace desktop
