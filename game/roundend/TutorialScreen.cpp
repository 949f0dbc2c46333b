/*
 * Runs the tutorial round as a chain of steps: tap each rocket, clear a covered pair, mix three
 * colours, then read a summary. The steps reuse one set of panels, icons and hands that the first
 * step creates, so they only work in order. Each removed asteroid reaches countRemoval(), which
 * hides the guidance and lets checkTuteProgression() put the next step on a timer. Meanwhile
 * touches, drags and launches are allowed or refused by the current tutorialStep. The summary's
 * tick ends the tutorial and resets the scene, while roundEnded() hides whatever is still showing.
 */
#include "game/roundend/TutorialScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/gameplay/ColourSymbolSprite.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/GuideHand.h"
#include "game/ui/Layout.h"

using namespace eng;

namespace {
// The numbering is not the teaching order: green is taught before purple but has the higher
// number.
enum Colour { kRed = 0, kYellow = 1, kBlue = 2, kPurple = 3, kGreen = 4, kOrange = 5 };
constexpr float kStepDelay = 0.25f;
const TimerKey kNextStepKey{"tutorial.nextStep"};
const TimerKey kFirstStepKey{"tutorial.firstStep"};
const TimerKey kEndKey{"tutorial.end"};

// Hidden until half a second from now, then a quick fade in.
void fadeUp(Node* node) {
    // These nodes are reused between steps, so an action left from an earlier one could otherwise
    // fight the new fade.
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.1f)));
}

float widthOf(const Node* n) {
    return n->getBoundingBox().size.width;
}
float heightOf(const Node* n) {
    return n->getBoundingBox().size.height;
}
}  // namespace

void TutorialScreen::startTutorial() {
    // The opening step waits half a second; until it has run there are no panels, icons or hands.
    _scene.scheduleOnce([this](float dt) { tute1(dt); }, 0.5f, kFirstStepKey);
}

// ---- Pieces
// --------------------------------------------------------------------------------------

HSAsteroid* TutorialScreen::placeAsteroid(int laneIndex, int colour, float widthFraction,
                                          int value) {
    // Puts a live asteroid into play, in both the scene and the lanes' list. The caller must set
    // asteroidsInLane to match, since nothing here counts it.
    GameScene& s = _scene;
    const size_t i = static_cast<size_t>(laneIndex);
    auto* a =
        HSAsteroid::createWithData(s.app->getSkeletonData("asteroid.json", "spine.atlas"), false);
    a->setSkin(getColourStringForInt(colour, false));
    a->setAnimation(0, "rotate", true);
    // Applies the first pose so that the width scaled from is the real one.
    a->update(0);
    a->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    a->scaleToWidth(widthFraction * s.playfield.visibleSize.width);
    a->setPosition(s.lanes.homePosition[i].x, 0.475f * s.playfield.visibleSize.height);
    a->kind = HSAsteroid::kPlain;
    // Stored counting from one, unlike laneIndex: index 0 becomes lane 1.
    a->lane = laneIndex + 1;
    a->value = value;
    s.addChild(a, 5, colour);
    // Always appended; tute2() relies on its two new asteroids being the last two entries.
    s.lanes.asteroids.push_back(a);
    a->setOpacity(0);
    a->runAction(FadeIn::create(0.5f));
    return a;
}

SkeletonAnimation* TutorialScreen::makeHand(float width, Vec2 at) {
    GameScene& s = _scene;
    SkeletonAnimation* hand = s.app->createSkeleton("tuteHand.json");
    hand->setAnimation(0, "tap", true);
    hand->update(0);
    // A width of 0 keeps the skeleton's own scale, for a caller that sets the scale itself.
    if (width > 0) hand->scaleToWidth(width);
    hand->setPosition(at);
    s.addChild(hand, 100);
    return hand;
}

Sprite* TutorialScreen::addSprite(const char* frame, Vec2 at, int z) {
    Sprite* sprite = makeGameSprite(frame);
    sprite->setPosition(at);
    _scene.addChild(sprite, z);
    return sprite;
}

