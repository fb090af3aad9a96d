// DrawText of one long line with the shaped-layout cache against the same
// call shaping afresh every time.
#include <benchmark/benchmark.h>

#include <string>

#include "Ratios.h"
#include "platform/Dib.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextEngine.h"

namespace {

// The sentence is repeated until the text holds at least 200 characters and then cut to exactly
// 200, so both benchmarks draw the same 200-character line, which ends mid-word.
std::string LongLine() {
  const std::string words = "Vexlor Editor saves key files; every window is drawn by its skin. ";
  std::string line;
  while (line.size() < 200) {
    line += words;
  }
  line.resize(200);
  return line;
}

// The cache is cleared before measuring so neither run inherits layouts from the other. A capacity
// of 0 makes every call shape afresh. The default capacity is put back at the end for whatever
// runs next.
void DrawLine(benchmark::State& state, std::size_t cacheCapacity) {
  TextEngine& engine = TextEngine::Instance();
  engine.SetLayoutCacheCapacity(cacheCapacity);
  engine.ClearLayoutCache();
  const std::string line = LongLine();
  FontRequest font;
  font.FaceName = "MS Sans Serif";
  font.Height = -11;
  Dib dib(1600, 20, 24);
  const TextTarget target = TextTarget::WholeSurface(dib);
  for (auto _ : state) {
    // The rectangle is rebuilt in each iteration so every call gets the same bounds.
    RECT r{0, 0, 1600, 20};
    benchmark::DoNotOptimize(DrawText(target, font, line, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
    benchmark::ClobberMemory();
  }
  engine.SetLayoutCacheCapacity(TextEngine::DefaultLayoutCacheCapacity);
}

void BM_DrawTextCached(benchmark::State& state) { DrawLine(state, TextEngine::DefaultLayoutCacheCapacity); }
BENCHMARK(BM_DrawTextCached)->Unit(benchmark::kMicrosecond);

void BM_DrawTextUncached(benchmark::State& state) { DrawLine(state, 0); }
BENCHMARK(BM_DrawTextUncached)->Unit(benchmark::kMicrosecond);

// Pairs the cached run with the uncached one under the factor 0.1.
const bool ratios = ExpectRatio("BM_DrawTextCached", "BM_DrawTextUncached", 0.1);

}  // namespace
