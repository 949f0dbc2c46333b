// Particle simulation cost: one system held at 200 live particles, stepped (and drawn) per
// frame. Reports live particles and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

eng::ParticleConfig config(eng::ParticleConfig::Mode mode) {
    eng::ParticleConfig c;
    c.mode = mode;
    c.maxParticles = 200;
    c.life = 4;
    c.lifeVar = 0.5f;
    c.angle = 90;
    c.angleVar = 30;
    c.speed = 120;
    c.speedVar = 20;
    c.gravity = {0, -40};
    c.radialAccel = 5;
    c.tangentialAccel = 3;
    c.startSize = 16;
    c.startSizeVar = 4;
    c.endSize = 2;
    c.startColorVar = {0.1f, 0.1f, 0.1f, 0};
    c.endColor = {1, 0, 0, 0};
    c.endSpin = 90;
    c.posVar = {40, 0};
    c.startRadius = 100;
    c.rotatePerSecond = 90;
    return c;
}

// A system filled to its 200 particles.
eng::RefPtr<eng::ParticleSystem> fullSystem(eng::ParticleConfig::Mode mode) {
    eng::sharedRandom().setSeed(99);
    eng::RefPtr<eng::ParticleSystem> p = eng::ParticleSystem::createWithConfig(config(mode));
    p->setEmissionRate(1000);  // fill at once; dead particles are replaced the same frame
    p->setTexture(eng::Texture2D::createWithPixels(1, 1, {255, 255, 255, 255}));
    for (int i = 0; i < 60; ++i)
        p->update(kDt);
    return p;
}

void run(benchmark::State& state, eng::ParticleConfig::Mode mode, bool draw) {
    eng::RefPtr<eng::ParticleSystem> p = fullSystem(mode);
    eng::NullRenderer renderer;
    size_t allocs = bench::allocationCount();
    long live = 0;
    for (auto _ : state) {
        p->update(kDt);
        if (draw) p->draw(renderer, eng::AffineTransform::IDENTITY);
        live += p->getParticleCount();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["live"] = live / frames;
    state.counters["allocs/frame"] = (bench::allocationCount() - allocs) / frames;
    benchmark::DoNotOptimize(renderer.triangles);
}

void BM_Particles200_Update_Gravity(benchmark::State& s) {
    run(s, eng::ParticleConfig::Mode::Gravity, false);
}
void BM_Particles200_Update_Radius(benchmark::State& s) {
    run(s, eng::ParticleConfig::Mode::Radius, false);
}
void BM_Particles200_UpdateAndDraw_Gravity(benchmark::State& s) {
    run(s, eng::ParticleConfig::Mode::Gravity, true);
}

BENCHMARK(BM_Particles200_Update_Gravity);
BENCHMARK(BM_Particles200_Update_Radius);
BENCHMARK(BM_Particles200_UpdateAndDraw_Gravity);

}  // namespace

BENCHMARK_MAIN();