void TutorialScreen::showRocketIcon(Sprite* icon, int colour) {
    // On the hull, under the window, where the ships carry theirs.
    static constexpr ColourSymbolPlace kOnIcon{.at = {0.5f, 0.42f}, .height = 0.38f};
    setGameSpriteFrame(icon, "TUTErocket" + getColourStringForInt(colour, true) + "1.png");
    showColourSymbolOn(*icon, colour, _scene.app->colourSymbolsOn(), kOnIcon);
}

SkeletonAnimation* TutorialScreen::stillAsteroid(const char* skin, float height, Vec2 at) {
    // Decoration for the summary only: it is never added to the lanes' list, unlike the asteroids
    // from placeAsteroid().
    GameScene& s = _scene;
    SkeletonAnimation* a = s.app->createSkeleton("asteroid.json");
    a->setSkin(skin);
    showColourSymbol(*a, s.app->colourSymbolsOn());
    // With no track left and the setup pose restored, the asteroid stands still and its height can
    // be measured.
    a->clearTracks();
    a->setToSetupPose();
    a->update(0);
    a->scaleToHeight(height);
    a->setPosition(at);
    s.addChild(a, 100);
    fadeUp(a);
    return a;
}

float TutorialScreen::handY() const {
    // The first lane's rocket stands in for all three, so the hands share one height: half a
    // rocket above the home position.
    const GameScene& s = _scene;
    return s.lanes.homePosition[0].y + 0.5f * heightOf(s.lanes.bottomRocket[0]);
}

void TutorialScreen::placeInSlots(const Sprite* panel, const std::array<Node*, 3>& items) {
    // The art's signs stand at 0.325 and 0.675 of its width; these slots sit either side, on
    // the middle line of the bubble's body (its upper 200 of 260 rows; the tail is below).
    const float step = 0.35f * widthOf(panel);
    // On a panel 260 high this is 30 above its centre; on one 200 wide the step is 70, giving
    // offsets of -70, 0 and 70.
    const float bodyMiddle = (0.5f - 100.0f / 260.0f) * heightOf(panel);
    for (size_t k = 0; k < items.size(); ++k)
        items[k]->setPosition(panel->getPosition() +
                              Vec2(step * (static_cast<float>(k) - 1.0f), bodyMiddle));
}

void TutorialScreen::fitSummaryUnderCounters() {
    GameScene& s = _scene;
    // Everything that must move and shrink together; a node missing here would stay behind when
    // the summary is refitted.
    std::vector<Node*> nodes{tutePanels[0], tutePanels[1], summaryRules[0], summaryRules[1]};
    for (const auto& row : summaryRows)
        nodes.insert(nodes.end(), row.begin(), row.end());
    Rect box = nodes[0]->getBoundingBox();
    for (const Node* n : nodes)
        box = box.unionWithRect(n->getBoundingBox());
    std::vector<const Node*> counters{s.hud.coinIcon};
    counters.insert(counters.end(), s.hud.scoreTabs.begin(), s.hud.scoreTabs.end());
    counters.insert(counters.end(), s.hud.coinTabs.begin(), s.hud.coinTabs.end());
    // Starts at the top of the screen and only comes down, so absent counters are skipped and the
    // lowest edge found wins.
    float countersBottom = s.playfield.visibleSize.height;
    for (const Node* c : counters)
        if (c) countersBottom = std::min(countersBottom, c->getBoundingBox().getMinY());
    const float gap = 0.15f * heightOf(tutePanels[0]);
    const float ceiling = countersBottom - gap;
    if (box.getMaxY() <= ceiling) return;
    // Short screens and tablets' tall rainbows leave less room above the tick: the summary
    // hangs from just under the counters, shrunk until it clears the tick.
    const float room = ceiling - (tick->getBoundingBox().getMaxY() + gap);
    // Never enlarges. A summary 500 high with 400 of room gets 0.8; with no room at all it is
    // moved but keeps its size, as a zero or negative scale would hide or flip it.
    const float k = room > 0 ? std::min(1.0f, room / box.size.height) : 1.0f;
    const Vec2 from(box.getMidX(), box.getMaxY()), to(box.getMidX(), ceiling);
    for (Node* n : nodes) {
        // Scales about the summary's top middle, so the layout keeps its proportions: at 0.8, a
        // node 100 below the old top ends 80 below the ceiling.
        n->setPosition(to + (n->getPosition() - from) * k);
        n->setScale(n->getScaleX() * k, n->getScaleY() * k);
    }
}

