/*
 * Checks the banded Region type and its HRGN wrappers against a brute-force pixel model on a 48 x
 * 48 field. Rectangles from seeded generators are painted into a flag vector and also built into
 * regions, through HandleFrom or Region::FromRects. Each combine mode, offset, point and rectangle
 * query and data round trip is then compared with the model pixel by pixel. ExpectCanonical checks
 * the band layout, and Counted wraps the handle-based tests to catch region handles left
 * undeleted.
 */
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

// This is the side of the sampled field; RandomRects clips to it, so nothing outside is ever
// compared.
constexpr int Size = 48;

// Brute-force model: one flag per pixel of a Size x Size field.
using Pixels = std::vector<bool>;

// Sets the flag of every pixel covered by any rectangle, clipped to the field; empty or inverted
// rectangles set nothing.
Pixels Paint(const std::vector<RECT>& rects) {
  Pixels p(Size * Size, false);
  for (const RECT& r : rects) {
    for (int y = std::max(0, r.top); y < std::min(Size, r.bottom); ++y) {
      for (int x = std::max(0, r.left); x < std::min(Size, r.right); ++x) {
        p[y * Size + x] = true;
      }
    }
  }
  return p;
}

// Reads the region only through Contains, so this tests the query path rather than the band data.
Pixels Sample(const Region& region) {
  Pixels p(Size * Size, false);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      p[y * Size + x] = region.Contains(x, y);
    }
  }
  return p;
}

// Left and top fall in 0 to 47 and each extent in 0 to 14, clipped at 48, so zero-width or
// zero-height rectangles occur; for example, x = 40 with extent 12 gives right = 48.
std::vector<RECT> RandomRects(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> coord(0, Size - 1);
  std::uniform_int_distribution<int> extent(0, 14);
  std::vector<RECT> rects;
  for (int i = 0; i < count; ++i) {
    const int x = coord(rng);
    const int y = coord(rng);
    rects.push_back({x, y, std::min(Size, x + extent(rng)), std::min(Size, y + extent(rng))});
  }
  return rects;
}

// Bands sorted and disjoint, spans sorted and not touching, no two touching
// bands with equal spans, rectangles exactly covering the pixels.
void ExpectCanonical(const Region& region) {
  const auto& bands = region.Bands();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // Every band must have a positive height and at least one span.
    ASSERT_LT(bands[i].top, bands[i].bottom);
    ASSERT_GT(bands[i].spanCount, 0u);
    const Region::Span* spans = region.SpansOf(bands[i]);
    for (std::uint32_t k = 0; k < bands[i].spanCount; ++k) {
      ASSERT_LT(spans[k].left, spans[k].right);
      if (k > 0) {
        // The check is strictly greater: spans that merely touch, such as [2, 5) and [5, 8), must
        // already have been joined into one.
        ASSERT_GT(spans[k].left, spans[k - 1].right);
      }
    }
    if (i > 0) {
      ASSERT_GE(bands[i].top, bands[i - 1].bottom);
      // Bands that touch vertically with identical spans would describe one rectangle as two, so
      // they must have been merged.
      if (bands[i].top == bands[i - 1].bottom) {
        const Region::Span* prev = region.SpansOf(bands[i - 1]);
        const bool same =
            bands[i].spanCount == bands[i - 1].spanCount && std::equal(spans, spans + bands[i].spanCount, prev);
        ASSERT_FALSE(same) << "equal neighbouring bands not merged";
      }
    }
  }
}

RECT BoundsOf(const Pixels& p) {
  // The bounds start inverted so the first set pixel sets every side; an empty field yields the
  // all-zero RECT instead.
  RECT b{Size, Size, 0, 0};
  bool any = false;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      if (p[y * Size + x]) {
        any = true;
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
      }
    }
  }
  return any ? b : RECT{};
}

