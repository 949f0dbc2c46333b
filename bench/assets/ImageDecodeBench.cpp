// Decoding the title's sheets from their bytes in memory: the loader as the game calls it (the
// fast reader of plain RGBA PNGs) and the general decoder alone, side by side in one run.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"

namespace {

const char* const kSheets[] = {"sixplus/s1.png", "sixplus/s2.png", "fonts/text.png",
                               "sixplus/spine3.png"};

std::vector<uint8_t> sheetBytes(int index) {
    return eng::FileUtils::getInstance()->getDataFromFile(std::string(HS_ASSETS_DIR) + "/" +
                                                          kSheets[index]);
}

void BM_DecodeSheet(benchmark::State& state) {
    const std::vector<uint8_t> bytes = sheetBytes(static_cast<int>(state.range(0)));
    state.SetLabel(kSheets[state.range(0)]);
    for (auto _ : state) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!eng::decodeImage(bytes, rgba, w, h, nullptr)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodeSheet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What the loader did before: the general decoder, and a copy of its result into the buffer.
void BM_DecodeSheetGeneralDecoder(benchmark::State& state) {
    const std::vector<uint8_t> bytes = sheetBytes(static_cast<int>(state.range(0)));
    state.SetLabel(kSheets[state.range(0)]);
    for (auto _ : state) {
        int w = 0, h = 0, comp = 0;
        stbi_uc* p =
            stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
        if (!p) {
            state.SkipWithError("not decoded");
            break;
        }
        std::vector<uint8_t> rgba(p, p + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(p);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_DecodeSheetGeneralDecoder)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
