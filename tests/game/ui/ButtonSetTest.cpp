/*
 * Drives sets of tagged buttons with simulated taps and checks what a press sets off. A tap on a
 * visible button that the filter accepts shuts the set's lock, gives sound and animation at once
 * and calls the handler, immediately or after a delay; the lock then opens after the dispatch
 * unless the owner has taken that over. Presses that meet a shut lock are dropped, not kept for
 * later. The fixture's handler collects the tags in pressed, and the tests compare that list after
 * moving the clock.
 */
#include "game/ui/ButtonSet.h"

#include <vector>

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

class ButtonSetTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        panel = box(stage, {400, 400}, {360, 640});
        set = ui::ButtonSet::create(panel, 10);
        left = box(panel, {100, 100}, {100, 200});
        right = box(panel, {100, 100}, {300, 200});
        set->add(left, 1).add(right, 2).onPress([this](int tag) { pressed.push_back(tag); });
    }
    Vec2 centre(const Node* n) const {
        Rect r = ui::worldBox(n);
        return {r.getMidX(), r.getMidY()};
    }

    Node* panel = nullptr;
    Node* left = nullptr;
    Node* right = nullptr;
    ui::ButtonSet* set = nullptr;
    // Tags in the order their handlers ran, not in the order of the taps: a delayed press appears
    // here only after its dispatch.
    std::vector<int> pressed;
    std::vector<Node*> pressedNodes;
};

TEST_F(ButtonSetTest, APressDispatchesItsTagWithFeedbackAtOnceByDefault) {
    driver.tap(centre(right));
    EXPECT_EQ(pressed, std::vector<int>{2});
    EXPECT_EQ(pressSounds(), 1);
    EXPECT_GT(right->getNumberOfRunningActions(), 0u);  // the press animation
    driver.tap({360, 440});                             // on the panel, between the buttons
    EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(ButtonSetTest, ADelayedPressLocksTheSetUntilItsDispatchHasRun) {
    set->withDelay(0.21f);
    std::vector<int> accepted;
    set->onAccept([&](int tag) { accepted.push_back(tag); });
    driver.tap(centre(left));
    EXPECT_EQ(accepted, std::vector<int>{1});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(set->isArmed());
    // Dropped for good: at 0.25 s the list holds 1 alone, and 2 arrives only with a fresh tap once
    // the lock is open.
    driver.tap(centre(right));  // a second press while the first is under way
    driver.advance(0.15f);
    EXPECT_TRUE(pressed.empty());
    driver.advance(0.1f);
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_EQ(accepted, std::vector<int>{1});
    EXPECT_TRUE(set->isArmed());
    driver.tap(centre(right));
    driver.advance(0.25f);
    EXPECT_EQ(pressed, (std::vector<int>{1, 2}));
}

TEST_F(ButtonSetTest, AManualLockStaysShutUntilTheOwnerRearmsAndIsSharedBySets) {
    bool armed = true;
    // Both sets are given the address of one bool, so a press in either shuts both, and the local
    // must stay alive while they are being pressed.
    ui::ButtonSet* other = ui::ButtonSet::create(stage, 20, &armed);
    Node* lone = box(stage, {80, 80}, {600, 1100});
    std::vector<int> otherPressed;
    other->add(lone, 7).rearmAfterDispatch(false).onPress(
        [&](int t) { otherPressed.push_back(t); });
    ui::ButtonSet* sibling = ui::ButtonSet::create(stage, 20, &armed);
    Node* second = box(stage, {80, 80}, {100, 1100});
    sibling->add(second, 8).onPress([&](int t) { otherPressed.push_back(t); });

    driver.tap(centre(lone));
    EXPECT_FALSE(armed);
    driver.tap(centre(lone));
    driver.tap(centre(second));  // the other set shares the lock
    EXPECT_EQ(otherPressed, std::vector<int>{7});
    // other dispatched at once but leaves the lock shut, so the sibling's button works only after
    // this call.
    other->rearm();
    driver.tap(centre(second));
    EXPECT_EQ(otherPressed, (std::vector<int>{7, 8}));
    EXPECT_TRUE(armed);  // the sibling opens the lock after its own dispatch
}

TEST_F(ButtonSetTest, TheSetTimesItsLockAHoldOpensLaterARearmAfterNothingAtOnce) {
    set->rearmAfterDispatch(false);
    // A screen sliding in: every press waits for the hold, then one goes through.
    set->holdFor(0.5f);
    EXPECT_FALSE(set->isArmed());
    driver.tap(centre(left));
    driver.advance(0.4f);
    driver.tap(centre(left));
    EXPECT_TRUE(pressed.empty());
    // 0.4 s and 0.2 s together pass the 0.5 s hold; the two taps made during it left no press
    // behind.
    driver.advance(0.2f);
    EXPECT_TRUE(set->isArmed());
    driver.tap(centre(left));
    EXPECT_EQ(pressed, std::vector<int>{1});
    EXPECT_FALSE(set->isArmed());
    // What the press started ends now: open before the next frame.
    set->rearmAfter(0);
    EXPECT_TRUE(set->isArmed());
    // Opening at once drops a pending opening, so it cannot cut a later press's lock short.
    driver.tap(centre(right));
    set->rearmAfter(1.0f);
    set->rearmAfter(0);
    driver.tap(centre(right));
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 2}));
    // The tap shut the lock anew. Had the opening planned for 1.0 s survived, it would have come
    // within these 1.1 s and the next line would find the lock open.
    driver.advance(1.1f);
    EXPECT_FALSE(set->isArmed());
}

