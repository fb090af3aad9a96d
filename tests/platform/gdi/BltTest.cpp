/*
 * Checks the blit calls pixel by pixel against models written in the test itself. Each case fills
 * canvases with seeded random pixels and snapshots the destination. It then makes one BitBlt,
 * StretchBlt or PatBlt call and rebuilds the expected image from the snapshot and the source.
 * AreaAverage supplies the reference value of a halftone pixel and Channel splits colours into
 * bytes. The snapshot has to be taken after Fill and before the call, because pixels the call must
 * leave alone are compared with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "support/Bitmaps.h"

using gdi_test::Canvas;

namespace {

void Fill(Canvas& c, std::uint32_t seed) {
  const Dib random = testing_support::RandomDib(c.Pixels().Width(), c.Pixels().Height(), seed);
  for (int y = 0; y < random.Height(); ++y) {
    for (int x = 0; x < random.Width(); ++x) {
      c.Pixels().SetPixelColor(x, y, random.PixelColor(x, y));
    }
  }
}

// Byte k of a COLORREF: 0 is red, 1 green and 2 blue, so Channel(RGB(0x5A, 0xC3, 0x0F), 1) is
// 0xC3.
std::uint8_t Channel(COLORREF c, int k) { return static_cast<std::uint8_t>(c >> (8 * k)); }

// Area average by brute force: the overlap of the destination pixel with
// every source pixel, in units where a source pixel is dw x dh and a
// destination pixel sw x sh.
COLORREF AreaAverage(const Dib& src, int sx, int sy, int sw, int sh, int dw, int dh, int i, int j) {
  std::int64_t acc[3] = {0, 0, 0};
  for (int l = 0; l < sh; ++l) {
    // This is the overlap of destination row j, spanning [j*sh, (j+1)*sh), with source row l,
    // spanning [l*dh, (l+1)*dh). With sh = 3 and dh = 2, row j = 0 takes 2 from source row 0 and 1
    // from row 1, and rows from 2 on are skipped. The weights of one destination pixel add up to
    // sw*sh, the area divided by below.
    const std::int64_t oy = std::min<std::int64_t>((j + 1) * sh, (l + 1) * dh) - std::max<std::int64_t>(j * sh, l * dh);
    if (oy <= 0) {
      continue;
    }
    for (int k = 0; k < sw; ++k) {
      const std::int64_t ox =
          std::min<std::int64_t>((i + 1) * sw, (k + 1) * dw) - std::max<std::int64_t>(i * sw, k * dw);
      if (ox <= 0) {
        continue;
      }
      const COLORREF p = src.PixelColor(sx + k, sy + l);
      for (int c = 0; c < 3; ++c) {
        acc[c] += ox * oy * Channel(p, c);
      }
    }
  }
  const std::int64_t area = static_cast<std::int64_t>(sw) * sh;
  COLORREF out = 0;
  for (int c = 0; c < 3; ++c) {
    // Rounds to nearest with halves going up: acc = 7 over area 2 gives (14 + 2) / 4 = 4. Only the
    // three colour bytes are set, so the top byte stays 0.
    out |= static_cast<COLORREF>((2 * acc[c] + area) / (2 * area)) << (8 * c);
  }
  return out;
}

}  // namespace

TEST(StretchBlt, HalftoneIsTheAreaAverageOfCoveredSourcePixels) {
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> size(1, 23);
  // These are pairs of destination depth and row order. The source takes the other depth (32 + 24
  // - bpp turns 24 into 32 and 32 into 24) and the other row order, so every round converts
  // between layouts.
  const std::pair<int, bool> formats[] = {{24, false}, {32, true}, {24, true}, {32, false}};
  for (int round = 0; round < 80; ++round) {
    const auto [bpp, topDown] = formats[round % 4];
    const int sw = size(rng);
    const int sh = size(rng);
    const int dw = size(rng) * (round % 3 == 0 ? 3 : 1);
    const int dh = size(rng) * (round % 5 == 0 ? 2 : 1);
    const bool mirrorX = round % 7 == 3;
    const bool mirrorY = round % 6 == 1;
    // Spare pixels surround the source rectangle at (2, 1) and the destination rectangle at (2,
    // 1). A blit that reads or writes outside its rectangle therefore changes what the check
    // compares.
    Canvas src(sw + 3, sh + 2, 32 + 24 - bpp, !topDown);
    Fill(src, static_cast<std::uint32_t>(round));
    Canvas dst(dw + 4, dh + 4, bpp, topDown);
    Fill(dst, 1000u + static_cast<std::uint32_t>(round));
    const Dib before = dst.Pixels();
    SetStretchBltMode(dst.Dc(), HALFTONE);
    // A mirrored axis starts at its far edge with a negative extent: x = 2 + dw with width -dw
    // still covers columns 2 to 1 + dw.
    ASSERT_TRUE(StretchBlt(dst.Dc(), mirrorX ? 2 + dw : 2, mirrorY ? 1 + dh : 1, mirrorX ? -dw : dw, mirrorY ? -dh : dh,
                           src.Dc(), 2, 1, sw, sh, SRCCOPY));
    for (int y = 0; y < dst.Pixels().Height(); ++y) {
      for (int x = 0; x < dst.Pixels().Width(); ++x) {
        const int i = x - 2;
        const int j = y - 1;
        COLORREF expected = before.PixelColor(x, y);
        if (i >= 0 && i < dw && j >= 0 && j < dh) {
          expected =
              AreaAverage(src.Pixels(), 2, 1, sw, sh, dw, dh, mirrorX ? dw - 1 - i : i, mirrorY ? dh - 1 - j : j);
        }
        ASSERT_EQ(dst.Pixels().PixelColor(x, y), expected)
            << "round " << round << " " << sw << "x" << sh << " -> " << dw << "x" << dh << " at " << x << "," << y;
      }
    }
  }
}

TEST(StretchBlt, ColorOnColorTakesThePixelUnderEachCentre) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> size(1, 30);
  for (int round = 0; round < 40; ++round) {
    const int sw = size(rng);
    const int sh = size(rng);
    const int dw = size(rng);
    const int dh = size(rng);
    Canvas src(sw, sh);
    Fill(src, static_cast<std::uint32_t>(round));
    Canvas dst(dw, dh, 32);
    SetStretchBltMode(dst.Dc(), COLORONCOLOR);
    StretchBlt(dst.Dc(), 0, 0, dw, dh, src.Dc(), 0, 0, sw, sh, SRCCOPY);
    for (int y = 0; y < dh; ++y) {
      for (int x = 0; x < dw; ++x) {
        // (2x + 1) * sw / (2dw) is the floor of the pixel centre x + 0.5 scaled by sw/dw. For
        // example, sw = 3, dw = 5 and x = 2 give 15 / 10 = 1.
        ASSERT_EQ(dst.Pixels().PixelColor(x, y),
                  src.Pixels().PixelColor((2 * x + 1) * sw / (2 * dw), (2 * y + 1) * sh / (2 * dh)));
      }
    }
  }
}

TEST(StretchBlt, SourceRectangleBeyondTheBitmapRepeatsItsEdge) {
  Canvas src(4, 4);
  Fill(src, 3);
  Canvas dst(8, 8);
  SetStretchBltMode(dst.Dc(), HALFTONE);
  // The 4 x 4 rectangle from (2, 2) runs two pixels past the 4 x 4 bitmap. Doubled, destination
  // (0, 0) lies wholly on source (2, 2). Destination (7, 7) lies on source (5, 5), which the test
  // expects to repeat the edge pixel (3, 3).
  ASSERT_TRUE(StretchBlt(dst.Dc(), 0, 0, 8, 8, src.Dc(), 2, 2, 4, 4, SRCCOPY));
  EXPECT_EQ(dst.Pixels().PixelColor(7, 7), src.Pixels().PixelColor(3, 3));
  EXPECT_EQ(dst.Pixels().PixelColor(0, 0), src.Pixels().PixelColor(2, 2));
}

TEST(BitBlt, RasterOperationsCombinePatternSourceAndDestination) {
  struct Case {
    DWORD rop;
    std::function<std::uint8_t(std::uint8_t p, std::uint8_t s, std::uint8_t d)> f;
  };
  using B = std::uint8_t;
  // Each case pairs a raster operation with its per-byte formula over pattern p, source s and
  // destination d. The check applies the formula to each colour byte separately.
  const Case cases[] = {
      {SRCCOPY, [](B, B s, B) { return s; }},
      {SRCPAINT, [](B, B s, B d) { return B(s | d); }},
      {SRCAND, [](B, B s, B d) { return B(s & d); }},
      {SRCINVERT, [](B, B s, B d) { return B(s ^ d); }},
      {SRCERASE, [](B, B s, B d) { return B(s & ~d); }},
      {NOTSRCCOPY, [](B, B s, B) { return B(~s); }},
      {NOTSRCERASE, [](B, B s, B d) { return B(~(s | d)); }},
      {MERGECOPY, [](B p, B s, B) { return B(p & s); }},
      {MERGEPAINT, [](B, B s, B d) { return B(~s | d); }},
      {PATCOPY, [](B p, B, B) { return p; }},
      {PATPAINT, [](B p, B s, B d) { return B(p | ~s | d); }},
      {PATINVERT, [](B p, B, B d) { return B(p ^ d); }},
      {DSTINVERT, [](B, B, B d) { return B(~d); }},
      {BLACKNESS, [](B, B, B) { return B(0); }},
      {WHITENESS, [](B, B, B) { return B(255); }},
  };
  const COLORREF pattern = RGB(0x5A, 0xC3, 0x0F);
  for (const Case& c : cases) {
    for (int bpp : {24, 32}) {
      Canvas src(9, 7, 56 - bpp);
      Fill(src, 8);
      Canvas dst(11, 9, bpp);
      Fill(dst, 9);
      const Dib before = dst.Pixels();
      HBRUSH brush = CreateSolidBrush(pattern);
      HGDIOBJ old = SelectObject(dst.Dc(), brush);
      ASSERT_TRUE(BitBlt(dst.Dc(), 1, 2, 9, 7, src.Dc(), 0, 0, c.rop));
      SelectObject(dst.Dc(), old);
      DeleteObject(brush);
      for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 11; ++x) {
          COLORREF expected = before.PixelColor(x, y);
          // The 9 x 7 blit at (1, 2) reaches the bottom row of the 11 x 9 destination, so only the
          // left, right and top bounds need testing. Destination (x, y) reads source (x - 1, y -
          // 2).
          if (x >= 1 && x < 10 && y >= 2) {
            const COLORREF s = src.Pixels().PixelColor(x - 1, y - 2);
            expected = 0;
            for (int k = 0; k < 3; ++k) {
              expected |= COLORREF{c.f(Channel(pattern, k), Channel(s, k), Channel(before.PixelColor(x, y), k))}
                          << (8 * k);
            }
          }
          ASSERT_EQ(dst.Pixels().PixelColor(x, y), expected) << std::hex << "rop " << c.rop << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Canvas c(20, 16);
  Fill(c, 5);
  const Dib before = c.Pixels();
  // Scroll a block down-right by (2, 3), and another up-left.
  ASSERT_TRUE(BitBlt(c.Dc(), 4, 5, 10, 8, c.Dc(), 2, 2, SRCCOPY));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool moved = x >= 4 && x < 14 && y >= 5 && y < 13;
      // Expected values come from the snapshot, so a copy that overwrote pixels it still had to
      // read would fail here.
      ASSERT_EQ(c.Pixels().PixelColor(x, y), moved ? before.PixelColor(x - 2, y - 3) : before.PixelColor(x, y));
    }
  }
  // A new snapshot is needed because the first copy changed the bitmap. This copy overlaps the
  // other way, with the destination above and left of the source.
  const Dib middle = c.Pixels();
  ASSERT_TRUE(BitBlt(c.Dc(), 0, 0, 10, 8, c.Dc(), 3, 4, SRCCOPY));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(c.Pixels().PixelColor(x, y), middle.PixelColor(x + 3, y + 4));
    }
  }
}

TEST(BitBlt, OnlyPixelsWithASourceAreWritten) {
  Canvas src(6, 6);
  Fill(src, 1);
  Canvas dst(12, 12);
  Fill(dst, 2);
  const Dib before = dst.Pixels();
  // The source rectangle starts 2 pixels left of and above the source bitmap.
  ASSERT_TRUE(BitBlt(dst.Dc(), 3, 3, 10, 10, src.Dc(), -2, -2, SRCCOPY));
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Destination (3, 3) takes source (-2, -2), so destination x reads source x - 5. For x = 4
      // that is -1, outside the bitmap, so the pixel keeps its old value.
      const int sx = x - 5;
      const int sy = y - 5;
      const bool inside = sx >= 0 && sx < 6 && sy >= 0 && sy < 6;
      ASSERT_EQ(dst.Pixels().PixelColor(x, y), inside ? src.Pixels().PixelColor(sx, sy) : before.PixelColor(x, y));
    }
  }
}

TEST(BitBlt, BadArgumentsFailWithoutDrawing) {
  Canvas dst(4, 4);
  Fill(dst, 3);
  const Dib before = dst.Pixels();
  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  EXPECT_FALSE(BitBlt(dst.Dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst.Dc(), 0, 0, 4, 4, stale, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(stale, 0, 0, 4, 4, dst.Dc(), 0, 0, SRCCOPY));
  // PatBlt has no source DC, and the test expects a raster operation that reads a source to be
  // refused.
  EXPECT_FALSE(PatBlt(dst.Dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_FALSE(StretchBlt(dst.Dc(), 0, 0, 8, 8, stale, 0, 0, 2, 2, SRCCOPY));
  // A DC without a bitmap has nothing to give or take.
  HDC empty = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(BitBlt(dst.Dc(), 0, 0, 4, 4, empty, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(empty, 0, 0, 4, 4, dst.Dc(), 0, 0, SRCCOPY));
  DeleteDC(empty);
  EXPECT_TRUE(dst.Pixels().SamePixels(before));
}
