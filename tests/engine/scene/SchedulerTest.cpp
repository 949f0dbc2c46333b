/*
 * Checks when scheduled callbacks fire, in which order, and what stops, restarts or delays them.
 * Time is simulated: a test schedules callbacks on a node or directly on the scheduler, moves the
 * driver on by seconds or by frames, then compares a counter or a list of entries with what should
 * have run. Nothing fires between those driver calls, so everything set up before one takes effect
 * together in the next frame.
 */
#include "SceneFixture.h"
#include "engine/scene/Scheduler.h"

using namespace eng;

namespace {

// A node whose member-function timers append to a journal.
class TimerNode : public Node {
  public:
    static TimerNode* create() { return createAutoreleased<TimerNode>(); }
    void tickA(float) { journal.push_back("A"); }
    void tickB(float) { journal.push_back("B"); }
    // Runs only after scheduleUpdate; the two tick functions need a schedule call of their own.
    void update(float) override { journal.push_back("U"); }
    std::vector<std::string> journal;
};

// One row of the timing table: the arguments for schedule, the simulated time to let pass, and the
// firings expected by then. An interval of 0 means once per frame, and repeat counts the firings
// after the first.
struct FireCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float seconds;
    int expectedFirings;
};

// GoogleTest finds this overload by argument type and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerFirings : public SceneTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(TimerFirings, CountAfterTime) {
    const FireCase& c = GetParam();
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "t");
    driver.advance(c.seconds);
    EXPECT_EQ(fired, c.expectedFirings) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFirings,
    ::testing::Values(FireCase{"once after delay, just before", 0, 0, 0.5f, 0.45f, 0},
                      FireCase{"once after delay, at it", 0, 0, 0.5f, 0.5f, 1},
                      FireCase{"once never repeats", 0, 0, 0.5f, 3.0f, 1},
                      FireCase{"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 1.0f, 60},
                      FireCase{"interval first firing one interval in", 0.25f,
                               Scheduler::REPEAT_FOREVER, 0, 1.0f, 4},
                      FireCase{"catch-up: 5 ms interval fires 200 times a second", 0.005f,
                               Scheduler::REPEAT_FOREVER, 0, 1.0f, 200},
                      FireCase{"repeat count is firings after the first", 0.1f, 2, 0, 2.0f, 3},
                      FireCase{"delay then interval", 0.5f, Scheduler::REPEAT_FOREVER, 1.0f, 2.0f,
                               3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

// B is scheduled before A, and the update last of all, so the result can come neither from the
// names nor from the order of the calls alone.
TEST_F(SceneTest, UpdatesRunFirstThenTimersInSchedulingOrder) {
    TimerNode* n = TimerNode::create();
    scene->addChild(n);
    n->schedule(&TimerNode::tickB, 0);
    n->schedule(&TimerNode::tickA, 0);
    n->scheduleUpdate();
    driver.step();
    EXPECT_EQ(n->journal, (std::vector<std::string>{"U", "B", "A"}));
}

TEST_F(SceneTest, SchedulingAgainRestartsAndUnscheduleStops) {
    TimerNode* n = TimerNode::create();
    scene->addChild(n);
    n->scheduleOnce(&TimerNode::tickA, 0.5f);
    driver.advance(0.4f);
    n->scheduleOnce(&TimerNode::tickA, 0.5f);  // restart: due 0.5 s from now
    driver.advance(0.4f);
    // 0.8 s have passed, beyond the first due time of 0.5 but short of the restarted one at 0.4 +
    // 0.5 = 0.9.
    EXPECT_TRUE(n->journal.empty());
    EXPECT_TRUE(n->isScheduled(&TimerNode::tickA));
    driver.advance(0.1f);
    EXPECT_EQ(n->journal.size(), 1u);
    // A one-shot timer is gone once it has fired.
    EXPECT_FALSE(n->isScheduled(&TimerNode::tickA));

    n->schedule(&TimerNode::tickB, 0.1f);
    n->unschedule(&TimerNode::tickB);
    n->unschedule(&TimerNode::tickA);  // not scheduled: nothing happens
    n->unschedule("never");
    driver.advance(1);
    EXPECT_EQ(n->journal.size(), 1u);
}

TEST_F(SceneTest, CallbackMayUnscheduleItselfAndScheduleOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> seen;
    n->schedule(
        [&](float) {
            seen.push_back("first");
            // The callback goes on using its captures after this call, so the scheduler must keep
            // a running callback alive until it returns, even when its timer has been dropped.
            n->unschedule("first");
            n->scheduleOnce([&](float) { seen.push_back("second"); }, 0, "second");
        },
        0, "first");
    driver.step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SceneTest, NodeRemovingItselfInsideItsTimerIsSafe) {
    Node* n = ProbeNode::create(&journal, "p");
    scene->addChild(n);
    n->schedule([n](float) { n->removeFromParent(); }, 0, "bye");
    driver.step(2);
    EXPECT_EQ(journal.back(), "p:dead");
    // Counts the timers of the whole scheduler, so the dead node has left no entry behind.
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

// The 5 s spent paused do not count: 0.5 s before and 0.5 s after make up the 1.0 s delay.
TEST_F(SceneTest, PausedTargetsTimersWaitAndKeepTheirTime) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
    driver.advance(0.5f);
    n->pause();
    driver.advance(5);
    EXPECT_EQ(fired, 0);
    n->resume();
    driver.advance(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SceneTest, TimersScheduledBeforeEnteringStartWhenTheNodeEnters) {
    // The node has no parent yet, so this reference keeps it alive through the first five frames.
    RefPtr<Node> n(Node::create());
    int fired = 0;
    n->schedule([&](float) { ++fired; }, 0, "t");
    driver.step(5);
    EXPECT_EQ(fired, 0);
    scene->addChild(n.get());
    driver.step(5);
    // Five and not ten: frames that passed before the node entered are not made up for.
    EXPECT_EQ(fired, 5);
}

// A node handed to the scheduler (as the pause panel hands its scene) reaches the node's own
// timers; any other object has timers of its own, under the same keys.
TEST_F(SceneTest, TimersOfANodeAndOfAnotherObjectAreKeptApart) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    TimerNode* n = TimerNode::create();
    scene->addChild(n);
    // Only the address matters: it identifies a target that is not a node.
    int host = 0;
    std::vector<std::string> fired;
    n->schedule([&](float) { fired.push_back("node"); }, "t");
    scheduler->schedule([&](float) { fired.push_back("host"); }, &host, 0,
                        Scheduler::REPEAT_FOREVER, 0, false, "t");
    scheduler->schedule([&](float) { fired.push_back("node2"); }, n, 0, Scheduler::REPEAT_FOREVER,
                        0, false, "t2");
    EXPECT_TRUE(n->isScheduled("t2"));
    EXPECT_TRUE(scheduler->isScheduled("t", &host));
    EXPECT_FALSE(scheduler->isScheduled("t2", &host));

    // Pauses both of the node's timers, whichever way they were scheduled, and leaves the host's
    // alone.
    scheduler->pauseTarget(n);
    driver.step();
    EXPECT_EQ(fired, (std::vector<std::string>{"host"}));

    fired.clear();
    scheduler->resumeTarget(n);
    // The host's timer shares the key "t" with one of the node's, which has to survive this.
    scheduler->unscheduleAllForTarget(&host);
    driver.step();
    EXPECT_EQ(fired, (std::vector<std::string>{"node", "node2"}));
    EXPECT_FALSE(scheduler->isScheduled("t", &host));

    fired.clear();
    n->removeFromParent();
    // A target whose timers were all dropped can be scheduled again under the same key.
    scheduler->schedule([&](float) { fired.push_back("host again"); }, &host, 0,
                        Scheduler::REPEAT_FOREVER, 0, false, "t");
    driver.step();
    EXPECT_EQ(fired, (std::vector<std::string>{"host again"}));
    // The callback refers to locals of this test, so it is dropped before they go. The total of 0
    // also shows that removing the node took its timers along.
    scheduler->unscheduleAllForTarget(&host);
    EXPECT_EQ(scheduler->timerCount(), 0u);
}
