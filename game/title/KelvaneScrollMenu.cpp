#include "game/title/KelvaneScrollMenu.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/ui/DragArea.h"
#include "game/ui/GameSprites.h"
#include "game/ui/HitTest.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
// The owner's notifications wear these tags while they wait on the parent, so a second trigger
// before the first has run joins it instead of running the same action twice.
constexpr int kStartedCallbackTag = 0x5c01;
constexpr int kFinishedCallbackTag = 0x5c02;
// A finger still for longer than this while down has stopped: lifting it then settles the row
// where it is instead of flinging it.
constexpr int kStillFramesBeforeRest = 2;
// An item that has passed the centre in the direction of travel by more than this share of a
// spacing is not snapped back to.
constexpr float kSnapPastShare = 0.25f;
const Color3B kMovingPadColour{225, 225, 225};

float widthOf(const Node* n) {
    return n->getBoundingBox().size.width;
}
float heightOf(const Node* n) {
    return n->getBoundingBox().size.height;
}
// The scale that takes a node measuring `measured` to `wanted`; a node of size zero (missing
// art) keeps scale 1.
float scaleFor(float wanted, float measured) {
    return measured > 0 ? wanted / measured : 1.0f;
}
// Slides every item by -offset over `duration`; the first item's slide then runs `then`.
void slideRow(const std::vector<Node*>& items, float offset, float duration,
              FiniteTimeAction* then) {
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->stopAllActions();
        MoveBy* move = MoveBy::create(duration, Vec2(-offset, 0));
        items[i]->runAction(i == 0 ? static_cast<Action*>(Sequence::create(move, then)) : move);
    }
}
}  // namespace

KelvaneScrollMenu* KelvaneScrollMenu::create() {
    return createAutoreleased<KelvaneScrollMenu>();
}

KelvaneScrollMenu::~KelvaneScrollMenu() = default;

bool KelvaneScrollMenu::init() {
    // 1
    if (!Node::init()) return false;
    app = GameApp::getInstance();
    if (!app) return false;
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width;
    velocity = 0;
    // The focused ship stands in the middle of the safe area; the row hears fingers across it.
    const Rect safe = ui::safeArea();
    centreX = safe.getMidX();
    menuY = 0;
    // 2
    touchBar = makeGameSprite("TITLEworldRankBar.png");
    // 3
    referenceRocket = app->createSkeleton("defaultRocket.json");
    if (!referenceRocket) return false;
    referenceRocket->setToSetupPose();
    referenceRocket->setSkin("yellow");
    referenceRocket->update(0);
    const float scale =
        scaleFor(ui::ByAspect(0.15f).iPad(0.12f).pick(*app) * W, widthOf(referenceRocket));
    referenceRocket->setScale(scale);
    referenceRocket->update(0);
    referenceRocket->setVisible(false);
    addChild(referenceRocket, -10000);
    referenceScale = scale;
    referenceFocusScale = kFocusGrowth * scale;
    // 4
    touchBar->setScale(scaleFor(safe.size.width, widthOf(touchBar)),
                       scaleFor(2 * heightOf(referenceRocket), heightOf(touchBar)));
    touchBar->setPosition(centreX, menuY);
    touchBar->setVisible(false);
    addChild(touchBar, 1999);
    // 5
    itemSpacing = 0.225f * W;
    nextColour = orange;
    selectedIndex = 1;
    selectedItem = tallestItem = touchedItem = nullptr;
    scrollStartedCallback = scrollFinishedCallback = nullptr;
    tallestHeight = 0;
    callbacksEnabled = true;
    touchGate->armWhen([] { return false; });
    setVisible(false);
    dragThreshold = 0.25f * itemSpacing;
    // 6
    schedule(&KelvaneScrollMenu::calculateMenuScaling);
    schedule(&KelvaneScrollMenu::scrollMenu);
    // 7
    ui::attachDragArea(touchBar, {[this](const ui::DragPoint& p) { return touchDown(p); },
                                  [this](const ui::DragPoint& p) { touchMoved(p); },
                                  [this](const ui::DragPoint& p) { touchUp(p); }});
    return true;
}