TEST_F(ButtonSetTest, HiddenSetsButtonsAndDeadTagsDoNotPress) {
    right->setVisible(false);
    driver.tap(centre(right));
    EXPECT_TRUE(pressed.empty());
    right->setVisible(true);
    // With the invalid tag the button is still there and visible, yet a direct press fails and no
    // lookup by its old tag finds it.
    right->setTag(Node::INVALID_TAG);
    EXPECT_FALSE(set->press(right));
    EXPECT_EQ(set->buttonWithTag(2), nullptr);
    panel->setVisible(false);
    driver.tap(centre(left));
    EXPECT_EQ(set->buttonAt(centre(left)), nullptr);
    panel->setVisible(true);
    EXPECT_EQ(set->buttonWithTag(1), left);
    EXPECT_FALSE(set->press(panel));  // not one of its buttons
    EXPECT_TRUE(set->press(set->buttonWithTag(1)));
    EXPECT_EQ(pressed, std::vector<int>{1});
}

TEST_F(ButtonSetTest, TouchesOffTheButtonsPassThroughUnlessTheSetIsModal) {
    int behind = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the raised count is above 0.
    l->onTouchBegan = [&](Touch*, Event*) { return ++behind > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, stage);
    driver.tap({360, 440});
    EXPECT_EQ(behind, 1);
    driver.tap(centre(left));  // a hit is claimed and swallowed
    EXPECT_EQ(behind, 1);
    set->claimEveryTouch(true);
    driver.tap({360, 440});
    EXPECT_EQ(behind, 1);
    panel->setVisible(false);  // a hidden modal set lets everything through
    driver.tap({360, 440});
    EXPECT_EQ(behind, 2);
}

TEST_F(ButtonSetTest, ADispatchThatReplacesTheSceneIsSafe) {
    set->withDelay(0.1f).onPress(
        [](int) { Director::getInstance()->replaceScene(Scene::create()); });
    driver.tap(centre(left));
    // The wait passes the 0.1 s delay and lets the replacement happen; stage is compared as an
    // address and not read.
    driver.advance(0.2f);
    EXPECT_NE(Director::getInstance()->getRunningScene(), stage);
}

TEST_F(ButtonSetTest, AButtonDispatchIsToldWhichOfTwoButtonsWithOneTagWasPressed) {
    Node* twin = box(panel, {100, 100}, {200, 350});
    // The fixture's onPress handler stays in place beside this one: each press puts a tag in
    // pressed and a node in pressedNodes. twin and right share tag 2, so only the node tells them
    // apart.
    set->add(twin, 2).withDelay(0.21f).onPressButton([&](Node* b) {
        pressedNodes.push_back(b);
        b->removeFromParent();  // the handler may drop the node it was given
    });
    driver.tap(centre(twin));
    driver.advance(0.25f);
    driver.tap(centre(right));
    driver.advance(0.25f);
    EXPECT_EQ(pressed, (std::vector<int>{2, 2}));
    EXPECT_EQ(pressedNodes, (std::vector<Node*>{twin, right}));
}

TEST_F(ButtonSetTest, EverySetOfATreeIsFoundWithItsButtons) {
    ui::ButtonSet* nested = ui::ButtonSet::create(left, 0);
    // The set hangs on left while its button hangs on stage. Hiding left therefore hides the set
    // but not the button node, and the lookup below must still come back empty.
    nested->add(box(stage, {10, 10}, {5, 5}), 42);
    std::vector<int> tags;
    ui::ButtonSet::forEachButtonSet(Director::getInstance()->getRunningScene(),
                                    [&](ui::ButtonSet& s) {
                                        for (const auto& b : s.buttons())
                                            tags.push_back(b->getTag());
                                    });
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 42}));
    Scene* running = Director::getInstance()->getRunningScene();
    EXPECT_EQ(ui::ButtonSet::find(running, 2).button, right);
    EXPECT_EQ(ui::ButtonSet::find(running, 2).set, set);
    EXPECT_EQ(ui::ButtonSet::find(running, 42).set, nested);
    left->setVisible(false);  // hides the nested set with it
    EXPECT_EQ(ui::ButtonSet::find(running, 42).button, nullptr);
    EXPECT_EQ(ui::ButtonSet::find(running, 9).button, nullptr);
}

}  // namespace

namespace {

TEST_F(ButtonSetTest, APressTheFilterRefusesDoesNothingAtAll) {
    bool onlyRight = true;
    // The filter reads onlyRight by reference, so changing the variable later changes the answer
    // without a new filter.
    set->acceptWhen([&](int tag) { return !onlyRight || tag == 2; });
    std::vector<int> accepted;
    set->onAccept([&](int tag) { accepted.push_back(tag); });
    driver.tap(centre(left));
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(set->isArmed()) << "a refused press takes no lock";
    EXPECT_EQ(pressSounds(), 0);
    EXPECT_EQ(left->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(set->press(left));
    driver.tap(centre(right));
    EXPECT_EQ(pressed, std::vector<int>{2});
    onlyRight = false;  // asked again at every press
    driver.tap(centre(left));
    EXPECT_EQ(pressed, (std::vector<int>{2, 1}));
}

}  // namespace
