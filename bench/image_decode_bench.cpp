// Decoding the shipped sprites as the game does (the checks on the bytes, a PNG's image data counted as it
// inflates, then the decoder) against the bare decoder on the same bytes, in the same run: what the checks
// add to loading a picture.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/services/image_service.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

// Every PNG and JPEG of the content's sprites, read once.
const std::vector<std::string>& Sprites() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const auto& e :
             fs::directory_iterator(fs::path(platform::ContentFolder::Locate("")) / "sprites")) {
            const std::string ext = e.path().extension().string();
            if (ext != ".png" && ext != ".jpg") continue;
            std::ifstream in(e.path(), std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    }();
    return files;
}

void BM_DecodeCheckedSprites(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& bytes : Sprites()) {
            std::string error;
            auto picture = platform::DecodePicture(bytes, 4096, error);
            benchmark::DoNotOptimize(picture);
        }
    state.counters["files"] = static_cast<double>(Sprites().size());
}

// The decoder alone, with the conversion to RGBA the game's decode also makes.
void BM_DecodeBareSprites(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& bytes : Sprites()) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            SDL_Surface* loaded = IMG_Load_RW(rw, 1);
            SDL_Surface* rgba =
                loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            benchmark::DoNotOptimize(rgba);
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(loaded);
        }
}

BENCHMARK(BM_DecodeCheckedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBareSprites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(argc, argv,
                                        {{"shipped sprites: checked decode / bare decoder",
                                          "BM_DecodeCheckedSprites", "BM_DecodeBareSprites"}});
}