void KelvaneScrollMenu::setMenuYPos(float y) {
    // 1
    touchBar->setPosition(centreX, y);
    menuY = touchBar->getPositionY() - 0.325f * heightOf(touchBar);
    // 2
    if (!pad) {
        pad = makeGameSprite("rocketPad.png");
        pad->setScale(scaleFor(1.5f * widthOf(referenceRocket), widthOf(pad)));
        pad->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        addChild(pad, 2000);
    }
    pad->setPosition(centreX, touchBar->getPositionY() - 0.4f * heightOf(touchBar));
}

void KelvaneScrollMenu::appendItem(Node* item, bool skeleton, const std::string& name) {
    itemIsSkeleton.push_back(skeleton);
    itemNames.push_back(name);
    addChild(item, kItemZ, nextColour);
    items.push_back(item);
    baseScales.push_back(item->getScaleX());
    focusScales.push_back(kFocusGrowth * item->getScaleX());
    nextColour = (nextColour + 1) % 6;
    const float h = heightOf(item);
    if (h > tallestHeight) {
        tallestHeight = h;
        tallestItem = item;
    }
    if (!firstItem) firstItem = item;
    lastItem = item;
}

void KelvaneScrollMenu::addSpriteToMenu(const std::string& frameName) {
    const float n = static_cast<float>(items.size());
    Sprite* sprite = makeGameSprite(frameName);
    sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    sprite->setPosition(n * itemSpacing + centreX, menuY - 0.025f * itemSpacing);
    const float padWidth = pad ? widthOf(pad) : 1.5f * widthOf(referenceRocket);
    sprite->setScale(scaleFor(0.8f * padWidth, widthOf(sprite)));
    if (heightOf(sprite) > heightOf(referenceRocket)) {
        sprite->setScale(1);
        sprite->setScale(scaleFor(heightOf(referenceRocket), heightOf(sprite)));
    }
    appendItem(sprite, false, frameName);
}

void KelvaneScrollMenu::addSpineToMenu(const std::string& skeletonFile) {
    const float n = static_cast<float>(items.size());
    SkeletonAnimation* node = app->createSkeleton(skeletonFile);
    if (!node) {
        log("scroll menu: no skeleton node for %s", skeletonFile.c_str());
        return;
    }
    node->setSkin(getColourStringForInt(nextColour, false));
    node->setPosition(n * itemSpacing + centreX, menuY);
    node->setScale(referenceScale);
    node->update(0);
    if (heightOf(node) > heightOf(referenceRocket)) {
        node->setScale(1);
        node->setScale(scaleFor(heightOf(referenceRocket), heightOf(node)));
        node->update(0);
    }
    appendItem(node, true, skeletonFile);
}

void KelvaneScrollMenu::addTick(int index, bool visible, float yFactor) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    Node* item = items[index];
    const float itemScale = item->getScaleX();
    if (itemScale == 0) return;
    Sprite* tick = makeGameSprite("equipTick.png");
    tick->setColor(color3BForGameColour(item->getTag()));
    tick->setScale(scaleFor(0.25f * widthOf(referenceRocket), widthOf(tick)) / itemScale);
    tick->setAnchorPoint(Vec2::ANCHOR_TOP_RIGHT);
    // A skeleton's origin is its foot, so its tick goes by the width of a neighbour (the
    // second item; in a row of one, the item itself).
    const Node* measure = items.size() > 1 ? items[1] : item;
    const float x =
        itemIsSkeleton[index] ? 0.65f * widthOf(measure) / itemScale : widthOf(item) / itemScale;
    tick->setPosition(x, yFactor * tallestHeight / itemScale);
    item->addChild(tick, 0, kTickTag);
    tick->setVisible(visible);
}

void KelvaneScrollMenu::addTicks() {
    for (size_t i = 0; i < items.size(); ++i)
        addTick(static_cast<int>(i), false, 1.0f);
}

void KelvaneScrollMenu::tickSelectedIndex(int k) {
    for (size_t i = 0; i < items.size(); ++i)
        if (Node* tick = items[i]->getChildByTag(kTickTag))
            tick->setVisible(static_cast<int>(i) == k);
}

void KelvaneScrollMenu::activatePad(int colour) {
    if (!pad) return;
    pad->setVisible(true);
    pad->setColor(color3BForGameColour(colour));
}

// ---- Callbacks ----------------------------------------------------------------------------

