/*
 * Checks how stacked layers share out the back key, touches, the news of being covered, and the
 * lock that lets a press through. The first tests use bare layers and a stack without a scene;
 * those on LayerSetTest attach button sets to layers in the launched game and drive taps and time.
 * For a tap to press, its layer must be reachable through those above, its lock open and its
 * armWhen condition, if it has one, true. A press closes the lock and a rearm opens it, so the
 * order of taps, waits and rearms matters.
 */
#include "game/ui/LayerStack.h"

#include <string>
#include <vector>

#include "game/ui/ButtonSet.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

// How a layer of the table answers the back key.
enum class Kind { ClosesItself, Ignores, PassesDown };

// Builds a layer without pushing it. The back handler keeps the stack by reference, so the stack
// must still exist when the key is sent. It holds the layer as a raw pointer, because a RefPtr
// inside the layer's own handler would keep the layer alive for ever.
RefPtr<ui::Layer> makeLayer(ui::LayerStack& stack, Kind kind, const std::string& name) {
    RefPtr<ui::Layer> layer = ui::Layer::create(name);
    ui::Layer* raw = layer.get();
    switch (kind) {
        case Kind::ClosesItself:
            layer->onBack([&stack, raw] {
                stack.pop(raw);
                return ui::BackAnswer::Taken;
            });
            break;
        case Kind::Ignores:
            layer->onBack([] { return ui::BackAnswer::Ignored; });
            break;
        case Kind::PassesDown:
            break;  // the default
    }
    return layer;
}

// Names come out in the order given, bottom first for a stack: {a, b} gives "a,b", and an empty
// list gives "".
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

// Ignoring the key still keeps it: the layer stays and those below hear nothing. With a closing
// itself under b and c that pass the key down, the key reaches a, which pops itself, leaving "b,c"
// and a true answer from back().
TEST(LayerStack, TheBackKeyGoesDownFromTheTopUntilALayerKeepsIt) {
    struct Case {
        std::vector<Kind> layers;  // bottom first; named a, b, c
        const char* leftOpen;
        bool sceneRule;  // every layer passed the key on
    } cases[] = {
        {{}, "", true},
        {{Kind::ClosesItself}, "", false},
        {{Kind::Ignores}, "a", false},
        {{Kind::PassesDown}, "a", true},
        {{Kind::ClosesItself, Kind::ClosesItself}, "a", false},
        {{Kind::ClosesItself, Kind::PassesDown}, "b", false},
        {{Kind::Ignores, Kind::PassesDown}, "a,b", false},
        {{Kind::PassesDown, Kind::PassesDown}, "a,b", true},
        {{Kind::PassesDown, Kind::Ignores}, "a,b", false},
        {{Kind::ClosesItself, Kind::PassesDown, Kind::PassesDown}, "b,c", false},
        {{Kind::PassesDown, Kind::ClosesItself, Kind::Ignores}, "a,b,c", false},
    };
    for (const Case& c : cases) {
        ui::LayerStack stack;
        // Keeps a reference to each layer, so one that pops itself is not destroyed while its own
        // handler is still running.
        std::vector<RefPtr<ui::Layer>> held;
        std::string name = "a";
        for (Kind kind : c.layers) {
            held.push_back(makeLayer(stack, kind, name));
            stack.push(held.back().get());
            name[0]++;
        }
        // Taken before the key is sent, since a layer that closes itself would be missing from the
        // failure message.
        const std::string before = joined(stack.names());
        // back() is true when some layer kept the key and false when the scene should apply its
        // own rule, as on an empty stack.
        EXPECT_EQ(stack.back(), !c.sceneRule) << before;
        EXPECT_EQ(joined(stack.names()), c.leftOpen) << before;
    }
}

TEST(LayerStack, ALayerStandsOnceAndKnowsWhetherItIsOnTop) {
    ui::LayerStack stack, other;
    RefPtr<ui::Layer> a = ui::Layer::create("a"), b = ui::Layer::create("b");
    EXPECT_FALSE(a->isOnTop());
    stack.push(a.get());
    stack.push(b.get());
    EXPECT_TRUE(b->isOnTop());
    EXPECT_FALSE(a->isOnTop());
    EXPECT_TRUE(a->isOpen());
    stack.push(a.get());  // again: to the top, not twice
    EXPECT_EQ(joined(stack.names()), "b,a");
    other.push(a.get());  // onto another stack: off the first
    EXPECT_EQ(joined(stack.names()), "b");
    EXPECT_TRUE(a->isOnTop());
    other.pop(b.get());  // not on it: nothing
    EXPECT_EQ(joined(other.names()), "a");
    stack.clear();
    EXPECT_FALSE(b->isOpen());
}

