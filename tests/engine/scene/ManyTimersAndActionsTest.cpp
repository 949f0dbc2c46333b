// The order and safety rules of timers, actions, listeners and children hold with thousands
// registered, through removals between and during frames or touches and through reuse of what
// was removed.
#include <functional>
#include <utility>

#include "SceneFixture.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

using namespace eng;

namespace {

constexpr int kMany = 3000;

// Records its id every step, for checking the order actions are stepped in.
class Stamp : public ActionInterval {
  public:
    static Stamp* create(std::vector<int>* out, int id, float duration) {
        auto* a = new Stamp();
        a->_out = out;
        a->_id = id;
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    void update(float) override {
        _out->push_back(_id);
        if (hook) hook();
    }
    Stamp* clone() const override { return create(_out, _id, _duration); }
    std::function<void()> hook;

  private:
    std::vector<int>* _out = nullptr;
    int _id = 0;
};

std::vector<int> idsWhere(int count, const std::function<bool(int)>& keep) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        if (keep(i)) ids.push_back(i);
    return ids;
}

class ManyNodes : public SceneTest {
  protected:
    ManyNodes() {
        for (int i = 0; i < kMany; ++i) {
            RefPtr<Node> n(Node::create());
            scene->addChild(n.get());
            nodes.push_back(n);
        }
        driver.step();  // the autorelease pool lets go
    }
    void scheduleStamp(int i, const char* key = "stamp") {
        nodes[i]->schedule([this, i](float) { fired.push_back(i); }, key);
    }
    std::vector<int> frame() {
        fired.clear();
        driver.step();
        return fired;
    }
    std::vector<RefPtr<Node>> nodes;
    std::vector<int> fired;
};

}  // namespace

TEST_F(ManyNodes, TimersKeepSchedulingOrderThroughRemovalAndReuse) {
    for (int i = 0; i < kMany; ++i)
        scheduleStamp(i);
    EXPECT_EQ(frame(), idsWhere(kMany, [](int) { return true; }));

    // Between frames, in three ways.
    for (int i = 0; i < kMany; i += 3) {
        if (i % 9 == 0) {
            nodes[i]->unschedule("stamp");
        } else if (i % 9 == 3) {
            nodes[i]->unscheduleAllCallbacks();
        } else {
            nodes[i]->removeFromParent();
        }
    }
    std::vector<int> rest = idsWhere(kMany, [](int i) { return i % 3 != 0; });
    EXPECT_EQ(frame(), rest);
    for (int i = 0; i < kMany; i += 3)
        EXPECT_FALSE(nodes[i]->isScheduled("stamp")) << i;

    // New timers (in the places the removed ones left) and a rescheduled key run after the
    // others, in the order they were scheduled.
    for (int i = 0; i < kMany; i += 9)
        scheduleStamp(i);
    scheduleStamp(1);
    std::vector<int> expected;
    for (int i : rest)
        if (i != 1) expected.push_back(i);
    for (int i = 0; i < kMany; i += 9)
        expected.push_back(i);
    expected.push_back(1);
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), expected.size());
}

TEST_F(ManyNodes, ATimerMayRemoveThousandsOfTimersDuringTheFrame) {
    const int middle = kMany / 2;
    for (int i = 0; i <= middle; ++i)
        scheduleStamp(i);
    nodes[middle]->schedule(
        [&](float) {
            for (int i = 0; i < kMany; i += 2)
                nodes[i]->unschedule("stamp");
            nodes[middle + 1]->removeFromParent();
            scheduleStamp(0, "late");
            nodes[middle]->unschedule("sweeper");
        },
        "sweeper");
    for (int i = middle + 1; i < kMany; ++i)
        scheduleStamp(i);

    // This frame: everything up to the sweeper; after it only the odd ones still scheduled.
    std::vector<int> first = idsWhere(middle + 1, [](int) { return true; });
    for (int i = middle + 3; i < kMany; i += 2)
        first.push_back(i);
    EXPECT_EQ(frame(), first);

    // The next frame: the odd ones, then the timer scheduled during the last one.
    std::vector<int> second = idsWhere(kMany, [](int i) { return i % 2 == 1; });
    second.erase(std::find(second.begin(), second.end(), middle + 1));
    second.push_back(0);
    EXPECT_EQ(frame(), second);
}