void KelvaneScrollMenu::setScrollStartedCallback(FiniteTimeAction* action) {
    if (action) action->setTag(kStartedCallbackTag);
    scrollStartedCallback = action;
}

void KelvaneScrollMenu::setScrollFinishedCallback(FiniteTimeAction* action) {
    if (action) action->setTag(kFinishedCallbackTag);
    scrollFinishedCallback = action;
}

void KelvaneScrollMenu::trigger(FiniteTimeAction* action, int tag) {
    Node* parent = getParent();
    if (!callbacksEnabled || !action || !parent) return;
    if (parent->getActionByTag(tag) == action) return;  // already on its way
    parent->runAction(action);
}

void KelvaneScrollMenu::triggerScrollStartedCallback() {
    trigger(scrollStartedCallback.get(), kStartedCallbackTag);
}

void KelvaneScrollMenu::triggerScrollFinishedCallback() {
    trigger(scrollFinishedCallback.get(), kFinishedCallbackTag);
}

void KelvaneScrollMenu::pauseCallbacks(float seconds) {
    callbacksEnabled = false;
    scheduleOnce(&KelvaneScrollMenu::reenableCallbacks, seconds);
}

void KelvaneScrollMenu::reenableCallbacks(float) {
    callbacksEnabled = true;
}

// ---- Moving the row -----------------------------------------------------------------------

int KelvaneScrollMenu::indexOf(const Node* item) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == item) return static_cast<int>(i);
    return -1;
}

void KelvaneScrollMenu::centreMenuOnIndex(int k) {
    // A jump ends whatever the row was doing: a fling or a snap carried on from here would
    // leave it between items.
    velocity = 0;
    pendingDrag = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->stopAllActions();
        items[i]->setPositionX((static_cast<float>(i) - static_cast<float>(k)) * itemSpacing +
                               centreX);
    }
    if (k >= 0 && k < static_cast<int>(items.size())) {
        activatePad(items[k]->getTag());
        selectedIndex = k;
        selectedItem = items[k];
    }
    triggerScrollFinishedCallback();
}

void KelvaneScrollMenu::moveMenuItems(float dx) {
    triggerScrollStartedCallback();
    if (pad) pad->setColor(kMovingPadColour);
    for (Node* item : items) {
        item->stopAllActions();
        item->setPositionX(item->getPositionX() + dx);
    }
}

void KelvaneScrollMenu::snapToItem(float) {
    if (items.empty()) return;
    // 1, 2: the nearest item, not one the motion has already carried past
    auto nearest = [this](bool followMotion, float& bestOffset) {
        float bestDistance = 1e8f;
        int bestIndex = -1;
        bestOffset = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const float dx = items[i]->getPositionX() - centreX;
            const bool passed = movingRight ? dx > 0 : dx < 0;
            if (followMotion && passed && std::fabs(dx) > kSnapPastShare * itemSpacing) continue;
            items[i]->stopAllActions();
            if (std::fabs(dx) < bestDistance) {
                bestDistance = std::fabs(dx);
                bestOffset = dx;
                bestIndex = static_cast<int>(i);
            }
        }
        return bestIndex;
    };
    float bestOffset = 0;
    int bestIndex = nearest(true, bestOffset);
    // A row carried wholly past the centre (parked off screen, say) has no item ahead of the
    // motion: it comes back to the nearest one rather than resting between items.
    if (bestIndex < 0) bestIndex = nearest(false, bestOffset);
    // 3
    if (bestOffset == 0) {
        log("exiting snap");
        return;
    }
    // 4
    Node* best = items[bestIndex];
    activatePad(best->getTag());
    selectedItem = best;
    selectedIndex = bestIndex;
    // 5
    slideToSnap(bestOffset);
}

void KelvaneScrollMenu::slideToSnap(float offset) {
    if (items.empty()) return;
    if (snapMoves.size() != items.size()) {
        snapMoves.clear();
        for (size_t i = 0; i < items.size(); ++i)
            snapMoves.emplace_back(MoveBy::create(kSnapTime, Vec2::ZERO));
        snapFirst = Sequence::create(snapMoves[0].get(), DelayTime::create(0.02f),
                                     CallFunc::create([this] { triggerScrollFinishedCallback(); }));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->stopAllActions();
        snapMoves[i]->setDelta(Vec2(-offset, 0));
        items[i]->runAction(i == 0 ? snapFirst.get() : snapMoves[i].get());
    }
}