// Ownership runs one way: the stack keeps its layers alive, while a layer held elsewhere survives
// the stack and then counts as closed.
TEST(LayerStack, ALayerOutlivesItsStackAndAStackItsLayersOwners) {
    RefPtr<ui::Layer> kept = ui::Layer::create("kept");
    {
        ui::LayerStack stack;
        stack.push(kept.get());
        RefPtr<ui::Layer> dropped = ui::Layer::create("dropped");
        stack.push(dropped.get());
        dropped.reset();  // the stack still holds it
        EXPECT_EQ(joined(stack.names()), "kept,dropped");
        // Both layers have the default answer and pass the key down, so nobody keeps it.
        EXPECT_TRUE(stack.back() == false);
    }
    EXPECT_FALSE(kept->isOpen());
}

// A layer's own flag matters to those below it, not to itself. In {false, true, false} the top
// layer c blocks both others although b would pass touches; in {false, true, true} they get all
// the way down to a.
TEST(LayerStack, TouchesReachALayerThroughTheLayersAboveThatPassThemDown) {
    struct Case {
        std::vector<bool> passes;  // bottom first: whether each layer passes touches down
        const char* reached;       // the layers whose sets take touches, bottom first
    } cases[] = {
        {{false}, "a"},
        {{false, false}, "b"},
        {{false, true}, "a,b"},
        {{true, true}, "a,b"},
        {{false, true, false}, "c"},
        {{false, false, true}, "b,c"},
        {{false, true, true}, "a,b,c"},
    };
    for (const Case& c : cases) {
        ui::LayerStack stack;
        std::vector<RefPtr<ui::Layer>> held;
        std::string name = "a";
        for (bool pass : c.passes) {
            held.push_back(ui::Layer::create(name));
            held.back()->passTouchesDown(pass);
            stack.push(held.back().get());
            name[0]++;
        }
        std::vector<std::string> reached;
        for (const RefPtr<ui::Layer>& layer : held)
            if (layer->takesTouches()) reached.push_back(layer->name());
        EXPECT_EQ(joined(reached), c.reached) << joined(stack.names());
    }
    // Passing touches down does not stand in for being open.
    RefPtr<ui::Layer> closed = ui::Layer::create("closed");
    closed->passTouchesDown(true);
    EXPECT_FALSE(closed->takesTouches()) << "a layer on no stack took touches";
}

// A screen hears when a popup covers it and when the last one goes, once per change; tabs that
// pass touches down cover nothing, and a cleared stack tells no one.
TEST(LayerStack, ALayerHearsWhenALayerAboveCoversItAndWhenNoneDoes) {
    ui::LayerStack stack;
    RefPtr<ui::Layer> screen = ui::Layer::create("screen"), tabs = ui::Layer::create("tabs"),
                      popup = ui::Layer::create("popup"), next = ui::Layer::create("next");
    tabs->passTouchesDown(true);
    std::string heard;
    // Writes C for covered and u for uncovered, so one string shows both the order of the calls
    // and any call too many.
    screen->onCovered([&](bool covered) { heard += covered ? "C" : "u"; });
    stack.push(screen.get());
    stack.push(tabs.get());
    EXPECT_EQ(heard, "");
    stack.push(popup.get());
    EXPECT_TRUE(screen->isCovered());
    EXPECT_FALSE(popup->isCovered());
    stack.pop(popup.get());
    stack.push(next.get());  // one popup after another
    // The screen is already covered by next, so a second popup adds no call.
    stack.push(popup.get());
    EXPECT_EQ(heard, "CuC");
    stack.pop(next.get());
    EXPECT_EQ(heard, "CuC") << "still under the popup";
    stack.pop(popup.get());
    EXPECT_EQ(heard, "CuCu");
    // The push adds C and the screen's own removal adds u, although the popup is still open.
    stack.push(popup.get());
    stack.pop(screen.get());  // a covered layer that leaves is no longer covered
    EXPECT_EQ(heard, "CuCuCu");
    stack.push(screen.get());
    stack.push(popup.get());
    // The push just before adds the last C. Clearing adds no u, yet the covered state is reset.
    stack.clear();
    EXPECT_EQ(heard, "CuCuCuC");
    EXPECT_FALSE(screen->isCovered());
}

