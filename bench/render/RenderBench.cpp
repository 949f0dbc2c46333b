// Headless software rendering of a busy 1080x1920 frame: 150 textured quads of varying size,
// turn and tint (sprites, skeleton parts) and 6 particle systems of 60 small quads each, half
// additive. Reports the time per frame and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace eng;

constexpr int kW = 1080, kH = 1920;

RefPtr<Texture2D> makeTexture(int side, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(static_cast<size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float dx = (x - side / 2.0f) / (side / 2.0f), dy = (y - side / 2.0f) / (side / 2.0f);
            float a = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            uint8_t* p = &px[static_cast<size_t>((y * side + x) * 4)];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<uint8_t>(std::min(1.0f, a * 2) * 255);
        }
    }
    return Texture2D::createWithPixels(side, side, std::move(px), "bench");
}

struct Quad {
    float x, y, w, h, angle;
    Color4B color;
    int texture;
};

void appendQuad(std::vector<Vertex>& v, std::vector<uint16_t>& idx, const Quad& q) {
    auto base = static_cast<uint16_t>(v.size());
    float c = std::cos(q.angle), s = std::sin(q.angle);
    const float corners[4][4] = {
        {-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0}};
    for (const auto& k : corners) {
        float lx = k[0] * q.w, ly = k[1] * q.h;
        v.push_back({{q.x + lx * c - ly * s, q.y + lx * s + ly * c}, q.color, k[2], k[3]});
    }
    for (uint16_t i : {0, 1, 2, 2, 1, 3})
        idx.push_back(static_cast<uint16_t>(base + i));
}

struct BusyFrame {
    std::vector<RefPtr<Texture2D>> textures;
    std::vector<Quad> sprites;
    std::vector<std::vector<Quad>> particles;

    explicit BusyFrame(bool turned) {
        Random rng(7);
        textures = {makeTexture(256, 255, 80, 60), makeTexture(128, 80, 200, 255),
                    makeTexture(64, 255, 230, 90), makeTexture(512, 120, 255, 140)};
        for (int i = 0; i < 150; ++i) {
            float side = static_cast<float>(rng.nextReal(40, 420));
            sprites.push_back({static_cast<float>(rng.nextReal(0, kW)),
                               static_cast<float>(rng.nextReal(0, kH)), side,
                               side * static_cast<float>(rng.nextReal(0.5, 1.5)),
                               turned ? static_cast<float>(rng.nextReal(0, 6.28)) : 0.0f,
                               Color4B(255, 255, 255, static_cast<uint8_t>(rng.nextInt(128, 255))),
                               rng.nextInt(0, 3)});
        }
        for (int p = 0; p < 6; ++p) {
            std::vector<Quad> sys;
            float cx = static_cast<float>(rng.nextReal(100, kW - 100));
            float cy = static_cast<float>(rng.nextReal(100, kH - 100));
            for (int i = 0; i < 60; ++i) {
                float side = static_cast<float>(rng.nextReal(8, 48));
                sys.push_back({cx + static_cast<float>(rng.nextReal(-150, 150)),
                               cy + static_cast<float>(rng.nextReal(-150, 150)), side, side, 0,
                               Color4B(255, 200, 120, static_cast<uint8_t>(rng.nextInt(60, 255))),
                               2});
            }
            particles.push_back(std::move(sys));
        }
    }

    void draw(Renderer& r) {
        std::vector<Vertex> v;
        std::vector<uint16_t> idx;
        for (const Quad& q : sprites) {  // one draw per sprite, as nodes do
            v.clear();
            idx.clear();
            appendQuad(v, idx, q);
            r.drawTriangles(textures[static_cast<size_t>(q.texture)].get(), v.data(), v.size(),
                            idx.data(), idx.size(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
        for (size_t p = 0; p < particles.size(); ++p) {  // one batch per particle system
            v.clear();
            idx.clear();
            for (const Quad& q : particles[p])
                appendQuad(v, idx, q);
            r.drawTriangles(textures[2].get(), v.data(), v.size(), idx.data(), idx.size(),
                            p % 2 ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
    }
};

void BM_HeadlessBusyFrame(benchmark::State& state) {
    auto renderer = SdlRenderer::createHeadless(kW, kH);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    BusyFrame frame(state.range(0) != 0);
    for (auto _ : state) {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        frame.draw(*renderer);
        renderer->endFrame();
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peakRSS_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.counters["triangles"] = static_cast<double>(renderer->getStats().triangles);
}
// Argument 1: every sprite turned by a random angle (the slow triangle path of SDL's
// software renderer); 0: upright sprites, as most of a game frame is.
BENCHMARK(BM_HeadlessBusyFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HeadlessScreenshotReadback(benchmark::State& state) {
    auto renderer = SdlRenderer::createHeadless(kW, kH);
    std::vector<uint8_t> px;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer->readFramePixels(px));
    }
}
BENCHMARK(BM_HeadlessScreenshotReadback)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