void KelvaneScrollMenu::autoscrollToItem(Node* node, float duration) {
    const int index = indexOf(node);
    if (index < 0) return;
    // 1
    triggerScrollStartedCallback();
    if (pad) pad->setVisible(false);
    // 2, 3
    const float offset = node->getPositionX() - centreX;
    selectedItem = node;
    selectedIndex = index;
    const int colour = node->getTag();
    slideRow(items, offset, duration,
             Sequence::create(CallFunc::create([this, colour] { activatePad(colour); }),
                              DelayTime::create(0.02f),
                              CallFunc::create([this] { triggerScrollFinishedCallback(); })));
}

// ---- Every frame --------------------------------------------------------------------------

void KelvaneScrollMenu::calculateMenuScaling(float) {
    if (!isVisible()) return;
    for (size_t i = 0; i < items.size(); ++i) {
        const float d = std::fabs(items[i]->getPositionX() - centreX);
        float scale = baseScales[i];
        if (d < itemSpacing) scale += (focusScales[i] - baseScales[i]) * (1 - d / itemSpacing);
        if (items[i]->getScaleX() != scale) items[i]->setScale(scale);
    }
}

void KelvaneScrollMenu::scrollMenu(float) {
    if (!isVisible() || items.empty()) return;
    // While the finger is down the row moves exactly as far as the finger did this frame, and
    // that movement is the speed a lift flings with.
    float step = velocity;
    if (touching) {
        step = pendingDrag;
        pendingDrag = 0;
        if (step != 0) {
            velocity = step;
            stillFrames = 0;
        } else if (++stillFrames > kStillFramesBeforeRest) {
            velocity = 0;
        }
    }
    // 1
    if (step == 0) return;
    // 2
    movingRight = step > 0;
    // 3: the ends stop the row with the first or last item exactly centred
    if (!movingRight && lastItem->getPositionX() + step <= centreX) {
        centreMenuOnIndex(static_cast<int>(items.size()) - 1);
        return;
    }
    if (movingRight && firstItem->getPositionX() + step >= centreX) {
        centreMenuOnIndex(0);
        return;
    }
    // 4
    if (!touching) {
        velocity *= kFlingDecay;
        const double rest = static_cast<double>(kRestSpeed) * visibleSize.width;
        if (static_cast<double>(velocity) > -rest && static_cast<double>(velocity) < rest) {
            // This frame still moves: the snap's slide starts next frame, and a frame standing
            // still between the fling and the snap reads as a stutter.
            velocity = 0;
            moveMenuItems(step);
            snapToItem(0);
            return;
        }
    }
    // 5
    moveMenuItems(step);
}

// ---- Touches ------------------------------------------------------------------------------

bool KelvaneScrollMenu::touchDown(const ui::DragPoint& p) {
    if (!ui::isShown(this) || !touchEnabled()) return false;
    velocity = 0;
    pendingDrag = 0;
    stillFrames = 0;
    touching = true;
    dragging = false;
    touchedItem = nullptr;
    for (Node* item : items)
        if (ui::hits(item, p.location)) touchedItem = item;
    return true;
}

void KelvaneScrollMenu::touchMoved(const ui::DragPoint& p) {
    if (!ui::isShown(this) || !touchEnabled()) return;
    if (!dragging) {
        const float dx = p.start.x - p.location.x, dy = p.start.y - p.location.y;
        if (dx * dx + dy * dy < dragThreshold) return;
        dragging = true;
    }
    const float f = ui::ByAspect(1.0f).trueiPad(1.25f).pick(*app);
    pendingDrag += (p.location.x - p.previous.x) * f;
}

void KelvaneScrollMenu::touchUp(const ui::DragPoint&) {
    // A lift while the owner has the row (opening or closing it) leaves the row to the owner.
    if (ui::isShown(this) && touchEnabled()) {
        if (!dragging && touchedItem) {
            autoscrollToItem(touchedItem, kTapScrollTime);
        } else {
            // Movement the last frame has not applied yet still counts.
            if (pendingDrag != 0) {
                velocity = pendingDrag;
                movingRight = velocity > 0;
            }
            snapToItem(0);
        }
    }
    pendingDrag = 0;
    dragging = false;
    touching = false;
    touchedItem = nullptr;
}