// Closing or opening through either sharer shows in both, while a layer made by itself keeps a
// lock of its own. Comparing lock() compares pointers, so it proves one shared lock and not two
// that happen to agree.
TEST(LayerStack, LayersSharingALockShareOneLock) {
    RefPtr<ui::Layer> a = ui::Layer::create("a");
    RefPtr<ui::Layer> b = ui::Layer::sharingLock("b", *a);
    RefPtr<ui::Layer> own = ui::Layer::create("own");
    b->disarm();
    EXPECT_FALSE(a->isArmed());
    EXPECT_FALSE(b->isArmed());
    EXPECT_TRUE(own->isArmed());
    a->arm();
    EXPECT_TRUE(b->isArmed());
    EXPECT_EQ(b->lock(), a->lock());
    a = nullptr;  // the sharer keeps the lock alive
    b->disarm();
    EXPECT_FALSE(b->isArmed());
}

// Starts each test with one open layer, below, whose 200 x 200 button with tag 1 sits mid-screen.
// The layer above exists but is not pushed until a test calls addAbove(). Both buttons record
// their tags in pressed, in the order they fire.
class LayerSetTest : public KitTest {
  protected:
    void SetUp() override {
        // Must come first: it creates the stage that the set and the button are put on.
        KitTest::SetUp();
        below = ui::Layer::create("below");
        above = ui::Layer::create("above");
        stack.push(below.get());
        lowSet = ui::ButtonSet::create(stage, 1, below.get());
        low = box(stage, {200, 200}, {360, 640});
        lowSet->add(low, 1).onPress([this](int tag) { pressed.push_back(tag); });
    }
    // A button of the layer above, somewhere else on the screen.
    Node* addAbove() {
        stack.push(above.get());
        highSet = ui::ButtonSet::create(stage, 2, above.get());
        Node* high = box(stage, {100, 100}, {100, 100});
        highSet->add(high, 2).onPress([this](int tag) { pressed.push_back(tag); });
        return high;
    }

    // Declared before the layers, so it is destroyed after the fixture's own references to them
    // are gone.
    ui::LayerStack stack;
    RefPtr<ui::Layer> below, above;
    ui::ButtonSet* lowSet = nullptr;
    ui::ButtonSet* highSet = nullptr;
    Node* low = nullptr;
    std::vector<int> pressed;
};

// Silence covers more than touch: a direct press() is refused and find() returns no button while
// the layer is covered. Popping the upper layer hands input back to the lower set and silences the
// upper one in the same way.
TEST_F(LayerSetTest, OnlyTheTopLayersSetsTakeTouches) {
    Node* high = addAbove();
    driver.tap({360, 640});
    EXPECT_TRUE(pressed.empty()) << "a layer under another pressed";
    EXPECT_EQ(pressSounds(), 0);
    EXPECT_FALSE(lowSet->press(low));
    EXPECT_EQ(ui::ButtonSet::find(stage, 1).button, nullptr) << "automation found a silenced set";
    driver.tap({100, 100});
    EXPECT_EQ(pressed, std::vector<int>{2});
    stack.pop(above.get());
    driver.tap({360, 640});
    driver.tap({100, 100});  // the popped layer's set is silent now
    EXPECT_EQ(pressed, (std::vector<int>{2, 1}));
    EXPECT_FALSE(highSet->press(high));
}

TEST_F(LayerSetTest, TheLayersLockIsItsSetsLock) {
    ui::ButtonSet* second = ui::ButtonSet::create(stage, 1, below.get());
    Node* other = box(stage, {100, 100}, {600, 1100});
    // Without automatic rearming the lock stays closed after the handler, so the tap on the other
    // set's button finds it closed too.
    second->add(other, 3).rearmAfterDispatch(false).onPress(
        [this](int t) { pressed.push_back(t); });
    driver.tap({600, 1100});
    EXPECT_FALSE(below->isArmed());
    driver.tap({360, 640});
    EXPECT_EQ(pressed, std::vector<int>{3});
    second->rearmAfter(0.5f);
    // 0.4 s is short of the 0.5 s asked for; the further 0.2 s passes it.
    driver.advance(0.4f);
    EXPECT_FALSE(below->isArmed());
    driver.advance(0.2f);
    EXPECT_TRUE(below->isArmed());
    driver.tap({360, 640});
    EXPECT_EQ(pressed, (std::vector<int>{3, 1}));
}

