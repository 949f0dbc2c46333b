// Shared helpers for the asset and media-node tests: the fixture folder, captured log lines,
// a renderer that records what it is asked to draw, and caches reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/BMFont.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TTFont.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace assettest {

// HS_FIXTURE_DIR has to be defined as a string when this header is compiled.
inline std::string fixtureDir() {
    return HS_FIXTURE_DIR;
}

// Records every log line while alive.
class LogCapture {
  public:
    LogCapture() {
        // The sink captures this, so it must be gone before the object is. The destructor puts the
        // previous sink back, which also lets captures nest as long as the inner one ends first.
        _previous = eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink(_previous); }
    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    eng::LogSink _previous;
};

// Vertices and indices are copies, so they stay valid after the draw call returns. The texture is
// a bare pointer that is not kept alive here.
struct DrawCall {
    eng::Texture2D* texture;
    std::vector<eng::Vertex> vertices;
    std::vector<uint16_t> indices;
    eng::BlendFunc blend;
};

class RecordingRenderer : public eng::Renderer {
  public:
    void drawTriangles(eng::Texture2D* texture, const eng::Vertex* v, size_t n, const uint16_t* idx,
                       size_t ni, eng::BlendFunc blend) override {
        calls.push_back({texture, {v, v + n}, {idx, idx + ni}, blend});
    }
    int getMaxTextureSize() const override { return 4096; }
    // Counts six indices, two triangles, as one quad. The division is per call and rounds down, so
    // a call with 9 indices adds 1.
    size_t quadCount() const {
        size_t q = 0;
        for (const auto& c : calls)
            q += c.indices.size() / 6;
        return q;
    }
    std::vector<DrawCall> calls;
};

// Fixtures on the search path, every cache empty.
class AssetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils* fu = eng::FileUtils::getInstance();
        // The file lookup settings belong to a shared object, so the old ones are kept for
        // TearDown to restore.
        _roots = fu->getResourceRoots();
        _paths = fu->getSearchPaths();
        fu->setResourceRoots({fixtureDir()});
        fu->setSearchPaths({});
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        // Objects still waiting in the autorelease pool are let go here, so they don't carry over
        // into the next test.
        eng::AutoreleasePool::shared().drain();
        eng::FileUtils::getInstance()->setResourceRoots(_roots);
        eng::FileUtils::getInstance()->setSearchPaths(_paths);
    }
    // Sprite frames and bitmap fonts refer to textures, so they go before the texture cache. Being
    // static and needing no fixture state, it can also be called between the cases of one test.
    static void clearCaches() {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FontCache::getInstance()->removeAll();
        eng::TTFontCache::getInstance()->removeAll();
        eng::TextureCache::getInstance()->removeAllTextures();
    }

  private:
    std::vector<std::string> _roots, _paths;
};

}  // namespace assettest