TEST_F(ManyNodes, ActionsStepInStartOrderThroughStopsFinishesAndReuse) {
    std::vector<int> stepped;
    std::vector<RefPtr<Stamp>> actions;
    for (int i = 0; i < kMany; ++i) {
        // Every fifth finishes on its first step.
        Stamp* a = Stamp::create(&stepped, i, i % 5 == 0 ? 0.0f : 100.0f);
        a->setTag(i % 9);
        nodes[i]->runAction(a);
        actions.push_back(a);
    }
    driver.step();
    EXPECT_EQ(stepped, idsWhere(kMany, [](int) { return true; }));

    // Between frames, in each way there is.
    for (int i = 1; i < kMany; i += 3) {
        switch (i % 4) {
            case 0:
                nodes[i]->stopAllActions();
                break;
            case 1:
                nodes[i]->stopAction(actions[i].get());
                break;
            case 2:
                nodes[i]->stopActionByTag(i % 9);
                break;
            default:
                nodes[i]->stopAllActionsByTag(i % 9);
                break;
        }
    }
    auto running = [](int i) { return i % 5 != 0 && i % 3 != 1; };
    stepped.clear();
    driver.step();
    EXPECT_EQ(stepped, idsWhere(kMany, running));

    // One action stops thousands of others during the frame and starts a new one, which runs
    // from the next frame, after the rest.
    const int first = 2;
    ASSERT_TRUE(running(first));
    bool armed = true;
    actions[first]->hook = [&] {
        if (!armed) return;
        armed = false;
        for (int i = kMany / 2; i < kMany; ++i)
            nodes[i]->stopAllActions();
        nodes[0]->runAction(Stamp::create(&stepped, -1, 100.0f));
    };
    stepped.clear();
    driver.step();
    std::vector<int> expected = idsWhere(kMany / 2, running);
    EXPECT_EQ(stepped, expected);
    stepped.clear();
    driver.step();
    expected.push_back(-1);
    EXPECT_EQ(stepped, expected);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(),
              expected.size());
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[kMany - 1]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(asserts.empty());
}