int TutorialScreen::laneOfX(float x) const {
    const float W = _scene.playfield.visibleSize.width;
    // The middle lane takes the fifth of the width around the centre. On a width of 1000, 350 is
    // lane 0, 500 is lane 1 and 650 is lane 2.
    return x < 0.4f * W ? 0 : x > 0.6f * W ? 2 : 1;
}

// ---- The steps
// -----------------------------------------------------------------------------------

void TutorialScreen::tute1(float) {
    GameScene& s = _scene;
    // Panels, icons and hands are appended in lane order, which is why later steps can index them
    // by lane.
    for (int i = 0; i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int colour = s.lanes.laneColour[k];
        HSAsteroid* a = placeAsteroid(i, colour, s.setup.smallAsteroidFraction, 10);
        Sprite* panel = addSprite("tutePanel1.png", a->getPosition(), 5);
        panel->scaleToWidth(widthOf(a));
        // Placed only after scaling, because the offset is the panel's scaled height.
        panel->setPositionY(a->getPositionY() + heightOf(panel));
        fadeUp(panel);
        tutePanels.push_back(panel);
        Sprite* icon = addSprite("TUTErocketRed1.png", panel->getPosition(), 6);
        // Replaces the frame the sprite was made with, before the icon is measured and scaled.
        showRocketIcon(icon, colour);
        icon->scaleToWidth(0.5f * widthOf(panel));
        icon->setPositionY(panel->getPositionY() + 0.05f * heightOf(icon));
        fadeUp(icon);
        tuteIcons.push_back(icon);
        SkeletonAnimation* hand =
            makeHand(0.75f * widthOf(panel), {s.lanes.homePosition[k].x, handY()});
        fadeUp(hand);
        tuteHands.push_back(hand);
        tuteTouches[k] = 0;
        tuteHits[k] = 0;
    }
    if (s.app->colourSymbolsOn()) {
        // Over the bubbles, across the screen: the marks are new to a player who just switched
        // them on, and this is where the colours are first met.
        const float W = s.playfield.visibleSize.width, ph = heightOf(tutePanels[0]);
        marksNote = ui::wrappedLabel(*s.app, CrossPlat::getLocalisedString("MARKS_TUTE"), 0.3f * ph,
                                     0.9f * W, 0.7f * ph);
        marksNote->setColor(Color3B::BLACK);
        marksNote->setPosition(0.5f * W, tutePanels[0]->getPositionY() + 1.05f * ph);
        s.addChild(marksNote, 6);
        fadeUp(marksNote);
    }
    // Matches the one asteroid placed in each lane above.
    s.lanes.asteroidsInLane = {1, 1, 1};
    tutorialStep = TutorialStep::kTapEachRocket;
    // An interval of 0 checks for collisions every frame, which the tutorial needs from here on to
    // notice its asteroids being hit.
    s.schedule(&GameScene::checkCollisions, 0);
    s.playfield.failBarrierTop->resetSystem();
    s.playfield.failBarrierBottom->resetSystem();
}

