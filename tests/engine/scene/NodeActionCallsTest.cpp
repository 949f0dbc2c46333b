// A node's calls that stop its actions: which of its actions each one stops, that the rest go
// on (and another node's actions with the same tag too), and that a stopped action keeps the
// time it had run.
#include "SceneFixture.h"
#include "engine/scene/Actions.h"

using namespace eng;

namespace {

enum class Stop { One, FirstByTag, AllByTag, All };

struct StopCase {
    Stop stop;
    const char* name;
    std::array<bool, 3> stillRunning;  // a (tag 1), b (tag 1), c (tag 2)
};

}  // namespace

TEST_F(SceneTest, EachStopCallStopsOnlyItsOwnActions) {
    const StopCase cases[] = {
        {Stop::One, "stopAction(a)", {false, true, true}},
        {Stop::FirstByTag, "stopActionByTag(1)", {false, true, true}},
        {Stop::AllByTag, "stopAllActionsByTag(1)", {false, false, true}},
        {Stop::All, "stopAllActions", {false, false, false}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        Node* other = Node::create();
        scene->addChild(node);
        scene->addChild(other);
        std::array<RefPtr<ActionInterval>, 3> actions;
        const int tags[] = {1, 1, 2};
        for (size_t i = 0; i < actions.size(); ++i) {
            actions[i] = DelayTime::create(10);
            actions[i]->setTag(tags[i]);
            node->runAction(actions[i].get());
        }
        RefPtr<ActionInterval> others = DelayTime::create(10);
        others->setTag(1);
        other->runAction(others.get());
        driver.advance(0.5f);

        if (c.stop == Stop::One) node->stopAction(actions[0].get());
        if (c.stop == Stop::FirstByTag) node->stopActionByTag(1);
        if (c.stop == Stop::AllByTag) node->stopAllActionsByTag(1);
        if (c.stop == Stop::All) node->stopAllActions();
        driver.advance(0.5f);

        size_t running = 0;
        for (size_t i = 0; i < actions.size(); ++i) {
            running += c.stillRunning[i];
            EXPECT_NEAR(actions[i]->getElapsed(), c.stillRunning[i] ? 1.0f : 0.5f, 1e-3) << i;
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), running);
        EXPECT_NEAR(others->getElapsed(), 1.0f, 1e-3);
        node->removeFromParent();
        other->removeFromParent();
    }
}
