// Particle systems: emission counts over time with a fixed seed, the motion of both modes,
// duration, stop/reset/auto-remove, position types, drawing, and bad files.
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../assets/AssetTestSupport.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"

using eng::ParticleConfig;
using eng::ParticleSystem;
using eng::ParticleSystemQuad;
using eng::Vec2;

namespace {

// Fixed frame step, so frame counts convert to exact times in the tests: 30 frames are 0.5 s and
// 60 are 1 s.
constexpr float kDt = 1.0f / 60.0f;

// The tests call update() themselves through run() instead of going through the scene's frame
// loop, so the number of steps a system has taken is known and its counts and positions can be
// worked out by hand. AutoRemoveTakesTheFinishedSystemOutOfTheScene is the exception, since it
// needs a running scene.
class ParticleTest : public assettest::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The generator is shared, so without reseeding the values drawn here would depend on
        // which tests ran before.
        eng::sharedRandom().setSeed(1234);
    }
    static void run(ParticleSystem* p, int frames) {
        for (int i = 0; i < frames; ++i)
            p->update(kDt);
    }
    // One long-lived particle, no variance, emitted in the first frame.
    static ParticleConfig single() {
        // With a pool of one, getParticles()[0] stays the same particle for the whole run, and a
        // life of 100 s outlasts the longest run made with it, 60 frames. Tests that need another
        // life or motion change the copy they get.
        ParticleConfig c;
        c.maxParticles = 1;
        c.life = 100;
        c.startSize = 4;
        return c;
    }
    static ParticleSystem* fast(const ParticleConfig& c) {
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        // 1000 per second is about 16.7 particles a frame, so a pool of 1 is full after the first
        // update and a pool of 200 after about 12. The rate has to be set before that first update
        // for the frame counts in the tests to hold.
        p->setEmissionRate(1000);
        return p;
    }
};

TEST_F(ParticleTest, EmissionCountsFollowTheRateUntilThePoolIsFull) {
    eng::RefPtr<ParticleSystem> p = ParticleSystemQuad::create("gravity.plist");  // 50, life 0.5 s
    ASSERT_EQ(p->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 100);
    // At 100 per second a frame brings 1.67 particles, so 6 frames give 10 and 15 give 25. The
    // lower bounds allow one less for the fraction carried between frames. 29 frames (48.3) is the
    // last step before 0.5 s, when the first particles reach the end of their life; from then on
    // births replace deaths near the limit of 50.
    struct Step {
        int frames;  // cumulative
        int min, max;
    } steps[] = {{1, 1, 1}, {6, 9, 10}, {15, 24, 25}, {29, 47, 48}, {60, 48, 50}, {600, 48, 50}};
    int done = 0;
    for (const Step& s : steps) {
        // The system is not restarted between steps, so just the difference is run: 1 frame, then
        // 5, then 9.
        run(p.get(), s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_GE(p->getParticleCount(), s.min);
        EXPECT_LE(p->getParticleCount(), s.max);
    }
    EXPECT_TRUE(p->isActive());  // endless
}

TEST_F(ParticleTest, TheSameSeedReplaysTheSameParticles) {
    auto snapshot = [](uint64_t seed) {
        // The seed is set before the system is created, so anything drawn during creation or
        // emission starts from the same point in the sequence.
        eng::sharedRandom().setSeed(seed);
        eng::RefPtr<ParticleSystem> p = ParticleSystem::create("gravity.plist");
        // 45 frames are 0.75 s, longer than the 0.5 s life, so the snapshot also covers slots that
        // were freed and filled again, and the order the particles end up in.
        run(p.get(), 45);
        std::vector<float> out;
        for (int i = 0; i < p->getParticleCount(); ++i) {
            const auto& q = p->getParticles()[i];
            out.insert(out.end(), {q.pos.x, q.pos.y, q.size, q.color.g, q.rotation, q.timeToLive});
        }
        return out;
    };
    std::vector<float> a = snapshot(7), b = snapshot(7), c = snapshot(8);
    // Two empty snapshots would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    // The floats are compared exactly: a replay has to match bit for bit, not just closely.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, SpawnsInsideThePositionVarianceBand) {
    // The pool of 200 fills in about 12 frames and the life of 10 s outlasts the 5 s run, so the
    // count is exactly 200. No speed or gravity is set, so the positions read below are still the
    // spawn positions.
    ParticleConfig c;
    c.maxParticles = 200;
    c.life = 10;
    c.posVar = {30, 5};
    eng::RefPtr<ParticleSystem> p = fast(c);
    run(p.get(), 300);
    ASSERT_EQ(p->getParticleCount(), 200);
    // Both start outside any possible position, so the first particle replaces them.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 200; ++i) {
        const Vec2& pos = p->getParticles()[i].pos;
        EXPECT_LE(std::fabs(pos.x), 30);
        EXPECT_LE(std::fabs(pos.y), 5);
        minX = std::min(minX, pos.x);
        maxX = std::max(maxX, pos.x);
    }
    EXPECT_LT(minX, -25);  // the band is used from edge to edge
    EXPECT_GT(maxX, 25);
}