void TutorialScreen::tute2(float) {
    GameScene& s = _scene;
    // The middle lane: a large asteroid over a plain one, the large one first in the list, as
    // spawned pairs are.
    if (marksNote) marksNote->setVisible(false);
    const int colour = s.lanes.laneColour[1];
    placeAsteroid(1, colour, s.setup.smallAsteroidFraction, 20);
    // Added after the plain one so that it draws on top at equal depth; the swap below then puts
    // it first in the list without changing the drawing order.
    placeAsteroid(1, colour, s.setup.largeAsteroidFraction, 0);
    std::iter_swap(s.lanes.asteroids.end() - 2, s.lanes.asteroids.end() - 1);
    Sprite* panel = tutePanels[1];
    setGameSpriteFrame(panel, "tutePanel2.png");
    panel->setPositionY(panel->getPositionY() + 0.1f * heightOf(panel));
    fadeUp(panel);
    Sprite* icon = tuteIcons[1];
    // Relative to where the first step left the icon, as is the panel's rise above, so running
    // this step twice would shift both again.
    icon->setPosition(icon->getPosition() + Vec2(-0.6f * widthOf(icon), 0.25f * heightOf(icon)));
    fadeUp(icon);
    fadeUp(tuteHands[1]);
    SkeletonAnimation* rocket = s.lanes.bottomRocket[1];
    // The tap step hid this rocket, so it flies in again from below the screen.
    rocket->stopAllActions();
    rocket->setPositionY(-heightOf(rocket));
    rocket->setVisible(true);
    rocket->runAction(MoveTo::create(0.5f, s.lanes.homePosition[1]));
    // Gives the lane a fresh allowance of two taps. Its hit count is still 0, because the first
    // step hides panels without counting hits.
    tuteTouches[1] = 0;
    s.lanes.asteroidsInLane[1] = 2;
    tutorialStep = TutorialStep::kTapCoveredPair;
}

void TutorialScreen::mixStep(int step, int colour, int laneIndex, int fromLane, int type,
                             const std::array<int, 3>& sum) {
    // Sets up one mixing lesson: an asteroid of the mixed colour in laneIndex, and a hand dragging
    // there from fromLane. The type picks the hand's animations, and sum lists the icons from left
    // to right, the two ingredients and then the result.
    GameScene& s = _scene;
    tuteTouches = {0, 0, 0};
    tuteHits = {0, 0, 0};
    HSAsteroid* a = placeAsteroid(laneIndex, colour, s.setup.smallAsteroidFraction, 10);
    s.lanes.asteroidsInLane[static_cast<size_t>(laneIndex)] = 1;

    // A new hand replaces the old one, whose scale is copied before it leaves the scene. The list
    // is updated first, so the looping animation always finds the current hand there.
    SkeletonAnimation* previous = tuteHands[0];
    const Vec2 from(s.lanes.homePosition[static_cast<size_t>(fromLane)].x, handY());
    const Vec2 to(s.lanes.homePosition[static_cast<size_t>(laneIndex)].x, handY());
    SkeletonAnimation* hand = makeHand(0, from);
    hand->setScale(previous->getScaleX(), previous->getScaleY());
    tuteHands[0] = hand;
    previous->removeFromParent();
    hand->setOpacity(0);
    hand->runAction(Sequence::create(
        DelayTime::create(0.5f), FadeIn::create(0.1f),
        CallFunc::create([this, hand, from, to, type] { tuteHandAnim(hand, from, to, type); })));

    Sprite* panel = tutePanels[0];
    // The mixing panel's frame first: its place and slots are measured on it.
    if (step == 2) setGameSpriteFrame(panel, "tutePanel3.png");
    const float pw = widthOf(panel), ph = heightOf(panel);
    const Vec2 at = a->getPosition();
    // The panel sits beside the asteroid on the side with room: right of the first lane, above the
    // middle one, left of the last.
    if (step == 2) {
        panel->setPosition(at + Vec2(0.85f * pw, 0));
    } else if (step == 3) {
        panel->setPosition(at + Vec2(0, 1.25f * ph));
    } else {
        panel->setPosition(at - Vec2(0.85f * pw, 0));
    }
    fadeUp(panel);
    std::array<Node*, 3> items{};
    for (size_t k = 0; k < 3; ++k) {
        Sprite* icon = tuteIcons[k];
        // The three lane icons now serve as the three slots of a single panel. Fading them in also
        // shows them again after the last step hid them.
        showRocketIcon(icon, sum[k]);
        fadeUp(icon);
        items[k] = icon;
    }
    placeInSlots(panel, items);
    // The numbers 2, 3 and 4 passed in are cast straight to the enum, so they must stay equal to
    // the orange, green and purple mixing steps.
    tutorialStep = static_cast<TutorialStep>(step);
}