// The notice is not pushed on the stack: being armed depends on the shared lock, not on standing
// on top.
TEST_F(LayerSetTest, ALayerSharingALockOpensAndClosesWithItsOwner) {
    RefPtr<ui::Layer> notice = ui::Layer::sharingLock("notice", *below);
    notice->disarm();
    EXPECT_FALSE(lowSet->isArmed());
    lowSet->rearm();
    EXPECT_TRUE(notice->isArmed());
}

TEST_F(LayerSetTest, APressOnReleaseHappensOnlyWhenTheFingerLiftsOverItsButton) {
    lowSet->pressOnRelease(true);
    struct Case {
        Vec2 down, up;
        // The button covers x 260 to 460 and y 540 to 740, so (380, 650) is still on it and (360,
        // 1000) is above it.
        bool presses;
    } cases[] = {
        {{360, 640}, {380, 650}, true},    // lifted on the same button
        {{360, 640}, {360, 1000}, false},  // slid off before lifting
        {{360, 1000}, {360, 640}, false},  // came down elsewhere
    };
    for (const Case& c : cases) {
        pressed.clear();
        driver.touchDown(c.down);
        EXPECT_TRUE(pressed.empty()) << "pressed on the way down";
        driver.touchMove(c.up);
        driver.touchUp(c.up);
        EXPECT_EQ(pressed.size(), c.presses ? 1u : 0u) << c.down.y << " to " << c.up.y;
    }
    driver.touchDown({360, 640});
    // The finger is still over the button here, so it is the cancel that prevents the press, not
    // the place.
    driver.touchCancel();
    EXPECT_TRUE(pressed.empty()) << "a cancelled touch pressed";
}

// Tag 5 sounds at once but reaches the handler after half a second; tag 6 is silent and immediate.
// The second tap works without a rearm call because the set opens its lock again after
// dispatching.
TEST_F(LayerSetTest, FeedbackAndDelayMayBeChosenPerTag) {
    ui::ButtonSet* set = ui::ButtonSet::create(stage, 1, below.get());
    Node* a = box(stage, {100, 100}, {100, 1100});
    Node* b = box(stage, {100, 100}, {600, 1100});
    set->add(a, 5).add(b, 6);
    set->feedbackBy([](int tag) { return tag == 5 ? ui::Feedback::Sound : ui::Feedback::None; })
        .delayBy([](int tag) { return tag == 5 ? 0.5f : 0.0f; })
        .onPress([this](int tag) { pressed.push_back(tag); });
    driver.tap({100, 1100});
    EXPECT_EQ(pressSounds(), 1);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u) << "the sound alone animates nothing";
    EXPECT_TRUE(pressed.empty());
    driver.advance(0.55f);
    EXPECT_EQ(pressed, std::vector<int>{5});
    driver.tap({600, 1100});
    EXPECT_EQ(pressed, (std::vector<int>{5, 6}));
    EXPECT_EQ(pressSounds(), 0);
}