TEST_F(ParticleTest, GravityModeMotion) {
    ParticleConfig c = single();
    c.angle = 90;
    // With an angle of 90 the whole speed goes into y, which is why x has to stay at 0.
    c.speed = 100;
    c.gravity = {0, -100};
    eng::RefPtr<ParticleSystem> p = fast(c);
    run(p.get(), 60);  // a particle moves in the frame that emits it too
    ASSERT_EQ(p->getParticleCount(), 1);
    const auto& q = p->getParticles()[0];
    EXPECT_NEAR(q.pos.x, 0, 1e-3);
    // Moving in 60 steps is not quite the formula: the sum is 49.17 if the velocity is updated
    // before the position and 50.83 if after. The tolerance of 1.5 takes in both.
    EXPECT_NEAR(q.pos.y, 100 - 50, 1.5);  // v t - g t^2 / 2 at t = 1
    // dir is the current velocity in gravity mode: 100 - 100 * 1 = 0 at the top of the flight.
    EXPECT_NEAR(q.dir.y, 0, 0.5);
}

TEST_F(ParticleTest, ASystemBuiltInCodeMovesAndGrowsAsItsSettersSay) {
    using Factory = ParticleSystem* (*)(int);
    for (Factory make : {&ParticleSystem::createWithTotalParticles,
                         static_cast<Factory>([](int n) -> ParticleSystem* {
                             // The lambda gives the quad factory the return type that Factory asks
                             // for, and the cast turns it into a plain function pointer, because
                             // both entries of the list must have one type.
                             return ParticleSystemQuad::createWithTotalParticles(n);
                         })}) {
        eng::RefPtr<ParticleSystem> p = make(50);
        ASSERT_EQ(p->getTotalParticles(), 50);
        // The setters all run before the first update. Since that update emits the whole pool, no
        // particle is born with the values from before them.
        p->setEmissionRate(1e6f);  // the whole pool in the first frame
        p->setLife(2);
        p->setSpeed(100);  // along +x: the angle is 0
        p->setGravity({0, -100});
        p->setPosVar({30, 0});
        p->setStartSize(4);
        p->setEndSize(8);
        run(p.get(), 60);
        EXPECT_NEAR(p->getElapsed(), 1, 1e-3);
        ASSERT_EQ(p->getParticleCount(), 50);
        float minX = 1e9f, maxX = -1e9f;
        for (int i = 0; i < 50; ++i) {
            const auto& q = p->getParticles()[static_cast<size_t>(i)];
            // Life 2 minus the 1 s that has run. The tolerance is a little over one frame (0.0167
            // s), in case the emitting frame is counted differently.
            EXPECT_NEAR(q.timeToLive, 1, 0.02);
            EXPECT_NEAR(q.size, 6, 0.1);          // halfway from 4 to 8
            EXPECT_NEAR(q.pos.y, -50, 1.5);       // - g t^2 / 2 at t = 1
            EXPECT_NEAR(q.pos.x, 100, 30 + 1.5);  // v t, from inside the spawn band
            minX = std::min(minX, q.pos.x);
            maxX = std::max(maxX, q.pos.x);
        }
        // The band is 60 wide, from -30 to 30. All particles share one velocity, so the spread
        // between them can come only from where they were spawned.
        EXPECT_GT(maxX - minX, 30);  // spawned across the band
    }
}

