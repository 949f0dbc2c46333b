// Loading a TexturePacker sheet of 100 frames: the whole file path (read, XML, frames, the
// texture's header) and the in-memory part alone.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"

namespace fs = std::filesystem;

namespace {

std::string sheetText(int frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n"
        "<dict>\n<key>frames</key>\n<dict>\n";
    for (int i = 0; i < frames; ++i) {
        int x = (i % 10) * 6, y = (i / 10) * 6;
        s += "<key>frame" + std::to_string(i) +
             ".png</key>\n<dict>\n"
             "<key>frame</key><string>{{" +
             std::to_string(x) + "," + std::to_string(y) +
             "},{5,4}}</string>\n<key>offset</key><string>{1,-1}</string>\n"
             "<key>rotated</key>" +
             (i % 3 == 0 ? "<true/>" : "<false/>") +
             "\n<key>sourceColorRect</key><string>{{1,2},{5,4}}</string>\n"
             "<key>sourceSize</key><string>{8,8}</string>\n</dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
         "<key>realTextureFileName</key><string>sheet.png</string>\n"
         "<key>size</key><string>{64,64}</string>\n"
         "<key>textureFileName</key><string>sheet.png</string>\n</dict>\n</dict>\n</plist>\n";
    return s;
}

class SheetDir {
  public:
    SheetDir()
        : _dir(fs::temp_directory_path() / ("hs_sheet_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(_dir);
        std::ofstream(_dir / "sheet100.plist") << sheetText(100);
        fs::copy_file(fs::path(HS_FIXTURE_DIR) / "sheet.png", _dir / "sheet.png",
                      fs::copy_options::overwrite_existing);
    }
    ~SheetDir() { fs::remove_all(_dir); }
    std::string path() const { return _dir.string(); }

  private:
    fs::path _dir;
};

void BM_LoadSheet100_FromFile(benchmark::State& state) {
    SheetDir dir;
    eng::FileUtils::getInstance()->setResourceRoots({dir.path()});
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (auto _ : state) {
        cache->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::AutoreleasePool::shared().drain();
        if (!cache->addSpriteFramesWithFile("sheet100.plist")) state.SkipWithError("load failed");
    }
    state.counters["frames"] = static_cast<double>(cache->size());
    cache->removeSpriteFrames();
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::AutoreleasePool::shared().drain();
}

void BM_ParseSheet100_InMemory(benchmark::State& state) {
    std::string text = sheetText(100);
    for (auto _ : state) {
        std::string error;
        eng::PlistValue v =
            eng::parsePlist(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
        eng::SpriteSheetDef sheet;
        eng::readSpriteSheet(v, sheet, error);
        benchmark::DoNotOptimize(sheet.frames.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_LoadSheet100_FromFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSheet100_InMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
