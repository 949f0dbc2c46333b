// A horizontal carousel: a row of items (sprites or skeletal nodes) at a fixed spacing, one of
// them resting exactly at the selection point in the middle of the screen. The player drags the
// row (it follows the finger), flings it (it slides on, slowing by a constant factor a frame,
// then snaps to an item) or taps an item (it slides to the centre). The item nearest the centre
// grows, a coloured pad under the centre wears the centred item's colour, and the owner hears
// when a scroll starts and when it has finished.
//
// Created hidden and with touch off; the owner shows it, says when it takes touches (the state
// its touch gate follows) and moves or hides it as a whole, keeping it at (0, 0) while shown,
// so item positions are screen positions. Touches come through the kit's drag area on the
// invisible touch bar.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/ui/Layer.h"

namespace eng {
class Action;
class FiniteTimeAction;
class MoveBy;
class SkeletonAnimation;
class Sprite;
}  // namespace eng
namespace ui {
struct DragPoint;
}
class GameApp;

class KelvaneScrollMenu : public eng::Node {
  public:
    // A fling ends and snaps once its speed drops below this share of the width a frame.
    static constexpr float kRestSpeed = 0.01f;
    static constexpr float kFlingDecay = 0.85f;
    static constexpr float kFocusGrowth = 1.3f;
    static constexpr float kSnapTime = 0.2f;
    static constexpr float kTapScrollTime = 0.2f;
    // The tick on an item is its child with this tag.
    static constexpr int kTickTag = 1;
    static constexpr int kItemZ = 2001;

    static KelvaneScrollMenu* create();
    bool init() override;
    ~KelvaneScrollMenu() override;

    // ---- Building -----------------------------------------------------------------------
    // Places the touch bar and the pad and fixes the items' baseline; call before adding.
    void setMenuYPos(float y);
    void addSpriteToMenu(const std::string& frameName);
    void addSpineToMenu(const std::string& skeletonFile);
    void addTick(int index, bool visible, float yFactor);
    void addTicks();
    // Shows the tick of item k only (an index outside the row hides them all).
    void tickSelectedIndex(int k);

    // ---- Moving the row -----------------------------------------------------------------
    // Jumps so that item k is centred; an index outside the row parks the row off centre.
    void centreMenuOnIndex(int k);
    void autoscrollToItem(eng::Node* node, float duration);
    void snapToItem(float);
    void moveMenuItems(float dx);
    void activatePad(int colour);

    // ---- The owner's notifications ------------------------------------------------------
    // Each is an instant action the widget's parent runs (one action update later). Setting
    // one releases the previous one.
    void setScrollStartedCallback(eng::FiniteTimeAction* action);
    void setScrollFinishedCallback(eng::FiniteTimeAction* action);
    void triggerScrollStartedCallback();
    void triggerScrollFinishedCallback();
    void pauseCallbacks(float seconds);
    void reenableCallbacks(float);

    // ---- Touch --------------------------------------------------------------------------
    // Touches are handled only while the gate is armed. It stands on no stack: it follows
    // the state the owner gives it (touchGate->armWhen), and is shut until the owner does.
    bool touchEnabled() const { return touchGate->isArmed(); }
    // The row takes touches from now on, for an owner with no state of its own to follow.
    void enableTouch() {
        touchGate->armWhen([] { return true; });
    }

    // ---- Every frame --------------------------------------------------------------------
    void calculateMenuScaling(float);
    void scrollMenu(float);

    const char* getDescription() const override { return "KelvaneScrollMenu"; }

    // ---- Fields, in the order the rest of the game documents them ----
    std::vector<eng::Node*> items;  // row order; children of the widget
    std::vector<bool> itemIsSkeleton;
    std::vector<std::string> itemNames;  // frame name or skeleton file
    GameApp* app = nullptr;
    eng::Size visibleSize;
    eng::RefPtr<ui::Layer> touchGate = ui::Layer::create("shipRow");
    std::vector<float> baseScales;
    std::vector<float> focusScales;
    bool callbacksEnabled = true;
    eng::Sprite* touchBar = nullptr;  // invisible; its box is the touch area
    eng::SkeletonAnimation* referenceRocket = nullptr;
    eng::Node* touchedItem = nullptr;
    eng::Node* firstItem = nullptr;
    eng::Node* lastItem = nullptr;
    eng::Node* selectedItem = nullptr;
    eng::Node* tallestItem = nullptr;
    eng::RefPtr<eng::FiniteTimeAction> scrollFinishedCallback;
    eng::RefPtr<eng::FiniteTimeAction> scrollStartedCallback;
    float centreX = 0;
    float menuY = 0;
    bool touching = false;
    bool dragging = false;
    float dragThreshold = 0;  // compared with a squared distance
    eng::Sprite* pad = nullptr;
    float itemSpacing = 0;
    float referenceScale = 1;
    float referenceFocusScale = 1;
    float velocity = 0;  // points a frame
    float tallestHeight = 0;
    int selectedIndex = 1;
    bool movingRight = false;
    int nextColour = 5;

  private:
    bool touchDown(const ui::DragPoint& p);
    void touchMoved(const ui::DragPoint& p);
    void touchUp(const ui::DragPoint& p);
    // Appends a built item with its bookkeeping.
    void appendItem(eng::Node* item, bool skeleton, const std::string& name);
    int indexOf(const eng::Node* item) const;
    void trigger(eng::FiniteTimeAction* action, int tag);
    void slideToSnap(float offset);

    // The finger's horizontal movement not yet applied to the row, and the frames it has
    // been still: the row follows the finger exactly, frame by frame.
    float pendingDrag = 0;
    int stillFrames = 0;
    // The snap's slide, one move per item (the first item's with the finished callback after
    // it), made once and run again at the end of every fling.
    std::vector<eng::RefPtr<eng::MoveBy>> snapMoves;
    eng::RefPtr<eng::Action> snapFirst;
};