TEST_F(ParticleTest, RadialAndTangentialAccelerationActAlongAndAcrossTheRadius) {
    ParticleConfig c = single();
    // At the exact centre there is no radius direction to push along. The variance puts the
    // particle somewhere on the x axis, on either side, so the checks below use the sign of pos.x
    // or absolute values.
    c.posVar = {10, 0};  // starts off-centre, at rest
    c.radialAccel = 60;
    eng::RefPtr<ParticleSystem> p = fast(c);
    run(p.get(), 30);
    const auto& q = p->getParticles()[0];
    EXPECT_NEAR(q.pos.y, 0, 1e-4);    // pushed along the radius only
    EXPECT_GT(q.dir.x * q.pos.x, 0);  // away from the emitter
    // Starting at rest, 30 frames at 60 per second squared add up to a speed of 60 * 0.5 = 30.
    EXPECT_NEAR(std::fabs(q.dir.x), 60 * 30 * kDt, 1e-2);

    ParticleConfig t = single();
    t.posVar = {10, 0};
    t.tangentialAccel = 60;
    eng::RefPtr<ParticleSystem> pt = fast(t);
    // One frame only: once the particle has left the x axis its radius turns, the tangential push
    // turns with it, and dir.x would no longer be exactly 0.
    run(pt.get(), 1);
    const auto& qt = pt->getParticles()[0];
    EXPECT_EQ(qt.dir.x, 0);  // at right angles to the radius
    EXPECT_NEAR(std::fabs(qt.dir.y), 60 * kDt, 1e-4);
}

TEST_F(ParticleTest, RadiusModeCirclesInwards) {
    ParticleConfig c = single();
    c.mode = ParticleConfig::Mode::Radius;
    // Replaces the life of 100 from single(): the radius shrinks over the whole life, so half of
    // it has to pass within the 30 frames run below.
    c.life = 1;
    c.startRadius = 100;
    c.endRadius = 0;
    c.rotatePerSecond = 90;
    eng::RefPtr<ParticleSystem> p = fast(c);
    run(p.get(), 30);
    const auto& q = p->getParticles()[0];
    EXPECT_NEAR(q.radius, 50, 0.01);
    // After 0.5 s the radius is halfway from 100 to 0 and the angle is 90 * 0.5 = 45 degrees. The
    // particle sits on the opposite side of the emitter from that angle, hence the minus signs:
    // both coordinates are about -35.36.
    EXPECT_NEAR(q.pos.x, -50 * std::cos(eng::degreesToRadians(45)), 0.01);
    EXPECT_NEAR(q.pos.y, -50 * std::sin(eng::degreesToRadians(45)), 0.01);
}

TEST_F(ParticleTest, DurationStopsEmissionAndLiveParticlesRunOut) {
    eng::RefPtr<ParticleSystem> p = ParticleSystem::create("radius.plist");  // 0.5 s, 20/s, life 1
    // 0.5 s is 30 frames; the extra frame keeps rounding in the summed time from leaving the
    // emitter active. By then 0.5 * 20 = 10 particles are due, with one less allowed for the
    // fraction.
    run(p.get(), 31);
    EXPECT_FALSE(p->isActive());
    int emitted = p->getParticleCount();
    EXPECT_GE(emitted, 9);
    EXPECT_LE(emitted, 10);
    // Frame 61, just past 1 s: the earliest particles may have run out, but those emitted near 0.5
    // s live until about 1.5 s.
    run(p.get(), 30);
    EXPECT_GT(p->getParticleCount(), 0);
    EXPECT_LE(p->getParticleCount(), emitted);
    // Frame 101 is about 1.68 s, past the 1.5 s at which the last particle ends. Finished needs
    // both: emission over and no particle left.
    run(p.get(), 40);
    EXPECT_EQ(p->getParticleCount(), 0);
    EXPECT_TRUE(p->isFinished());
}

