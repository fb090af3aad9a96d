// Pixel routines on a full-HD frame beside memcpy of the same bytes and
// pixman's OVER as peers.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>

#include "Ratios.h"
#include "platform/Dib.h"
#include "skin/render/Blending.h"
#include "skin/render/ColourKey.h"
#include "skin/render/Grayscale.h"
#include "skin/render/PaintGradient.h"

namespace {

// Each benchmark builds its frames from seeded random bytes, runs one routine over the whole frame
// per iteration, and records bytes processed from one frame's size so the console shows
// throughput. The pixman peer wraps 32-bit frames and composites through a half-alpha solid mask,
// and the gradient benchmark takes a parameter choosing one of three gradient texts. The declared
// ratios compare each routine with the memcpy, and MixBitmaps also with pixman.
constexpr int FrameWidth = 1920;
constexpr int FrameHeight = 1080;

// A different seed per frame keeps runs repeatable while source and destination still differ; 32
// bits per pixel is used only for the pixman peer.
Dib RandomFrame(std::uint32_t seed, int bitsPerPixel = 24) {
  Dib dib(FrameWidth, FrameHeight, bitsPerPixel);
  std::mt19937 rng(seed);
  std::uint8_t* p = dib.Bits();
  for (std::size_t i = 0; i < dib.SizeBytes(); ++i) {
    p[i] = static_cast<std::uint8_t>(rng());
  }
  return dib;
}

// Multiplying by the iteration count gives the total bytes, so the reporter can show bytes per
// second; a 24-bit row is 1920 x 3 = 5,760 bytes, 6,220,800 for 1080 rows.
void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Memcpy24(benchmark::State& state) {
  const Dib src = RandomFrame(1);
  Dib dst = RandomFrame(2);
  for (auto _ : state) {
    std::memcpy(dst.Bits(), src.Bits(), src.SizeBytes());
    benchmark::ClobberMemory();
  }
  SetBytes(state, src.SizeBytes());
}
BENCHMARK(BM_Memcpy24)->Unit(benchmark::kMicrosecond);

void BM_PixmanOver50(benchmark::State& state) {
  Dib src = RandomFrame(3, 32);
  Dib dst = RandomFrame(4, 32);
  // pixman uses the Dib bytes in place, so the images are unreferenced before the Dibs go out of
  // scope.
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_x8r8g8b8, FrameWidth, FrameHeight,
                                               reinterpret_cast<uint32_t*>(src.Bits()), src.RowBytes());
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, FrameWidth, FrameHeight,
                                               reinterpret_cast<uint32_t*>(dst.Bits()), dst.RowBytes());
  // pixman colour channels run to 0xFFFF, so this mask's alpha of 0x8000 scales the source by
  // about one half.
  const pixman_color_t half = {0, 0, 0, 0x8000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, FrameWidth, FrameHeight);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(s);
  pixman_image_unref(d);
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_PixmanOver50)->Unit(benchmark::kMicrosecond);

void BM_MixBitmaps(benchmark::State& state) {
  const Dib src = RandomFrame(5);
  Dib dst = RandomFrame(6);
  for (auto _ : state) {
    MixBitmaps(dst, src, 128);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_MixBitmaps)->Unit(benchmark::kMicrosecond);

void BM_BlendRectWithColor(benchmark::State& state) {
  Dib dst = RandomFrame(7);
  for (auto _ : state) {
    BlendRectWithColor(dst, {0, 0, FrameWidth, FrameHeight}, 60, 0x804020);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_BlendRectWithColor)->Unit(benchmark::kMicrosecond);

void BM_GrayscaleBitmap(benchmark::State& state) {
  const Dib original = RandomFrame(8);
  Dib dst = original;
  // After the first iteration the frame is already grey, so later iterations repeat the work on
  // its own output.
  for (auto _ : state) {
    GrayscaleBitmap(dst);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_GrayscaleBitmap)->Unit(benchmark::kMicrosecond);

void BM_CopyWithColourKey(benchmark::State& state) {
  const Dib src = RandomFrame(9);
  Dib dst = RandomFrame(10);
  for (auto _ : state) {
    CopyWithColourKey(dst, src, 0, 0, 0xF000F0);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_CopyWithColourKey)->Unit(benchmark::kMicrosecond);

void BM_TintThroughMask(benchmark::State& state) {
  const Dib mask = RandomFrame(11);
  Dib dst = RandomFrame(12);
  for (auto _ : state) {
    TintThroughMask(dst, mask, 0x3060A0);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_TintThroughMask)->Unit(benchmark::kMicrosecond);

void BM_PaintGradient(benchmark::State& state) {
  static const char* const texts[] = {
      "7293478;16764164;56;0;0;16764164;16767528;42;0;0;16767528;16767528;0;0;0",
      "16777215;13348743;99;1;0;13348743;13348743;0;1;0",
      "0;0;0;2;0;16777215;0;0;2;0;255;0;0;2;0;65280;0;0;2;0;16711680;0;0;2;0",
  };
  TsGradArray array;
  // The registered Arg picks the text, and the run is named BM_PaintGradient/0, /1 or /2, the
  // names the ratios below look up.
  ParseGradientData(texts[state.range(0)], array);
  Dib dst = RandomFrame(13);
  for (auto _ : state) {
    PaintGradient(dst, {0, 0, FrameWidth, FrameHeight}, array);
    benchmark::ClobberMemory();
  }
  SetBytes(state, dst.SizeBytes());
}
BENCHMARK(BM_PaintGradient)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// ExpectRatio always returns true, so the && chain never short-circuits and every ratio is
// registered before main runs.
const bool ratios =
    ExpectRatio("BM_MixBitmaps", "BM_PixmanOver50", 0.8) && ExpectRatio("BM_MixBitmaps", "BM_Memcpy24", 2.0) &&
    ExpectRatio("BM_BlendRectWithColor", "BM_Memcpy24", 4.0) && ExpectRatio("BM_GrayscaleBitmap", "BM_Memcpy24", 4.0) &&
    ExpectRatio("BM_CopyWithColourKey", "BM_Memcpy24", 4.0) && ExpectRatio("BM_TintThroughMask", "BM_Memcpy24", 4.0) &&
    ExpectRatio("BM_PaintGradient/0", "BM_Memcpy24", 4.0) && ExpectRatio("BM_PaintGradient/1", "BM_Memcpy24", 4.0) &&
    ExpectRatio("BM_PaintGradient/2", "BM_Memcpy24", 4.0);

}  // namespace