void TutorialScreen::tute3(float) {
    GameScene& s = _scene;
    // The hand drags from lane 1 to lane 0, and the panel reads yellow, red, orange.
    mixStep(2, kOrange, 0, 1, 0, {kYellow, kRed, kOrange});
    // Every lane needs its rocket back: the tap steps used some of them up.
    for (int i = 0; i < 3; ++i) {
        SkeletonAnimation* rocket = s.lanes.bottomRocket[static_cast<size_t>(i)];
        rocket->stopAllActions();
        rocket->setPositionY(-heightOf(rocket));
        rocket->setVisible(true);
        rocket->runAction(MoveTo::create(0.5f, s.lanes.homePosition[static_cast<size_t>(i)]));
    }
}

void TutorialScreen::tute4(float) {
    // From lane 2 to lane 1: blue and yellow make green.
    mixStep(3, kGreen, 1, 2, 1, {kBlue, kYellow, kGreen});
}

void TutorialScreen::tute5(float) {
    // From lane 0 to lane 2: red and blue make purple.
    mixStep(4, kPurple, 2, 0, 2, {kRed, kBlue, kPurple});
}

void TutorialScreen::tute6(float) {
    GameScene& s = _scene;
    GameApp& app = *s.app;
    const float W = s.playfield.visibleSize.width;

    // Laid out from the tick upwards: the tick is placed over the rainbow, and the panels and
    // rules take their heights from it.
    tick = addSprite("tickButton.png", {}, 100);
    tick->scaleToWidth(widthOf(s.playfield.referenceRocket));
    const float th = heightOf(tick);
    float tickY = s.playfield.rainbow->getPositionY() + 1.75f * s.playfield.rainbowHeight;
    tickY += ui::ByAspect(0.0f).x(0.8f).pick(app) * th;
    tick->setPosition(s.lanes.homePosition[2].x, tickY);
    tick->setTag(kTickTag);
    tick->setOpacity(0);
    // The pointing hand comes 4.6 seconds in (2.0 + 0.1 + 2.5), if the tick's actions have not
    // been stopped by then.
    tick->runAction(Sequence::create(
        DelayTime::create(2.0f), FadeIn::create(0.1f), DelayTime::create(2.5f),
        CallFunc::create([this] { makeTuteHandAtPosition(tick->getPosition(), false); })));
    // The summary stands over the playfield until its tick is pressed; the back key waits.
    _summaryLayer = ui::Layer::create("tutorialSummary");
    _summaryLayer->onBack([] { return ui::BackAnswer::Ignored; });
    s.openLayer(*_summaryLayer);
    _tickButtons = ui::ButtonSet::create(&s, 100, _summaryLayer.get());
    _tickButtons->add(tick, kTickTag);
    // Only once it is fully shown.
    _tickButtons->acceptWhen([this](int) { return tick->getOpacity() == 255; });
    _tickButtons->onPress([this](int) {
        removeTempTuteHand();
        tick->setTag(Node::INVALID_TAG);
        _scene.scheduleOnce([this](float dt) { endTuteTransition(dt); }, 0.22f, kEndKey);
    });

    Sprite* panel = tutePanels[0];
    const float ph = heightOf(panel);
    float panelY = tickY + 1.35f * th + 2 * ph;
    panelY += ui::ByAspect(0.0f).x(0.2f).iPad(-0.1f).pick(app) * th;
    panel->setPosition(0.5f * W, panelY);
    fadeUp(panel);
    const Vec2 at = panel->getPosition();

    Label* colourRule =
        ui::fittedLabel(app, CrossPlat::getLocalisedString("COLOR_TUTE"), 0.5f * ph, 0.9f * W);
    Label* rainbowRule =
        ui::fittedLabel(app, CrossPlat::getLocalisedString("RAINBOW_TUTE"), 0.5f * ph, 0.9f * W);
    // Both rules take the smaller scale so their text matches: fitted scales of 0.8 and 0.6 both
    // become 0.6.
    const float scale = std::min(colourRule->getScale(), rainbowRule->getScale());
    for (Label* l : {colourRule, rainbowRule}) {
        l->setColor(Color3B::BLACK);
        l->setScale(scale);
        s.addChild(l, 100);
        fadeUp(l);
    }
    colourRule->setPosition(at + Vec2(0, ph));
    rainbowRule->setPosition(at - Vec2(0, ph));

    Sprite* icon = tuteIcons[1];
    showRocketIcon(icon, kRed);
    // Raised from the depth of 6 it was given in the first step to that of the other summary
    // pieces.
    s.reorderChild(icon, 100);
    fadeUp(icon);
    const float ih = heightOf(icon);
    SkeletonAnimation* purple = stillAsteroid("purple", 0.65f * ih, at);
    Sprite* cross = addSprite("TUTEx.png", at, 100);
    cross->scaleToHeight(0.5f * ih);
    fadeUp(cross);
    summaryRows[0] = {icon, purple, cross};
    placeInSlots(panel, summaryRows[0]);

    Sprite* second = tutePanels[1];
    setGameSpriteFrame(second, "tutePanel3.png");
    second->setPosition(rainbowRule->getPosition() - Vec2(0, heightOf(second)));
    // Raised before its row is created, so that the pieces added afterwards at the same depth draw
    // over it.
    s.reorderChild(second, 100);
    fadeUp(second);
    const Vec2 at2 = second->getPosition();
    SkeletonAnimation* orange = stillAsteroid("orange", 0.65f * ih, at2);
    Sprite* rainbow = addSprite("TUTErainbow.png", at2, 100);
    rainbow->scaleToHeight(0.5f * ih);
    fadeUp(rainbow);
    Sprite* cross2 = addSprite("TUTEx.png", at2, 100);
    cross2->scaleToHeight(0.5f * ih);
    fadeUp(cross2);
    summaryRows[1] = {orange, rainbow, cross2};
    placeInSlots(second, summaryRows[1]);
    summaryRules = {colourRule, rainbowRule};
    // Has to come last: it measures the panels, rules, rows and tick where they finally stand.
    fitSummaryUnderCounters();

    tutorialStep = TutorialStep::kTutorialSummary;
}