TEST_F(ParticleTest, StopAndReset) {
    eng::RefPtr<ParticleSystem> p = ParticleSystem::create("gravity.plist");
    run(p.get(), 10);
    int live = p->getParticleCount();
    ASSERT_GT(live, 0);
    p->stopSystem();
    run(p.get(), 1);
    EXPECT_LE(p->getParticleCount(), live);  // nothing new
    EXPECT_GT(p->getParticleCount(), 0);     // the old ones live on
    // 31 frames since the stop, longer than the 0.5 s life, so even the youngest particle is gone.
    run(p.get(), 30);
    EXPECT_EQ(p->getParticleCount(), 0);
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    // 6 frames at 100 per second are 10 particles, less one for the fraction, so the reset has
    // restarted emission at the full rate.
    run(p.get(), 6);
    EXPECT_GE(p->getParticleCount(), 9);
    p->resetSystem();  // drops the live particles
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, AutoRemoveTakesTheFinishedSystemOutOfTheScene) {
    eng::FrameDriver drv({720, 1280});
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    ParticleSystem* p = ParticleSystemQuad::create("radius.plist");
    p->setAutoRemoveOnFinish(true);
    scene->addChild(p, 3000);
    // Counted after p is added, and compared as a difference, so other children the scene may hold
    // do not matter.
    size_t before = scene->getChildrenCount();
    // At 1 s emission has been over for 0.5 s, but particles live 1 s, so the last ones go at
    // about 1.5 s. The second advance reaches 2 s, when the system is finished.
    drv.advance(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), before);  // still has particles
    drv.advance(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), before - 1);
}

TEST_F(ParticleTest, PositionTypesDecideWhetherParticlesFollowTheEmitter) {
    // FREE leaves the particle where it was born in the world, RELATIVE carries it along with the
    // parent but not with the emitter, and GROUPED carries it with both: 100 + 100 = 200, then +
    // 1000 = 1200.
    struct Case {
        ParticleSystem::PositionType type;
        float xAfterEmitterMove;  // world x of the particle after the emitter moved 100 right
        float xAfterParentMove;   // ... and then the parent moved 1000 right
    } cases[] = {
        {ParticleSystem::PositionType::FREE, 100, 100},
        {ParticleSystem::PositionType::RELATIVE, 100, 1100},
        {ParticleSystem::PositionType::GROUPED, 200, 1200},
    };
    eng::Texture2D* tex = eng::TextureCache::getInstance()->addImage("particle.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        eng::RefPtr<eng::Node> parent = eng::Node::create();
        ParticleSystem* p = fast(single());
        p->setTexture(tex);
        p->setPositionType(c.type);
        parent->addChild(p);
        p->setPosition(100, 0);
        // The type, parent and position are set first, so the particle is born with the emitter at
        // world x 100. This is the only update; later changes in the drawn position come from
        // moving nodes, not from the particle's own motion.
        run(p, 1);
        ASSERT_EQ(p->getParticleCount(), 1);
        auto drawnX = [&] {
            assettest::RecordingRenderer r;
            parent->visit(r, eng::AffineTransform::IDENTITY);
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
            // returns a float.
            EXPECT_EQ(r.calls.size(), 1u);
            const auto& v = r.calls[0].vertices;
            // Corners 0 and 3 lie diagonally opposite, so their mean is the particle's centre
            // whatever its size. The parent is visited with the identity transform, which makes
            // this a world position.
            return (v[0].position.x + v[3].position.x) / 2;
        };
        EXPECT_FLOAT_EQ(drawnX(), 100);
        p->setPosition(200, 0);
        EXPECT_FLOAT_EQ(drawnX(), c.xAfterEmitterMove);
        parent->setPosition(1000, 0);
        EXPECT_FLOAT_EQ(drawnX(), c.xAfterParentMove);
    }
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleWithTheFileBlendAndScale) {
    eng::RefPtr<eng::Node> parent = eng::Node::create();
    ParticleSystem* p = ParticleSystemQuad::create("gravity.plist");
    parent->addChild(p);
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(p->getPosition(), Vec2(160, 240));  // the file's source position
    // Moves the emitter from the file's position to the origin, so that scale is the only
    // transform between a particle's position and its vertices.
    p->setPosition(0, 0);
    p->setScale(2);
    run(p, 10);
    assettest::RecordingRenderer r;
    parent->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.quadCount(), static_cast<size_t>(p->getParticleCount()));
    EXPECT_EQ(r.calls[0].blend, (eng::BlendFunc{770, 1}));
    EXPECT_EQ(r.calls[0].texture, p->getTexture());
    const auto& q = p->getParticles()[0];
    const auto& v = r.calls[0].vertices;
    Vec2 centre = (v[0].position + v[3].position) / 2;
    EXPECT_NEAR(centre.x, q.pos.x * 2, 1e-3);  // the node scale applies to positions
    // The diagonal of a square with side size * 2. Unlike the single corners, it does not depend
    // on the particle's rotation.
    EXPECT_NEAR(v[0].position.distance(v[3].position), q.size * 2 * std::sqrt(2.0f), 1e-3);
    // Colour channels are floats from 0 to 1 and are rounded to the nearest byte: 0.5 gives 127.5
    // + 0.5 = 128.
    EXPECT_EQ(v[0].color.r, static_cast<uint8_t>(q.color.r * 255 + 0.5f));
    EXPECT_EQ(v[0].color.a, static_cast<uint8_t>(q.color.a * 255 + 0.5f));
    EXPECT_LT(v[0].color.a, 255);  // fading towards the finish colour
}

