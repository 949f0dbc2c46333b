// The title's bottom line: the world-rank bar with its particles and its label, the bar across
// the screen and its lines across the safe area, and the hint label that takes the label's
// place while the mode menu is open.
// The rank comes from the games service, asynchronously on the host, so the line polls every
// 0.5 s: first for the sign-in, then for the rank, each giving up after ten empty polls. Once a
// rank has shown, it stays for the life of the scene.
#pragma once

#include <string>

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class TitleScene;

class TitleRankLine {
  public:
    explicit TitleRankLine(TitleScene& scene) : _scene(scene) {}

    void build();
    void buildWorldRankParticles();
    void clampWorldRankLabel();
    void clampMeteorLabel();
    // The polls, run by the scene's timers of the same names.
    void checkSignedIn();
    void checkRank();
    // The host reported a sign-in: the cycle starts again, unless a rank already shows.
    void lateCheckRank();
    void switchToModeLabel();
    void switchToRankLabel();
    // The rank label offers the sign-in: a press on it opens the games service's dashboard.
    void pressRankLabel();
    // The hint blinks: the locked modes' answer to a press.
    void blinkHint();

    eng::Sprite* rankBar = nullptr;
    eng::Label* rankLabel = nullptr;
    eng::Label* hintLabel = nullptr;
    // The one-line height rankLabel and hintLabel share (never under the text floor), and the
    // scale it gave the rank's first text.
    float lineHeight = 0;
    float labelScale = 1;
    bool rankShown = false;
    int rankAttempts = 0;

  private:
    // The rank label's text: "WORLD_RANK: " and the ending, fitted again.
    void setRankText(const std::string& ending);
    // The bar grown to hold the taller of its lines, the lines centred on it.
    void holdLines();
    // The band between the bar's stripes, as a share of its height.
    static constexpr float kBandShare = 0.8f;
    float barScaleY = 1;

    TitleScene& _scene;
};