// Records the region count at construction, and the destructor checks at scope end that every
// region handle made in the test was deleted.
struct Counted {
  int before = GdiObjectCount(GdiObjectKind::Region);
  ~Counted() { EXPECT_EQ(GdiObjectCount(GdiObjectKind::Region), before) << "region handles leaked"; }
};

HRGN HandleFrom(const std::vector<RECT>& rects) {
  // Starts from an empty region and ORs in each rectangle through a temporary handle, deleting
  // that handle at once so only the returned one stays counted; the caller owns the returned
  // handle.
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    HRGN piece = CreateRectRgnIndirect(&r);
    CombineRgn(h, h, piece, RGN_OR);
    DeleteObject(piece);
  }
  return h;
}

}  // namespace

TEST(Region, CombineModesMatchPixelModelOnRandomRectangles) {
  Counted counted;
  // A fixed seed keeps every run on the same rectangles, so a failing round number can be
  // replayed.
  std::mt19937 rng(11);
  struct Mode {
    int mode;
    bool (*rule)(bool, bool);
  };
  const Mode modes[] = {
      {RGN_AND, [](bool a, bool b) { return a && b; }}, {RGN_OR, [](bool a, bool b) { return a || b; }},
      {RGN_XOR, [](bool a, bool b) { return a != b; }}, {RGN_DIFF, [](bool a, bool b) { return a && !b; }},
      {RGN_COPY, [](bool a, bool) { return a; }},
  };
  for (int round = 0; round < 150; ++round) {
    // Rectangle counts cycle through 1 to 12 and 1 to 7, so the rounds cover both sparse and
    // crowded regions.
    const auto ra = RandomRects(rng, 1 + round % 12);
    const auto rb = RandomRects(rng, 1 + round % 7);
    HRGN a = HandleFrom(ra);
    HRGN b = HandleFrom(rb);
    const Pixels pa = Paint(ra);
    const Pixels pb = Paint(rb);
    for (const Mode& m : modes) {
      // out starts as a 1 x 1 region, so the test shows that the combine replaces its old contents
      // rather than merging with them.
      HRGN out = CreateRectRgn(0, 0, 1, 1);
      const int kind = CombineRgn(out, a, b, m.mode);
      Pixels expected(Size * Size);
      int count = 0;
      for (int i = 0; i < Size * Size; ++i) {
        expected[i] = m.rule(pa[i], pb[i]);
        count += expected[i];
      }
      const Region& r = *GetRegionObject(out);
      ASSERT_EQ(Sample(r), expected) << "round " << round << " mode " << m.mode;
      ExpectCanonical(r);
      RECT box;
      EXPECT_EQ(GetRgnBox(out, &box), kind);
      EXPECT_EQ(box, BoundsOf(expected));
      // The expected kind comes from the pixel count. No pixels is NULLREGION. A count equal to
      // the box area, for example 6 pixels in a 3 x 2 box, is a single rectangle, SIMPLEREGION.
      // Anything else is COMPLEXREGION.
      const int expectedKind = count == 0                                  ? NULLREGION
                               : count == RectWidth(box) * RectHeight(box) ? SIMPLEREGION
                                                                           : COMPLEXREGION;
      EXPECT_EQ(kind, expectedKind);
      DeleteObject(out);
    }
    DeleteObject(a);
    DeleteObject(b);
  }
}

TEST(Region, CombiningIntoOneOfTheSourcesWorks) {
  Counted counted;
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // Here the destination is also the first source. XOR of the two squares leaves both minus their
  // 5..9 overlap, so (7, 7) is out and (14, 14), only in b, is in.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_XOR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 0, 0));
  EXPECT_FALSE(PtInRegion(a, 7, 7));
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  // b keeps the L-shaped part of itself outside the old overlap.
  EXPECT_EQ(CombineRgn(b, a, b, RGN_AND), COMPLEXREGION);
  RECT box;
  GetRgnBox(b, &box);
  EXPECT_EQ(box, (RECT{5, 5, 15, 15}));
  // (7, 7) lay in the overlap, so it is out, while (12, 7) and (7, 12) sit in the two arms of the
  // L.
  EXPECT_FALSE(PtInRegion(b, 7, 7));
  EXPECT_TRUE(PtInRegion(b, 12, 7));
  EXPECT_TRUE(PtInRegion(b, 7, 12));
  DeleteObject(a);
  DeleteObject(b);
}

