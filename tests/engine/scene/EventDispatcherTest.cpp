#include "SceneFixture.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"

using namespace eng;

namespace {

class TouchTest : public SceneTest {
  protected:
    // A listener on a new child of `parent` at z that records "name:phase".
    EventListenerTouchOneByOne* listen(Node* parent, int z, const std::string& name, bool claims,
                                       bool swallows) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(TouchTest, FrontMostHearsFirstAndSwallowingHidesTheTouch) {
    listen(scene, 0, "back", true, false);
    listen(scene, 5, "front", true, true);
    listen(scene, 1, "middle", false, false);
    driver.touchDown({10, 10});
    driver.touchMove({20, 20});
    driver.touchUp({20, 20});
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TouchTest, NonClaimingListenersHearBeganOnlyAndPassItOn) {
    listen(scene, 2, "peek", false, true);
    listen(scene, 1, "taker", true, false);
    driver.touchDown({1, 1});
    driver.touchUp({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"peek:began", "taker:began", "taker:ended"}));
}

TEST_F(TouchTest, EqualZFollowsInsertionOrderAndChildrenAreInFrontOfParents) {
    listen(scene, 0, "first", false, false);
    listen(scene, 0, "second", false, false);
    Node* parent = scene->getChildByName("first");
    listen(parent, 0, "child-of-first", false, false);
    driver.touchDown({1, 1});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"second:began", "child-of-first:began", "first:began"}));
}

TEST_F(TouchTest, PausedAndRemovedNodesDoNotHear) {
    listen(scene, 0, "paused", true, false);
    listen(scene, 1, "removed", true, false);
    scene->getChildByName("paused")->pause();
    scene->getChildByName("removed")->removeFromParent();
    driver.touchDown({1, 1});
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, TouchCarriesStartPreviousAndCurrentLocations) {
    Vec2 start, previous, current;
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        current = t->getLocation();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    driver.touchDown({1, 2});
    driver.touchMove({3, 4});
    driver.touchMove({5, 6});
    EXPECT_EQ(start, Vec2(1, 2));
    EXPECT_EQ(previous, Vec2(3, 4));
    EXPECT_EQ(current, Vec2(5, 6));
}

TEST_F(TouchTest, ListenerRemovedDuringDispatchHearsNoMore) {
    auto* front = listen(scene, 2, "front", false, false);
    auto* back = listen(scene, 1, "back", true, false);
    front->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("front:began");
        Director::getInstance()->getEventDispatcher()->removeEventListener(back);
        return false;
    };
    driver.touchDown({1, 1});
    driver.touchUp({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began"}));
}

TEST_F(SceneTest, KeyReleasedReachesKeyboardListenersWithAndroidCodes) {
    std::vector<int> keys;
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back(static_cast<int>(k)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    driver.key(KeyCode::BACK);
    driver.key(KeyCode::MENU);
    n->pause();
    driver.key(KeyCode::BACK);
    EXPECT_EQ(keys, (std::vector<int>{6, 18}));
}

TEST_F(TouchTest, FixedPrioritiesHearAroundTheSceneGraph) {
    listen(scene, 0, "graph", false, false);
    auto fixed = [this](int priority, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            heard.push_back(name);
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l,
                                                                                         priority);
    };
    fixed(5, "late");
    fixed(-5, "first");
    fixed(1, "after");
    driver.touchDown({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "graph:began", "after", "late"}));
}

TEST_F(TouchTest, AListenerLeavesTheRegistryWithItsNodeOrWhenRemoved) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    enum class Way { RemoveListener, RemoveForTarget, NodeDies };
    for (Way way : {Way::RemoveListener, Way::RemoveForTarget, Way::NodeDies}) {
        SCOPED_TRACE(static_cast<int>(way));
        const size_t before = dispatcher->listenerCount();
        auto* first = listen(scene, 0, "node", true, false);
        Node* node = scene->getChildByName("node");
        auto* second = EventListenerTouchOneByOne::create();
        second->onTouchBegan = [](Touch*, Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(second, node);
        EXPECT_EQ(dispatcher->listenerCount(), before + 2);

        if (way == Way::RemoveListener) {
            dispatcher->removeEventListener(first);
            EXPECT_EQ(dispatcher->listenerCount(), before + 1);
            dispatcher->removeEventListener(second);
        }
        if (way == Way::RemoveForTarget) dispatcher->removeEventListenersForTarget(node);
        node->removeFromParent();
        driver.step(1);  // the autorelease pool lets the node die
        EXPECT_EQ(dispatcher->listenerCount(), before);
    }
}