// ---- Progress
// -------------------------------------------------------------------------------------

void TutorialScreen::checkTuteProgression() {
    GameScene& s = _scene;
    // Stays null when the current step is not finished, and then nothing is scheduled.
    void (TutorialScreen::*next)(float) = nullptr;
    switch (tutorialStep) {
        case TutorialStep::kTapEachRocket:
            // countRemoval() hides one panel per lane, so all three being hidden means every lane
            // has been cleared.
            if (std::none_of(tutePanels.begin(), tutePanels.end(),
                             [](Sprite* p) { return p->isVisible(); }))
                next = &TutorialScreen::tute2;
            break;
        case TutorialStep::kTapCoveredPair:
            // The middle lane held two asteroids, so one hit is not enough.
            if (tuteHits[1] >= 2) next = &TutorialScreen::tute3;
            break;
        // The mixing steps need no test of their own: this is reached only after a removal, and
        // each of them places a single asteroid.
        case TutorialStep::kMixOrange:
            next = &TutorialScreen::tute4;
            break;
        case TutorialStep::kMixGreen:
            next = &TutorialScreen::tute5;
            break;
        case TutorialStep::kMixPurple:
            next = &TutorialScreen::tute6;
            break;
        default:
            break;
    }
    if (next)
        s.scheduleOnce([this, next](float dt) { (this->*next)(dt); }, kStepDelay, kNextStepKey);
}

void TutorialScreen::countRemoval(float x) {
    // The round-end blast clears the field too; that is not progress.
    if (_scene.round.roundOver || tutorialStep < TutorialStep::kTapEachRocket ||
        tutorialStep > TutorialStep::kMixPurple)
        return;
    // The lane comes from where the asteroid was removed, since the caller gives only a position.
    const size_t lane = static_cast<size_t>(laneOfX(x));
    if (tutorialStep == TutorialStep::kTapEachRocket) {
        tutePanels[lane]->setVisible(false);
        tuteIcons[lane]->setVisible(false);
    } else if (tutorialStep == TutorialStep::kTapCoveredPair) {
        // The first removal in a lane only counts; the second hides its guidance.
        if (++tuteHits[lane] > 1) {
            tutePanels[lane]->setVisible(false);
            tuteIcons[lane]->setVisible(false);
        }
    } else {
        // A mixing lesson has one panel with all three icons on it, so the lane does not matter.
        tutePanels[0]->setVisible(false);
        for (Sprite* icon : tuteIcons)
            icon->setVisible(false);
    }
    checkTuteProgression();
}