TEST(Region, SameSetFromDifferentRectanglesIsEqual) {
  Counted counted;
  std::mt19937 rng(5);
  for (int round = 0; round < 40; ++round) {
    const auto rects = RandomRects(rng, 10);
    HRGN one = HandleFrom(rects);
    // Cut the same pixels into one-pixel rows and add them in reverse order.
    std::vector<RECT> rows;
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
      for (int y = it->top; y < it->bottom; ++y) {
        rows.push_back({it->left, y, it->right, y + 1});
      }
    }
    // CreateRegionHandle wraps a built Region in a counted handle, which is why it is deleted
    // below like the others.
    HRGN two = CreateRegionHandle(Region::FromRects(rows));
    EXPECT_TRUE(EqualRgn(one, two));
    OffsetRgn(two, 1, 0);
    // A shifted copy equals the original only when both are empty, since an empty region stays
    // empty when shifted.
    EXPECT_EQ(EqualRgn(one, two), Region::FromRects(rects).Empty());
    DeleteObject(one);
    DeleteObject(two);
  }
}

TEST(Region, OffsetPointAndRectangleQueriesMatchModel) {
  // There is no Counted here because only Region values are made, never handles.
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> coord(-4, Size + 4);
  for (int round = 0; round < 60; ++round) {
    const auto rects = RandomRects(rng, 8);
    Region r = Region::FromRects(rects);
    // Offsetting there and back must restore the exact pixel set.
    r.Offset(3, -2);
    r.Offset(-3, 2);
    ASSERT_EQ(Sample(r), Paint(rects));
    const Pixels p = Paint(rects);
    for (int q = 0; q < 40; ++q) {
      RECT probe{coord(rng), coord(rng), 0, 0};
      // coord can be negative and C++ % keeps the sign, so probe widths and heights run from -4 to
      // 8. Empty or inverted probes, and probes wholly outside the field, must report no
      // intersection.
      probe.right = probe.left + coord(rng) % 9;
      probe.bottom = probe.top + coord(rng) % 9;
      bool expected = false;
      for (int y = std::max(0, probe.top); y < std::min(Size, probe.bottom); ++y) {
        for (int x = std::max(0, probe.left); x < std::min(Size, probe.right); ++x) {
          expected = expected || p[y * Size + x];
        }
      }
      EXPECT_EQ(r.Intersects(probe), expected);
    }
    Region moved = r;
    // Each model pixel (x, y) must appear at (x + 5, y + 7) in the moved copy.
    moved.Offset(5, 7);
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) {
        ASSERT_EQ(moved.Contains(x + 5, y + 7), p[y * Size + x]);
      }
    }
  }
}