// Stopping most actions compacts the running ones; each node still finds and stops its own, and
// the order of steps stays the order of starts, also when the stops come from inside a step.
TEST_F(ManyNodes, ANodesActionsStayItsOwnThroughCompaction) {
    std::vector<int> stepped;
    std::vector<RefPtr<Stamp>> actions;  // node i's tag k is actions[3 * i + k]
    for (int i = 0; i < kMany; ++i) {
        for (int k = 0; k < 3; ++k) {
            Stamp* a = Stamp::create(&stepped, 3 * i + k, 100.0f);
            a->setTag(k);
            nodes[i]->runAction(a);
            actions.push_back(a);
        }
    }
    // Nodes 4n keep all three, 4n+3 keep tag 1, the rest none: dead outnumber live.
    auto kept = [](int id) {
        int i = id / 3, k = id % 3;
        return i % 4 == 0 || (i % 4 == 3 && k == 1);
    };
    for (int i = 0; i < kMany; ++i) {
        if (i % 4 == 1) {
            nodes[i]->stopAllActions();
        } else if (i % 4 == 2) {
            for (int k = 2; k >= 0; --k)
                nodes[i]->stopAction(actions[3 * i + k].get());
        } else if (i % 4 == 3) {
            nodes[i]->stopActionByTag(0);
            nodes[i]->stopAllActionsByTag(2);
        }
    }
    // What a node starts after its actions moved follows them.
    auto startAndStopLate = [&](Node* n) {
        Stamp* late = Stamp::create(&stepped, -2, 100.0f);
        late->setTag(7);
        size_t before = n->getNumberOfRunningActions();
        n->runAction(late);
        EXPECT_EQ(n->getActionByTag(7), late);
        EXPECT_EQ(n->getNumberOfRunningActions(), before + 1);
        n->stopActionByTag(7);
        EXPECT_EQ(n->getActionByTag(7), nullptr);
    };
    startAndStopLate(nodes[kMany - 4].get());
    auto check = [&](auto&& isKept) {
        for (int i = 0; i < kMany; ++i) {
            size_t running = 0;
            for (int k = 0; k < 3; ++k) {
                bool on = isKept(3 * i + k);
                running += on ? 1 : 0;
                EXPECT_EQ(nodes[i]->getActionByTag(k), on ? actions[3 * i + k].get() : nullptr)
                    << i << " tag " << k;
            }
            EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), running) << i;
        }
        stepped.clear();
        driver.step();
        EXPECT_EQ(stepped, idsWhere(3 * kMany, isKept));
    };
    check(kept);

    // From inside the first step: stop tags 0 and 2 of the second half and start one more,
    // which steps from the next frame, after the rest.
    bool armed = true;
    actions[0]->hook = [&] {
        if (!armed) return;
        armed = false;
        for (int i = kMany / 2; i < kMany; ++i) {
            nodes[i]->stopActionByTag(0);
            nodes[i]->stopActionByTag(2);
        }
        nodes[1]->runAction(Stamp::create(&stepped, -1, 100.0f));
    };
    auto keptLater = [&](int id) { return kept(id) && (id / 3 < kMany / 2 || id % 3 == 1); };
    stepped.clear();
    driver.step();
    std::vector<int> expected = idsWhere(kMany / 2 * 3, kept);
    for (int id = kMany / 2 * 3; id < 3 * kMany; ++id)
        if (keptLater(id)) expected.push_back(id);
    EXPECT_EQ(stepped, expected);
    stepped.clear();
    driver.step();
    expected = idsWhere(3 * kMany, keptLater);
    expected.push_back(-1);
    EXPECT_EQ(stepped, expected);

    // The last node's survivor has moved to the front half: it is still the node's, and what the
    // node starts next follows it.
    nodes[1]->stopAllActions();
    Node* last = nodes[kMany - 1].get();
    startAndStopLate(last);
    last->stopAction(actions[3 * (kMany - 1) + 1].get());
    auto keptLast = [&](int id) { return keptLater(id) && id / 3 != kMany - 1; };
    check(keptLast);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(),
              idsWhere(3 * kMany, keptLast).size());
    EXPECT_TRUE(asserts.empty());
}

