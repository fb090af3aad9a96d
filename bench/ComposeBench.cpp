// Painting the built-in skin's frame and composing a window background,
// beside a plain copy of the same destination bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BuiltinSkin.h"
#include "Ratios.h"
#include "platform/Dib.h"
#include "skin/data/SkinLoad.h"
#include "skin/data/SkinLookup.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/NinePiece.h"

namespace {

const TsSkinTables& Skin() {
  static const TsSkinTables skin = [] {
    TacSkinConvertor reader;
    reader.SetPackedData(BuiltinSkinPackage());
    reader.UnpackSkin();
    TsSkinTables tables;
    LoadSkinFromPackage(reader, "", TsSkinLoadSettings{}, tables);
    return tables;
  }();
  return skin;
}

void CopyBytes(benchmark::State& state, int width, int height) {
  const Dib source(width, height);
  Dib target(width, height);
  for (auto _ : state) {
    std::memcpy(target.Bits(), source.Bits(), target.SizeBytes());
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
}

void BM_CopyButtonBytes(benchmark::State& state) { CopyBytes(state, 200, 60); }
BENCHMARK(BM_CopyButtonBytes);

void BM_DrawNinePieceButton(benchmark::State& state) {
  const TsSkinTables& skin = Skin();
  const int section = FindSectionIndex(skin, "BUTTON");
  const int frame = FindMaskIndex(skin, section, "BUTTON", "BORDERSMASK");
  if (frame < 0) {
    state.SkipWithError("the skin has no BUTTON frame");
    return;
  }
  Dib target(200, 60);
  for (auto _ : state) {
    DrawNinePiece(skin, target, {0, 0, 200, 60}, true, false, 1, skin.Masks[frame], {});
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawNinePieceButton);

void BM_CopyFormBytes(benchmark::State& state) { CopyBytes(state, 584, 352); }
BENCHMARK(BM_CopyFormBytes);

void BM_ComposeForm(benchmark::State& state) {
  const TsSkinTables& skin = Skin();
  const int section = FindSectionIndex(skin, "FORM");
  if (section < 0) {
    state.SkipWithError("the skin has no FORM section");
    return;
  }
  Dib target(584, 352);
  for (auto _ : state) {
    ComposeSurfaceByIndex(skin, section, "FORM", {}, -1, -1, target, {0, 0}, {0, 0, 584, 352}, 0, true);
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeForm);

// The button's frame is some 170 small masked pieces (8-pixel middles tiled
// over sides and centre, each row blended as flat bytes): about 11 times the
// copy here. The form is a gradient over its whole area plus its frame:
// about 2 times. The limits leave room for a shared, noisy machine.
const bool button = ExpectRatio("BM_DrawNinePieceButton", "BM_CopyButtonBytes", 40.0);
const bool form = ExpectRatio("BM_ComposeForm", "BM_CopyFormBytes", 6.0);

}  // namespace
