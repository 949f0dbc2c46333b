// The capsule machine's screen: the machine, the coin counter, the pay, back and play buttons,
// the reveal of each draw, the insufficient-coins notice and the last steps of the first-time
// guided flow. The draw itself (what is won, paid and saved) is CapsuleDraw; this scene only
// shows it. Set-up and buttons in GachaScene.cpp, the draw's timeline and the counter in
// GachaSceneDraw.cpp, the notice, exclamation, guide hand and confetti in GachaSceneExtras.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"
#include "game/capsule/CapsuleDraw.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"
#include "game/ui/Layer.h"
#include "game/ui/LayerStack.h"

namespace eng {
class LayerColor;
class Label;
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng
namespace ui {
class ButtonSet;
}
class GameApp;

class GachaScene : public SceneBase {
  public:
    static constexpr int kSceneTag = SceneTags::kCapsule;
    // Button tags.
    static constexpr int kBackTag = 1;
    static constexpr int kPayTag = 2;
    static constexpr int kPlayTag = 3;
    static constexpr int kNoticeCloseTag = 2;
    static constexpr float kBarThickening = 1.75f;
    static constexpr float kBarSlide = 0.25f;

    static GachaScene* createScene();
    static GachaScene* create();
    bool init() override;
    ~GachaScene() override;

    // ---- Buttons and leaving ----
    void pressed(int tag);
    void pressedPlayButton();
    void quitScene(float);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // ---- The draw ----
    void useGacha(float);
    void openCapsule(float);
    void checkCollectionComplete();
    void showCoinRefund();
    void spawnCoinCluster(eng::Vec2 origin);
    void coinHit();
    // The counter only: the wallet was settled when the draw was paid.
    void addToCoins(int n);
    void showCounterValue(int value);
    // A diagnostic nothing in the game calls: 10000 simulated collections, two log lines.
    static CapsuleDraw::Odds oddsSimulation();

    // ---- Notice, exclamation, guide hand, confetti ----
    void showInsufficientCoins();
    void pressedNoToCoins(float);
    void addGachaExclamation();
    void removeGachaExclamation();
    eng::LayerColor* makeTuteHandAtPosition(eng::Vec2 point);
    void tuteHandOnPlayButton(float);
    void removeTempTuteHand();
    void createNewTempNode();
    void buildConfettiParticle();
    void playConfettiParticle();
    void stopConfettiParticle();

    // ---- Fields, in the order the rest of the game documents them ----
    eng::Size sceneSize;
    GameApp* app = nullptr;
    eng::SkeletonAnimation* machine = nullptr;
    eng::Sprite* coinIcon = nullptr;
    std::array<eng::SkeletonAnimation*, 6> coinDigits{};  // entry 0 shows the ones
    // The machine's layer, and the insufficient-coins notice over it; they share one lock.
    ui::LayerStack layers;
    eng::RefPtr<ui::Layer> machineLayer = ui::Layer::create("machine");
    eng::RefPtr<ui::Layer> noticeLayer = ui::Layer::sharingLock("notice", *machineLayer);
    bool noticeOpen() const { return noticeLayer->isOpen(); }
    // The buttons' (and the back key's) shared lock.
    bool touchEnabled() const { return machineLayer->isArmed(); }
    int displayedCoins = 0;
    float shipScale = 1;
    std::string capsuleColour;
    eng::Vec2 prizePosition;
    float counterBaseScale = 1;
    bool coinSoundBusy = false;
    int coinLayerZ = 0;
    std::array<eng::ParticleSystem*, 6> confetti{};
    eng::Sprite* exclamation = nullptr;         // null when the pay button has none
    eng::LayerColor* guideHandLayer = nullptr;  // null when no hand points
    eng::SkeletonAnimation* referenceRocket = nullptr;
    eng::Label* completeLabel = nullptr;
    eng::Sprite* payButton = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::Sprite* playButton = nullptr;
    float buttonShownY = 0;
    float buttonHiddenY = 0;
    int prizeShip = -1;               // the ship drawn last in this visit; -1 before any
    eng::Node* prizeLayer = nullptr;  // null between draws; holds a draw's nodes or the notice

    // The draw paid by useGacha that openCapsule reveals.
    CapsuleDraw::Draw drawn;
    ui::ButtonSet* buttons = nullptr;  // pay, back and play

  private:
    void buildCounter();
    void buildBottomButtons();
    void slideBottomButtons(float y);
    void slideTo(eng::Node* button, float y);
    // A bar across the screen with a text on it, in from the left after a delay; the label
    // is named after the bar with "Label" added.
    eng::Sprite* addSlidingBar(eng::Node* parent, const std::string& name,
                               const std::string& textKey, float textScale, float y, int z,
                               float delay);
    void addUndimmedCopy(eng::Sprite* button);
    bool guidedPressAllowed(int tag) const;
    void buildLayers();
};