// Each node's listeners record (node, listener id) on began; the front-most node (the last
// child at equal z) hears first, a node's listeners in the order they were added.
TEST_F(ManyNodes, ListenersKeepHearingOrderThroughRemovalAndReuse) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::pair<int, int>> heard;
    std::function<void()> duringTouch;
    std::vector<std::vector<std::pair<int, EventListener*>>> listeners(kMany);  // id, listener
    auto listen = [&](int node, int id) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&heard, &duringTouch, node, id](Touch*, Event*) {
            heard.emplace_back(node, id);
            if (duringTouch) std::exchange(duringTouch, nullptr)();
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l, nodes[node].get());
        listeners[node].emplace_back(id, l);
    };
    // Every node one listener; every fifth node two more, so a node's chain is cut in its
    // middle and at both ends.
    for (int i = 0; i < kMany; ++i) {
        for (int id = 0; id < (i % 5 == 0 ? 3 : 1); ++id)
            listen(i, id);
    }
    auto touch = [&] {
        heard.clear();
        driver.touchDown({1, 1});
        driver.touchUp({1, 1});
        return heard;
    };
    // What should hear, given which (node, id) pairs are still registered.
    auto expected = [&](const std::function<bool(int, int)>& kept) {
        std::vector<std::pair<int, int>> out;
        for (int i = kMany - 1; i >= 0; --i)
            for (auto [id, l] : listeners[i])
                if (kept(i, id)) out.emplace_back(i, id);
        return out;
    };
    EXPECT_EQ(touch(), expected([](int, int) { return true; }));

    // Between touches: one listener (a chain's middle, the first of a node's, a node's only
    // one), a node's listeners, its removal from the tree.
    for (int i = 0; i < kMany; ++i) {
        if (i % 5 == 0) dispatcher->removeEventListener(listeners[i][1].second);
        if (i % 7 == 1) dispatcher->removeEventListenersForTarget(nodes[i].get());
        if (i % 7 == 2) nodes[i]->removeFromParent();
        if (i % 7 == 3) dispatcher->removeEventListener(listeners[i][0].second);
    }
    auto keptBetween = [](int i, int id) {
        return !((i % 5 == 0 && id == 1) || i % 7 == 1 || i % 7 == 2 || (i % 7 == 3 && id == 0));
    };
    EXPECT_EQ(touch(), expected(keptBetween));

    // During a touch the front-most listener removes every listener of the back half: none of
    // them hears the rest of this touch, nor later ones.
    duringTouch = [&] {
        for (int i = 0; i < kMany / 2; ++i)
            dispatcher->removeEventListenersForTarget(nodes[i].get());
    };
    auto keptAfter = [&](int i, int id) { return keptBetween(i, id) && i >= kMany / 2; };
    EXPECT_EQ(touch(), expected(keptAfter));
    EXPECT_EQ(touch(), expected(keptAfter));

    // New listeners, in the entries the removed ones left, hear in their nodes' order, after
    // what their node still has.
    for (int i = 0; i < kMany; i += 11)
        if (nodes[i]->getParent()) listen(i, 100);
    auto keptWithNew = [&](int i, int id) { return id == 100 || keptAfter(i, id); };
    std::vector<std::pair<int, int>> now = expected(keptWithNew);
    EXPECT_EQ(touch(), now);
    EXPECT_EQ(dispatcher->listenerCount(), now.size());
}

TEST_F(ManyNodes, ChildrenKeepTheirOrderThroughRemovalsAnywhere) {
    for (int i = 0; i < kMany; i += 4)
        nodes[i]->removeFromParent();
    scene->removeChild(nodes[kMany - 1].get());
    std::vector<Node*> expected;
    for (int i = 0; i < kMany - 1; ++i)
        if (i % 4 != 0) expected.push_back(nodes[i].get());
    EXPECT_EQ(scene->getChildren(), expected);

    nodes.clear();
    size_t before = Node::liveCount();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Node::liveCount(), before - expected.size());
}

// What a removed timer or action holds is let go at once between frames, and only after the
// walk when it is removed during one (its closure may be the one running).
TEST_F(SceneTest, RemovedTimersAndActionsReleaseWhatTheyHoldAtTheRightTime) {
    Node* n = Node::create();
    scene->addChild(n);
    RefPtr<Node> timerProbe(ProbeNode::create(&journal, "timer"));
    RefPtr<Node> actionProbe(ProbeNode::create(&journal, "action"));
    n->schedule([keep = timerProbe](float) {}, "t");
    n->runAction(
        Sequence::create(DelayTime::create(10), CallFunc::create([keep = actionProbe] {})));
    driver.step();  // the autorelease pool lets go
    timerProbe = nullptr;
    actionProbe = nullptr;
    EXPECT_TRUE(journal.empty());
    n->unschedule("t");
    EXPECT_EQ(journal, (std::vector<std::string>{"timer:dead"}));
    n->stopAllActions();
    EXPECT_EQ(journal, (std::vector<std::string>{"timer:dead", "action:dead"}));

    journal.clear();
    RefPtr<Node> probe(ProbeNode::create(&journal, "self"));
    driver.step();
    n->schedule(
        [n, keep = probe, this](float) {
            n->unschedule("self");
            journal.push_back("still running");
        },
        "self");
    probe = nullptr;
    driver.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"still running", "self:dead"}));
}