bool TutorialScreen::checkTuteTouch(int laneIndex) {
    GameScene& s = _scene;
    // Outside the tutorial every touch passes and nothing is counted.
    if (!s.app->tutorialActive) return true;
    // Also refuses touches before the first step has set up the lanes, and keeps the index below
    // in range.
    if (laneIndex < 0 || laneIndex > 2 || tutorialStep < TutorialStep::kTapEachRocket) return false;
    const size_t i = static_cast<size_t>(laneIndex);
    // A rocket the tap steps used up is not there to pick up.
    if (!s.lanes.bottomRocket[i]->isVisible()) return false;
    if (tutorialStep == TutorialStep::kTapEachRocket ||
        tutorialStep == TutorialStep::kTapCoveredPair) {
        const int allowed = tutorialStep == TutorialStep::kTapEachRocket ? 1 : 2;
        if (tuteTouches[i] >= allowed) return false;
        // The hand goes with the last allowed tap. For the covered pair, the first tap leaves it
        // showing, the second hides it and a third is refused above.
        if (++tuteTouches[i] == allowed && i < tuteHands.size()) tuteHands[i]->setVisible(false);
    }
    return true;
}

bool TutorialScreen::handsRocketsOver() const {
    // True until the step's launch has been accepted. Since _launchMadeIn holds a step and not a
    // flag, moving to the next step makes this true again with no reset.
    return tutorialStep >= TutorialStep::kTapEachRocket &&
           tutorialStep <= TutorialStep::kMixPurple && _launchMadeIn != tutorialStep;
}

bool TutorialScreen::blocksDrag() const {
    // Dragging is what the mixing steps teach, so it stays blocked before them, including the wait
    // before the first step.
    return _scene.app->tutorialActive && tutorialStep < TutorialStep::kMixOrange;
}

void TutorialScreen::rocketTapped(int laneIndex) {
    GameScene& s = _scene;
    if (!s.app->tutorialActive || laneIndex < 0 || laneIndex > 2) return;
    const size_t i = static_cast<size_t>(laneIndex);
    // Relies on checkTuteTouch() having counted this tap already: for the covered pair the rocket
    // stays after the first tap and goes after the second.
    if (tutorialStep == TutorialStep::kTapEachRocket ||
        (tutorialStep == TutorialStep::kTapCoveredPair && tuteTouches[i] > 1))
        s.lanes.bottomRocket[i]->setVisible(false);
}

bool TutorialScreen::acceptsLaunch(int colour, int laneIndex) {
    GameScene& s = _scene;
    if (!s.app->tutorialActive || tutorialStep < TutorialStep::kMixOrange ||
        tutorialStep > TutorialStep::kMixPurple)
        return true;
    static constexpr int kTaught[3][2] = {{kOrange, 0}, {kGreen, 1}, {kPurple, 2}};
    // The step's distance from the orange one picks the row: the green step gives row 1, green
    // into lane 1.
    const int* taught = kTaught[tutorialStep - TutorialStep::kMixOrange];
    // A wrong mix or lane changes nothing, so the hand goes on showing the move.
    if (colour != taught[0] || laneIndex != taught[1]) return false;
    SkeletonAnimation* hand = tuteHands[0];
    // Hiding alone would not last, because the hand's loop shows it again on each pass.
    hand->stopAllActions();
    hand->setVisible(false);
    _launchMadeIn = tutorialStep;
    return true;
}

// ---- The hands
// -----------------------------------------------------------------------------------