// Armed means that the lock is open and the state says yes. The state is asked at each check and
// masks the lock without changing it: with playing false and the lock open, isArmed() is false
// while *lock() stays true.
TEST_F(LayerSetTest, ALayerFollowingAStateTakesNoInputWhileTheStateSaysNo) {
    bool playing = false;
    below->armWhen([&playing] { return playing; });
    // Sharing the lock brings the condition along: the notice has no armWhen of its own, yet is
    // expected to follow playing.
    RefPtr<ui::Layer> notice = ui::Layer::sharingLock("notice", *below);
    struct Case {
        bool playing, lockOpen;
        bool armed;  // the layer, its set and a layer sharing its lock
    } cases[] = {
        {false, true, false},
        {false, false, false},
        {true, false, false},
        {true, true, true},
    };
    for (const Case& c : cases) {
        playing = c.playing;
        // Sets the lock afresh for each row, so nothing carries over from the row before.
        if (c.lockOpen)
            below->arm();
        else
            below->disarm();
        pressed.clear();
        const int soundsBefore = pressSounds();
        EXPECT_EQ(below->isArmed(), c.armed) << c.playing << c.lockOpen;
        EXPECT_EQ(notice->isArmed(), c.armed) << c.playing << c.lockOpen;
        EXPECT_EQ(lowSet->isArmed(), c.armed) << c.playing << c.lockOpen;
        // Must be read before the tap, because a press writes the lock itself.
        EXPECT_EQ(*below->lock(), c.lockOpen) << "the state wrote the lock";
        driver.tap({360, 640});
        EXPECT_EQ(pressed.size(), c.armed ? 1u : 0u) << c.playing << c.lockOpen;
        EXPECT_EQ(pressSounds() - soundsBefore, c.armed ? 1 : 0) << c.playing << c.lockOpen;
    }
}

// A back press has to pass the lock, the layer's state and its own condition, and then closes the
// lock as a button would. When one of them refuses, the action does not run and the lock stays as
// it was, but back() still answers true, so the key does not fall through to the scene.
TEST_F(LayerSetTest, TheBackKeyPressesALayerAsItsButtonsDo) {
    bool allowed = true, playing = true;
    int acted = 0;
    below->armWhen([&playing] { return playing; });
    below->onBackPress([&acted] { ++acted; }, [&allowed] { return allowed; });
    struct Case {
        bool lockOpen, allowed, playing;
        bool taken;  // the key acted and took the lock; otherwise nothing changed
    } cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        allowed = c.allowed;
        playing = c.playing;
        if (c.lockOpen)
            below->arm();
        else
            below->disarm();
        acted = 0;
        EXPECT_TRUE(stack.back()) << "the layer let the key down";
        EXPECT_EQ(acted, c.taken ? 1 : 0) << c.lockOpen << c.allowed << c.playing;
        EXPECT_EQ(*below->lock(), c.lockOpen && !c.taken) << c.lockOpen << c.allowed << c.playing;
    }
    // A button's press under way holds the key off until its set opens the lock again.
    playing = true;
    allowed = true;
    below->arm();
    // The delay leaves a gap between the tap and its handler, and the lock stays closed after the
    // handler until rearmAfter() opens it.
    lowSet->withDelay(0.2f).rearmAfterDispatch(false);
    acted = 0;
    driver.tap({360, 640});
    // Still inside the 0.2 s delay: the key is kept but does not act, as the tap already holds the
    // lock.
    EXPECT_TRUE(stack.back());
    EXPECT_EQ(acted, 0);
    driver.advance(0.3f);
    EXPECT_EQ(pressed, std::vector<int>{1});
    lowSet->rearmAfter(0.5f);
    // 0.6 s is past the 0.5 s rearm, so this time the key acts and closes the lock, which makes
    // the last tap do nothing.
    driver.advance(0.6f);
    EXPECT_TRUE(stack.back());
    EXPECT_EQ(acted, 1);
    driver.tap({360, 640});
    EXPECT_EQ(pressed, std::vector<int>{1}) << "the back key's press left the lock open";
}

// A layer made closed is on top and reachable, yet its lock refuses the tap without even a sound.
// Nothing is set to open it by itself, as rearmPending() shows, so its owner must call
// rearmAfter() or it stays shut.
TEST_F(LayerSetTest, ALayerMadeClosedTakesNoPressUntilItsSetOpensIt) {
    RefPtr<ui::Layer> opening = ui::Layer::createClosed("opening");
    stack.push(opening.get());
    ui::ButtonSet* set = ui::ButtonSet::create(stage, 3, opening.get());
    Node* b = box(stage, {100, 100}, {600, 1100});
    set->add(b, 4).onPress([this](int tag) { pressed.push_back(tag); });
    EXPECT_FALSE(opening->isArmed());
    driver.tap({600, 1100});
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(pressSounds(), 0);
    EXPECT_FALSE(set->rearmPending());
    set->rearmAfter(0.3f);
    EXPECT_TRUE(set->rearmPending());
    driver.advance(0.35f);
    EXPECT_FALSE(set->rearmPending());
    driver.tap({600, 1100});
    EXPECT_EQ(pressed, std::vector<int>{4});
}

}  // namespace