TEST_F(ParticleTest, EmbeddedTextureIsUsedWhenTheFileIsMissing) {
    for (const char* file : {"embedded.plist", "embedded_raw.plist"}) {
        SCOPED_TRACE(file);
        assettest::LogCapture logs;
        eng::RefPtr<ParticleSystem> p = ParticleSystem::create(file);
        ASSERT_TRUE(p->getTexture());
        EXPECT_EQ(p->getTexture()->getPixelsWide(), 2);
        const uint8_t* px = p->getTexture()->getPixels();
        ASSERT_TRUE(px);
        EXPECT_EQ(px[0], 255);
        EXPECT_EQ(px[1], 0);
        // Falling back to the embedded image is not reported as a problem.
        EXPECT_TRUE(logs.lines.empty());
        // Lets the second file start without a texture cached by the first.
        clearCaches();
    }
}

// A life of 0 with a variance: particles live by the variance alone and the emitter keeps its
// pool filled, as the designer shows it, instead of never emitting.
TEST_F(ParticleTest, ALifeOfZeroEmitsParticlesThatLiveByTheirVariance) {
    ParticleConfig c;
    c.maxParticles = 20;
    c.life = 0;
    c.lifeVar = 1;
    c.startSize = 4;
    // Not made with fast(): setting a rate by hand would hide what the system itself makes of a
    // pool of 20 and a life of 0.
    eng::RefPtr<ParticleSystem> p = ParticleSystem::createWithConfig(c);
    run(p.get(), 30);
    EXPECT_GE(p->getParticleCount(), 15);
    // Holds for the whole live range, so a particle whose time is up must be gone by the end of
    // the update.
    for (int i = 0; i < p->getParticleCount(); ++i)
        EXPECT_GT(p->getParticles()[i].timeToLive, 0);
}

// A texture name that leaves the asset folders is refused with one line; an embedded image
// still serves.
TEST_F(ParticleTest, TextureNamesOutsideTheAssetFoldersAreRefused) {
    for (const char* name : {"../fixtures/particle.png", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        ParticleConfig c = single();
        c.textureFileName = name;
        assettest::LogCapture logs;
        eng::RefPtr<ParticleSystem> p = ParticleSystem::createWithConfig(c);
        // This config has no embedded image to fall back on, so the system is left without a
        // texture, but it is still created.
        EXPECT_EQ(p->getTexture(), nullptr);
        // Fatal, because the messages below read logs.lines[0].
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(name)) << logs.lines[0];
        EXPECT_TRUE(logs.contains("refused")) << logs.lines[0];
    }
}

TEST_F(ParticleTest, BadFilesGiveAnEmptySystemAndOneLogLine) {
    eng::FileUtils::getInstance()->setSearchPaths({"particles"});
    for (const char* file : {"nothing.plist", "font.fnt", "sheet2.plist"}) {
        SCOPED_TRACE(file);
        assettest::LogCapture logs;
        eng::RefPtr<ParticleSystem> p = ParticleSystemQuad::create(file);
        // A file that cannot be used still yields a system object, so callers get something they
        // can update and visit.
        ASSERT_TRUE(p);
        run(p.get(), 60);
        EXPECT_EQ(p->getParticleCount(), 0);
        // Counted after 60 updates, so a message repeated on each frame would fail here too.
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(file));
        assettest::RecordingRenderer r;
        p->visit(r, eng::AffineTransform::IDENTITY);
        EXPECT_TRUE(r.calls.empty());
    }
}

}  // namespace
