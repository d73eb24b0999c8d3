// Rasterising label texts as the screens make them: each text at the next of three sizes in turn, in
// English (the main font alone) and in Japanese (through the CJK fallback), from a registry that opens its
// fonts once.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/render/FontRegistry.h"
#include "engine/render/TextRenderer.h"

using namespace tk;

namespace {

constexpr const char* kFont = "bench-text";

void BM_TextAtChangingSizes(benchmark::State& state) {
    const bool japanese = state.range(0) == 1;
    FontRegistry& fonts = FontRegistry::getInstance();
    fonts.registerFont(kFont, {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"});
    fonts.setFallbackLanguage(japanese ? "ja" : "en");
    const std::array<std::string, 3> texts =
        japanese ? std::array<std::string, 3>{"スコア 1,234", "レベルアップ！", "ミッション達成"}
                 : std::array<std::string, 3>{"Score 1,234", "Level Up!", "Mission complete"};
    const std::array<int, 3> sizes{20, 26, 40};
    size_t turn = 0;
    for (auto _ : state) {
        TextStyle style;
        style.fontName = kFont;
        style.pixelSize = sizes[turn % sizes.size()];
        SDL_Surface* surface = renderTextSurface(texts[turn / sizes.size() % texts.size()], style);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
        ++turn;
    }
    fonts.clear();
}
BENCHMARK(BM_TextAtChangingSizes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