TEST(Region, RegionDataRoundTripsAndRejectsBadRecords) {
  Counted counted;
  std::mt19937 rng(9);
  const auto rects = RandomRects(rng, 20);
  HRGN source = HandleFrom(rects);
  // A zero size with no buffer asks for the needed size: the header plus one RECT for each
  // rectangle of the region.
  const DWORD size = GetRegionData(source, 0, nullptr);
  const std::size_t rectCount = GetRegionObject(source)->RectCount();
  ASSERT_EQ(size, sizeof(RGNDATAHEADER) + rectCount * sizeof(RECT));
  std::vector<std::uint8_t> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  // A buffer one byte short gets 0; the exact size gets the size back.
  EXPECT_EQ(GetRegionData(source, size - 1, data), 0u);
  ASSERT_EQ(GetRegionData(source, size, data), size);
  RGNDATAHEADER header;
  std::memcpy(&header, buffer.data(), sizeof header);
  EXPECT_EQ(header.nCount, rectCount);
  EXPECT_EQ(header.rcBound, GetRegionObject(source)->Bounds());

  HRGN copy = ExtCreateRegion(nullptr, size, data);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(EqualRgn(source, copy));
  DeleteObject(copy);

  // A rectangle count that runs past the buffer, a wrong header size or
  // type, a transform: all refused.
  EXPECT_FALSE(ExtCreateRegion(nullptr, size - sizeof(RECT), data));
  EXPECT_FALSE(ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) - 1, data));
  int dummyTransform = 0;
  EXPECT_FALSE(ExtCreateRegion(&dummyTransform, size, data));
  RGNDATAHEADER bad = header;
  // Each bad header is written over the front of buffer, so data carries it into the next call.
  bad.dwSize = 0;
  std::memcpy(buffer.data(), &bad, sizeof bad);
  EXPECT_FALSE(ExtCreateRegion(nullptr, size, data));
  bad = header;
  bad.iType = 2;
  std::memcpy(buffer.data(), &bad, sizeof bad);
  EXPECT_FALSE(ExtCreateRegion(nullptr, size, data));

  // Overlapping, unsorted and empty rectangles in a record are accepted as their union.
  const RECT loose[] = {{5, 5, 9, 9}, {0, 0, 6, 6}, {3, 3, 3, 8}};
  // The header is rebuilt from scratch: value-initialised with only the count set, then followed
  // by the three rectangles in one byte record.
  header = RGNDATAHEADER{};
  header.nCount = 3;
  std::vector<std::uint8_t> record(sizeof header + sizeof loose);
  std::memcpy(record.data(), &header, sizeof header);
  std::memcpy(record.data() + sizeof header, loose, sizeof loose);
  HRGN fromLoose =
      ExtCreateRegion(nullptr, static_cast<DWORD>(record.size()), reinterpret_cast<const RGNDATA*>(record.data()));
  // {3, 3, 3, 8} has zero width, so the expected union is of the first two rectangles alone.
  HRGN expected = HandleFrom({loose[0], loose[1]});
  EXPECT_TRUE(EqualRgn(fromLoose, expected));
  DeleteObject(fromLoose);
  DeleteObject(expected);
  DeleteObject(source);
}

TEST(Region, StaleAndMissingHandlesReportErrors) {
  Counted counted;
  HRGN r = CreateRectRgn(0, 0, 4, 4);
  // stale copies the handle value, so it goes stale together with r.
  HRGN stale = r;
  EXPECT_TRUE(DeleteObject(r));
  EXPECT_FALSE(DeleteObject(stale));
  HRGN live = CreateRectRgn(0, 0, 2, 2);
  RECT box;
  // Each combine that names the stale handle, as well as the unknown mode 9, returns ERROR.
  EXPECT_EQ(CombineRgn(live, stale, live, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(live, live, stale, RGN_AND), ERROR);
  EXPECT_EQ(CombineRgn(live, live, live, 9), ERROR);
  EXPECT_EQ(OffsetRgn(stale, 1, 1), ERROR);
  EXPECT_EQ(GetRgnBox(stale, &box), ERROR);
  EXPECT_FALSE(PtInRegion(stale, 1, 1));
  // A stale handle is not equal even to itself.
  EXPECT_FALSE(EqualRgn(stale, stale));
  EXPECT_EQ(GetRegionData(stale, 0, nullptr), 0u);
  // Reversed corners are put in order; an empty rectangle is the empty region.
  EXPECT_TRUE(SetRectRgn(live, 5, 5, 1, 1));
  EXPECT_EQ(GetRgnBox(live, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{1, 1, 5, 5}));
  // Equal left and right give an empty rectangle.
  EXPECT_TRUE(SetRectRgn(live, 3, 3, 3, 9));
  EXPECT_EQ(GetRgnBox(live, &box), NULLREGION);
  DeleteObject(live);
}
