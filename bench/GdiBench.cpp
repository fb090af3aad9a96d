// Regions and halftone stretching beside their peers: pixman's region code
// (the same banded representation, as used by X servers and cairo) for the
// region operations, memcpy of the destination bytes for the stretch.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "Ratios.h"
#include "platform/Dib.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Region.h"

namespace {

constexpr int RectCount = 2000;

// Rectangles scattered over a screen-sized area, overlapping freely.
std::vector<RECT> ScatteredRects() {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> pos(0, 1000);
  std::uniform_int_distribution<int> extent(1, 60);
  std::vector<RECT> rects;
  for (int i = 0; i < RectCount; ++i) {
    const int x = pos(rng);
    const int y = pos(rng);
    rects.push_back({x, y, x + extent(rng), y + extent(rng)});
  }
  return rects;
}

// The runs of transparent pixels along the rows of a 400 x 300 frame whose
// corners are rounded and whose border has a dotted edge: what cutting a
// window region from frame images produces, one row-high rectangle per run.
std::vector<RECT> FrameRuns() {
  std::vector<RECT> runs;
  for (int y = 0; y < 300 && static_cast<int>(runs.size()) < RectCount; ++y) {
    const int corner = y < 12 ? 12 - y : (y >= 288 ? y - 287 : 0);
    if (corner > 0) {
      runs.push_back({0, y, corner, y + 1});
      runs.push_back({400 - corner, y, 400, y + 1});
    }
    for (int x = 2 + (y % 2); x < 400 - 2; x += 7) {
      if (y < 3 || y >= 297) {
        runs.push_back({x, y, x + 2, y + 1});
      }
    }
    if (y % 2 == 0) {
      runs.push_back({0, y, 1, y + 1});
      runs.push_back({399, y, 400, y + 1});
    }
  }
  runs.resize(std::min<std::size_t>(runs.size(), RectCount));
  return runs;
}

std::vector<pixman_box32_t> Boxes(const std::vector<RECT>& rects) {
  std::vector<pixman_box32_t> boxes;
  for (const RECT& r : rects) {
    boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  return boxes;
}

void BM_RegionFromRects(benchmark::State& state) {
  const std::vector<RECT> rects = ScatteredRects();
  for (auto _ : state) {
    Region r = Region::FromRects(rects);
    benchmark::DoNotOptimize(r.RectCount());
  }
}
BENCHMARK(BM_RegionFromRects)->Unit(benchmark::kMicrosecond);

void BM_PixmanFromRects(benchmark::State& state) {
  const std::vector<pixman_box32_t> boxes = Boxes(ScatteredRects());
  for (auto _ : state) {
    pixman_region32_t r;
    pixman_region32_init_rects(&r, boxes.data(), static_cast<int>(boxes.size()));
    benchmark::DoNotOptimize(pixman_region32_n_rects(&r));
    pixman_region32_fini(&r);
  }
}
BENCHMARK(BM_PixmanFromRects)->Unit(benchmark::kMicrosecond);

// Two complex regions of 1,000 rectangles each, combined all three ways.
void BM_RegionCombine(benchmark::State& state) {
  const std::vector<RECT> rects = ScatteredRects();
  const Region a = Region::FromRects(rects.data(), RectCount / 2);
  const Region b = Region::FromRects(rects.data() + RectCount / 2, RectCount / 2);
  for (auto _ : state) {
    Region u = a.Union(b);
    Region i = a.Intersect(b);
    Region d = a.Subtract(b);
    benchmark::DoNotOptimize(u.RectCount() + i.RectCount() + d.RectCount());
  }
}
BENCHMARK(BM_RegionCombine)->Unit(benchmark::kMicrosecond);

void BM_PixmanCombine(benchmark::State& state) {
  const std::vector<pixman_box32_t> boxes = Boxes(ScatteredRects());
  pixman_region32_t a, b;
  pixman_region32_init_rects(&a, boxes.data(), RectCount / 2);
  pixman_region32_init_rects(&b, boxes.data() + RectCount / 2, RectCount / 2);
  for (auto _ : state) {
    pixman_region32_t u, i, d;
    pixman_region32_init(&u);
    pixman_region32_init(&i);
    pixman_region32_init(&d);
    pixman_region32_union(&u, &a, &b);
    pixman_region32_intersect(&i, &a, &b);
    pixman_region32_subtract(&d, &a, &b);
    benchmark::DoNotOptimize(pixman_region32_n_rects(&u) + pixman_region32_n_rects(&i) + pixman_region32_n_rects(&d));
    pixman_region32_fini(&u);
    pixman_region32_fini(&i);
    pixman_region32_fini(&d);
  }
  pixman_region32_fini(&a);
  pixman_region32_fini(&b);
}
BENCHMARK(BM_PixmanCombine)->Unit(benchmark::kMicrosecond);

// A window region cut run by run out of the window's rectangle.
void BM_RegionCutRuns(benchmark::State& state) {
  const std::vector<RECT> runs = FrameRuns();
  for (auto _ : state) {
    Region window(RECT{0, 0, 400, 300});
    for (const RECT& run : runs) {
      window = window.Subtract(Region(run));
    }
    benchmark::DoNotOptimize(window.RectCount());
  }
}
BENCHMARK(BM_RegionCutRuns)->Unit(benchmark::kMicrosecond);

void BM_PixmanCutRuns(benchmark::State& state) {
  const std::vector<RECT> runs = FrameRuns();
  for (auto _ : state) {
    pixman_region32_t window;
    pixman_region32_init_rect(&window, 0, 0, 400, 300);
    for (const RECT& run : runs) {
      pixman_region32_t piece;
      pixman_region32_init_rect(&piece, run.left, run.top, static_cast<unsigned>(RectWidth(run)),
                                static_cast<unsigned>(RectHeight(run)));
      pixman_region32_subtract(&window, &window, &piece);
      pixman_region32_fini(&piece);
    }
    benchmark::DoNotOptimize(pixman_region32_n_rects(&window));
    pixman_region32_fini(&window);
  }
}
BENCHMARK(BM_PixmanCutRuns)->Unit(benchmark::kMicrosecond);

// A frame side: a 64 x 64 piece stretched to 640 x 64 with area averaging.
struct MemoryBitmap {
  MemoryBitmap(int width, int height) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 24;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    std::mt19937 rng(static_cast<std::uint32_t>(width));
    Dib& dib = *GetBitmapDib(bitmap);
    for (std::size_t i = 0; i < dib.SizeBytes(); ++i) {
      dib.Bits()[i] = static_cast<std::uint8_t>(rng());
    }
  }
  ~MemoryBitmap() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HBITMAP bitmap;
  HDC dc;
  HBITMAP old;
};

void BM_StretchHalftone64To640(benchmark::State& state) {
  MemoryBitmap src(64, 64);
  MemoryBitmap dst(640, 64);
  SetStretchBltMode(dst.dc, HALFTONE);
  for (auto _ : state) {
    StretchBlt(dst.dc, 0, 0, 640, 64, src.dc, 0, 0, 64, 64, SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchHalftone64To640)->Unit(benchmark::kMicrosecond);

void BM_MemcpyDestination640x64(benchmark::State& state) {
  MemoryBitmap src(640, 64);
  MemoryBitmap dst(640, 64);
  const Dib& from = *GetBitmapDib(src.bitmap);
  Dib& to = *GetBitmapDib(dst.bitmap);
  for (auto _ : state) {
    std::memcpy(to.Bits(), from.Bits(), to.SizeBytes());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyDestination640x64)->Unit(benchmark::kMicrosecond);

// Within a small factor of pixman for regions; the stretch within ten copies
// of its output.
const bool ratios = ExpectRatio("BM_RegionFromRects", "BM_PixmanFromRects", 3.0) &&
                    ExpectRatio("BM_RegionCombine", "BM_PixmanCombine", 3.0) &&
                    ExpectRatio("BM_RegionCutRuns", "BM_PixmanCutRuns", 3.0) &&
                    ExpectRatio("BM_StretchHalftone64To640", "BM_MemcpyDestination640x64", 10.0);

}  // namespace