void TutorialScreen::tuteHandAnim(SkeletonAnimation* hand, Vec2 from, Vec2 to, int type) {
    // Plays one pass of the drag and then calls itself again, so the demonstration repeats until
    // the hand's actions are stopped or the hand is removed.
    if (!hand) return;
    static const char* const drags[3] = {"dragYellow", "dragBlue", "dragRed"};
    static const char* const changes[3] = {"changeOrange", "changeGreen", "changePurple"};
    // Keeps an unexpected type inside the three-entry tables.
    const int t = std::clamp(type, 0, 2);
    // Clears what the last pass left behind, such as the changed colour, so each pass starts from
    // the same pose.
    hand->clearTracks();
    hand->setToSetupPose();
    hand->update(0);
    hand->stopAllActions();
    hand->setAnimation(0, "drag", false);
    hand->addAnimation(0, drags[t], false);
    const char* change = changes[t];
    // One pass lasts 2.5 seconds: 0.5 waiting, 0.75 moving, 0.5 resting and 0.75 dropping. The
    // colour change falls inside the move, 0.5 or 0.6 seconds after it starts, and so adds no
    // time.
    hand->runAction(Sequence::create(
        {Place::create(from), Show::create(), DelayTime::create(0.5f),
         Spawn::create(MoveTo::create(0.75f, to),
                       Sequence::create(DelayTime::create(t == 2 ? 0.6f : 0.5f),
                                        CallFunc::create([hand, change] {
                                            hand->setAnimation(0, change, false);
                                        }))),
         DelayTime::create(0.5f),
         CallFunc::create([hand] { hand->setAnimation(0, "drop", false); }),
         DelayTime::create(0.75f), Hide::create(), CallFunc::create([this, from, to, type] {
             // Looks the hand up again instead of using the one it began with, so the loop follows
             // whichever hand is current.
             if (!tuteHands.empty()) tuteHandAnim(tuteHands[0], from, to, type);
         })}));
}

void TutorialScreen::endTuteTransition(float) {
    GameScene& s = _scene;
    CrossPlat::logFIRtutorialEnd();
    // Both flags are set before the reset is scheduled, so they already hold their new values when
    // it runs.
    s.app->tutorialActive = false;
    s.app->tutorialJustFinished = true;
    s.scheduleOnce(&GameScene::resetScene, 0.05f);
}

void TutorialScreen::roundEnded() {
    // Hides the guidance of whichever step was reached. The lists may be empty and the summary's
    // entries null if the round ended early, hence the null check below.
    std::vector<Node*> guidance(tutePanels.begin(), tutePanels.end());
    guidance.insert(guidance.end(), tuteIcons.begin(), tuteIcons.end());
    guidance.insert(guidance.end(), tuteHands.begin(), tuteHands.end());
    guidance.insert(guidance.end(), summaryRules.begin(), summaryRules.end());
    for (const auto& row : summaryRows)
        guidance.insert(guidance.end(), row.begin(), row.end());
    guidance.push_back(tick);
    guidance.push_back(marksNote);
    for (Node* n : guidance) {
        if (!n) continue;
        // A running fade or drag loop could otherwise bring the node back after it is hidden.
        n->stopAllActions();
        n->setVisible(false);
    }
    removeTempTuteHand();
    // The summary's layer would otherwise keep holding the back key over the screens that follow.
    if (_summaryLayer) _scene.closeLayer(*_summaryLayer);
}

LayerColor* TutorialScreen::makeTuteHandAtPosition(const Vec2& at, bool mirrored) {
    GameScene& s = _scene;
    // Only one pointing hand exists at a time, so a new request replaces the old one.
    removeTempTuteHand();
    // In the tutorial round the screen stays bright; over the game-over screen it dims.
    const float width = s.playfield.referenceRocket ? 0.8f * widthOf(s.playfield.referenceRocket)
                                                    : 0.1f * s.playfield.visibleSize.width;
    tuteHandOverlay =
        ui::addGuideHand(*s.app, &s,
                         {.at = at,
                          .handWidth = width,
                          .mirrored = mirrored,
                          .dim = static_cast<uint8_t>(s.app->tutorialActive ? 0 : 50)});
    return tuteHandOverlay;
}

void TutorialScreen::removeTempTuteHand() {
    if (tuteHandOverlay) tuteHandOverlay->removeFromParent();
    // Forgetting the pointer makes a repeated call do nothing, so callers need not check whether a
    // hand is up.
    tuteHandOverlay = nullptr;
}
