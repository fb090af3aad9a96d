// Every drawing call against the DC state: origins, clip regions, saved
// states and window-style targets. Each call is drawn twice, once through
// the state under test and once plainly, and the pixels are compared.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/DcTarget.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "support/Bitmaps.h"

using gdi_test::Canvas;

namespace {

// These are the size of every canvas and of the random background the tests compare against.
constexpr int W = 64;
constexpr int H = 48;

// One drawing call under test. Its name labels the gtest instance after non-alphanumeric
// characters become underscores.
struct Op {
  std::string name;
  std::function<void(HDC, int, int)> draw;  // draws with every coordinate moved by (dx, dy)
};

HDC SourceDc() {
  // Created once and never freed, so it lives for the whole run. Its diagonal is set to 0xFF00FF
  // so the TransparentBlt case has key pixels to skip.
  static Canvas* source = [] {
    auto* c = new Canvas(20, 20);
    c->Pixels() = testing_support::RandomDib(20, 20, 77);
    // Some pixels of the transparent colour for TransparentBlt.
    for (int i = 0; i < 20; ++i) {
      c->Pixels().SetPixelColor(i, i, 0xFF00FF);
    }
    return c;
  }();
  // Keep the DIB selected: RandomDib replaced the pixels, not the object.
  return source->Dc();
}

// Selects the object only for f and restores the previous one before deleting it.
template <class Object, class F>
void With(HDC dc, Object object, F&& f) {
  HGDIOBJ old = SelectObject(dc, object);
  f();
  SelectObject(dc, old);
  DeleteObject(object);
}

const std::vector<Op>& Ops() {
  static const std::vector<Op> ops = {
      {"FillRect",
       [](HDC dc, int dx, int dy) {
         HBRUSH b = CreateSolidBrush(RGB(200, 30, 40));
         RECT r{5 + dx, 4 + dy, 40 + dx, 30 + dy};
         FillRect(dc, &r, b);
         DeleteObject(b);
       }},
      {"FrameRect",
       [](HDC dc, int dx, int dy) {
         RECT r{3 + dx, 2 + dy, 50 + dx, 40 + dy};
         FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
       }},
      {"InvertRect",
       [](HDC dc, int dx, int dy) {
         RECT r{10 + dx, 10 + dy, 60 + dx, 44 + dy};
         InvertRect(dc, &r);
       }},
      {"DrawFocusRect",
       [](HDC dc, int dx, int dy) {
         RECT r{2 + dx, 3 + dy, 55 + dx, 41 + dy};
         DrawFocusRect(dc, &r);
       }},
      {"PatBlt",
       [](HDC dc, int dx, int dy) {
         With(dc, CreateSolidBrush(RGB(10, 200, 90)), [&] { PatBlt(dc, 4 + dx, 6 + dy, 50, 30, PATINVERT); });
       }},
      {"BitBlt SRCCOPY", [](HDC dc, int dx, int dy) { BitBlt(dc, 8 + dx, 5 + dy, 20, 20, SourceDc(), 0, 0, SRCCOPY); }},
      {"BitBlt SRCINVERT",
       [](HDC dc, int dx, int dy) { BitBlt(dc, 30 + dx, 20 + dy, 18, 15, SourceDc(), 2, 3, SRCINVERT); }},
      {"StretchBlt HALFTONE",
       [](HDC dc, int dx, int dy) {
         // The previous mode is restored here. The mirrored case below leaves its mode set, and
         // each test draws on new canvases.
         const int old = SetStretchBltMode(dc, HALFTONE);
         StretchBlt(dc, 1 + dx, 2 + dy, 57, 37, SourceDc(), 1, 1, 17, 13, SRCCOPY);
         SetStretchBltMode(dc, old);
       }},
      {"StretchBlt COLORONCOLOR mirrored",
       [](HDC dc, int dx, int dy) {
         SetStretchBltMode(dc, COLORONCOLOR);
         // x = 60 with width -50 mirrors the source into columns 10 to 59.
         StretchBlt(dc, 60 + dx, 2 + dy, -50, 40, SourceDc(), 0, 0, 20, 20, SRCCOPY);
       }},
      {"TransparentBlt",
       [](HDC dc, int dx, int dy) { TransparentBlt(dc, 5 + dx, 5 + dy, 40, 30, SourceDc(), 0, 0, 20, 20, 0xFF00FF); }},
      {"SetPixel",
       [](HDC dc, int dx, int dy) {
         for (int i = 0; i < 40; ++i) {
           // Rows (i * 7) % 40 scatter the 40 pixels over different rows, each with its own
           // colour.
           SetPixel(dc, i + dx, (i * 7) % 40 + dy, RGB(i * 5, 0, 255 - i));
         }
       }},
      {"LineTo and Polyline",
       [](HDC dc, int dx, int dy) {
         With(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 200)), [&] {
           MoveToEx(dc, 1 + dx, 1 + dy, nullptr);
           LineTo(dc, 60 + dx, 45 + dy);
           const POINT pts[] = {{5 + dx, 40 + dy}, {30 + dx, 2 + dy}, {62 + dx, 30 + dy}, {10 + dx, 44 + dy}};
           Polyline(dc, pts, 4);
         });
       }},
      {"wide pen with R2_NOT",
       [](HDC dc, int dx, int dy) {
         SetROP2(dc, R2_NOT);
         With(dc, CreatePen(PS_SOLID, 3, 0), [&] {
           MoveToEx(dc, 2 + dx, 40 + dy, nullptr);
           LineTo(dc, 58 + dx, 3 + dy);
         });
         SetROP2(dc, R2_COPYPEN);
       }},
      {"Rectangle",
       [](HDC dc, int dx, int dy) {
         With(dc, CreateSolidBrush(RGB(250, 200, 0)), [&] { Rectangle(dc, 4 + dx, 3 + dy, 44 + dx, 33 + dy); });
       }},
      {"RoundRect",
       [](HDC dc, int dx, int dy) {
         With(dc, CreateSolidBrush(RGB(0, 120, 250)), [&] { RoundRect(dc, 2 + dx, 2 + dy, 60 + dx, 44 + dy, 16, 12); });
       }},
      {"Ellipse",
       [](HDC dc, int dx, int dy) {
         With(dc, CreateSolidBrush(RGB(90, 20, 140)), [&] { Ellipse(dc, 3 + dx, 1 + dy, 61 + dx, 46 + dy); });
       }},
      {"Pie",
       [](HDC dc, int dx, int dy) {
         With(dc, CreatePen(PS_SOLID, 2, RGB(200, 0, 0)),
              [&] { Pie(dc, 3 + dx, 1 + dy, 61 + dx, 46 + dy, 60 + dx, 10 + dy, 32 + dx, 0 + dy); });
       }},
      {"Polygon",
       [](HDC dc, int dx, int dy) {
         const POINT pts[] = {{2 + dx, 2 + dy}, {60 + dx, 10 + dy}, {20 + dx, 44 + dy}, {40 + dx, 5 + dy}};
         With(dc, CreateSolidBrush(RGB(20, 160, 160)), [&] { Polygon(dc, pts, 4); });
       }},
      {"DrawEdge",
       [](HDC dc, int dx, int dy) {
         RECT r{4 + dx, 4 + dy, 50 + dx, 40 + dy};
         DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
         DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
       }},
      {"GradientFill rectangle and triangle",
       [](HDC dc, int dx, int dy) {
         TRIVERTEX v[3] = {{2 + dx, 3 + dy, 0xFF00, 0, 0, 0},
                           {50 + dx, 30 + dy, 0, 0, 0xFF00, 0},
                           {60 + dx, 45 + dy, 0, 0xFF00, 0, 0}};
         GRADIENT_RECT r{0, 1};
         // The rectangle fill uses only the first two vertices; the third joins in for the
         // triangle.
         GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V);
         GRADIENT_TRIANGLE t{0, 1, 2};
         GradientFill(dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE);
       }},
      {"DrawIconEx",
       [](HDC dc, int dx, int dy) {
         DrawIconEx(dc, 5 + dx, 5 + dy, LoadIcon(nullptr, IDI_APPLICATION), 32, 32, 0, nullptr, DI_NORMAL);
       }},
      {"FillRgn and InvertRgn",
       [](HDC dc, int dx, int dy) {
         HRGN a = CreateRectRgn(5 + dx, 5 + dy, 30 + dx, 30 + dy);
         HRGN b = CreateRectRgn(20 + dx, 15 + dy, 55 + dx, 42 + dy);
         FillRgn(dc, a, HBRUSH(GetStockObject(GRAY_BRUSH)));
         InvertRgn(dc, b);
         DeleteObject(a);
         DeleteObject(b);
       }},
  };
  return ops;
}

// Replaces the DIB's pixels with the seed-1234 pattern. The tests regenerate the same seed to know
// what an untouched pixel holds.
void Background(Dib& dib) { dib = testing_support::RandomDib(W, H, 1234); }

// Reports only the first differing pixel in row order, or "same"; b is read at a's size.
std::string Diff(const Dib& a, const Dib& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.PixelColor(x, y) != b.PixelColor(x, y)) {
        return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return "same";
}

Region OddClip() {
  // Four disjoint rectangles with gaps between them, forming a clip that no single rectangle
  // describes.
  const RECT rects[] = {{0, 0, 30, 20}, {35, 5, 64, 25}, {10, 28, 50, 46}, {52, 30, 58, 47}};
  return Region::FromRects(rects, 4);
}

}  // namespace

// The parameter indexes Ops(). SetUp calls SourceDc first, so the shared source's DC and bitmap
// exist before the baseline count is taken. TearDown expects the same total of brushes, pens,
// regions, bitmaps and DCs, which catches objects that a call or test body left behind.
class DrawingCall : public ::testing::TestWithParam<std::size_t> {
 protected:
  const Op& TheOp() const { return Ops()[GetParam()]; }
  void SetUp() override {
    SourceDc();
    objects_ = GdiObjectCount(GdiObjectKind::Brush) + GdiObjectCount(GdiObjectKind::Pen) +
               GdiObjectCount(GdiObjectKind::Region) + GdiObjectCount(GdiObjectKind::Bitmap) +
               GdiObjectCount(GdiObjectKind::DeviceContext);
  }
  void TearDown() override {
    EXPECT_EQ(GdiObjectCount(GdiObjectKind::Brush) + GdiObjectCount(GdiObjectKind::Pen) +
                  GdiObjectCount(GdiObjectKind::Region) + GdiObjectCount(GdiObjectKind::Bitmap) +
                  GdiObjectCount(GdiObjectKind::DeviceContext),
              objects_);
  }
  int objects_ = 0;
};

TEST_P(DrawingCall, FollowsViewportAndWindowOrigins) {
  Canvas reference(W, H);
  Canvas subject(W, H);
  Background(reference.Pixels());
  Background(subject.Pixels());
  TheOp().draw(reference.Dc(), 8, 6);
  // Guards against a call that draws nothing, for which the comparison would pass trivially.
  ASSERT_FALSE(reference.Pixels().SamePixels(testing_support::RandomDib(W, H, 1234))) << "the call drew nothing";
  // Viewport (11, 9) and window (5, 1) are set, then the viewport moves by (2, -2) to (13, 7).
  // Device = logical - window + viewport = logical + (8, 6), the shift the reference was drawn
  // with.
  SetViewportOrgEx(subject.Dc(), 11, 9, nullptr);
  SetWindowOrgEx(subject.Dc(), 5, 1, nullptr);
  OffsetViewportOrgEx(subject.Dc(), 2, -2, nullptr);
  TheOp().draw(subject.Dc(), 0, 0);
  EXPECT_TRUE(subject.Pixels().SamePixels(reference.Pixels())) << Diff(subject.Pixels(), reference.Pixels());
}

TEST_P(DrawingCall, TouchesOnlyTheClipRegion) {
  Canvas reference(W, H);
  Canvas subject(W, H);
  Background(reference.Pixels());
  Background(subject.Pixels());
  TheOp().draw(reference.Dc(), 0, 0);
  // The clip is in device units: with an origin moved, it stays put.
  HRGN clip = CreateRegionHandle(OddClip());
  // The handle is deleted right after selecting, so the DC must keep its own copy of the region.
  SelectClipRgn(subject.Dc(), clip);
  DeleteObject(clip);
  SetViewportOrgEx(subject.Dc(), 3, 3, nullptr);
  ExcludeClipRect(subject.Dc(), 12 - 3, 8 - 3, 20 - 3, 14 - 3);  // logical coordinates
  // Shifting by -3 cancels the viewport origin, so drawing lands on the reference's device pixels.
  // The excluded rectangle maps to device (12, 8)-(20, 14).
  TheOp().draw(subject.Dc(), -3, -3);

  // The expected image is the background everywhere except inside the clip minus the excluded
  // rectangle, where the reference's pixels appear.
  Region expectedClip = OddClip().Subtract(Region(RECT{12, 8, 20, 14}));
  Dib expected = testing_support::RandomDib(W, H, 1234);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (expectedClip.Contains(x, y)) {
        expected.SetPixelColor(x, y, reference.Pixels().PixelColor(x, y));
      }
    }
  }
  EXPECT_TRUE(subject.Pixels().SamePixels(expected)) << Diff(subject.Pixels(), expected);
}

TEST_P(DrawingCall, DrawsAsBeforeAfterRestoringSavedState) {
  Canvas reference(W, H);
  Canvas subject(W, H);
  Background(reference.Pixels());
  Background(subject.Pixels());
  TheOp().draw(reference.Dc(), 0, 0);
  HDC dc = subject.Dc();
  // Everything changed from here on, including the selected pen and brush, must be undone by
  // RestoreDC(dc, level).
  const int level = SaveDC(dc);
  HPEN pen = CreatePen(PS_SOLID, 4, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetViewportOrgEx(dc, 7, 7, nullptr);
  IntersectClipRect(dc, 0, 0, 5, 5);
  SetROP2(dc, R2_XORPEN);
  SetStretchBltMode(dc, HALFTONE);
  SaveDC(dc);
  SetWindowOrgEx(dc, 3, 3, nullptr);
  // Only two states were saved, so level 3 is refused. Restoring the first level drops the second
  // save as well.
  EXPECT_FALSE(RestoreDC(dc, 3));
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_FALSE(RestoreDC(dc, -1));  // the deeper state went with it
  // The test expects both deletions to succeed, so the restore must have put back the objects that
  // were selected before.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  TheOp().draw(dc, 0, 0);
  EXPECT_TRUE(subject.Pixels().SamePixels(reference.Pixels())) << Diff(subject.Pixels(), reference.Pixels());
}

TEST_P(DrawingCall, WindowTargetMapsOriginAndVisibleRegion) {
  Canvas reference(W, H);
  Background(reference.Pixels());
  TheOp().draw(reference.Dc(), 0, 0);

  // A surface larger than the "window", whose corner sits at (4, 6).
  Dib surface = testing_support::RandomDib(W + 10, H + 10, 99);
  const Dib before = surface;
  // Give the window region the background the reference started from.
  const Dib background = testing_support::RandomDib(W, H, 1234);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      surface.SetPixelColor(x + 4, y + 6, background.PixelColor(x, y));
    }
  }
  Region visible = OddClip();
  visible.Offset(4, 6);
  // The target DC maps logical (0, 0) to surface (4, 6) and clips to visible. Visible is in
  // surface coordinates, so OddClip is offset by the corner first.
  HDC dc = CreateTargetDC(std::make_unique<SurfaceTarget>(surface, POINT{4, 6}, visible));
  TheOp().draw(dc, 0, 0);
  DeleteDC(dc);

  // Visible pixels must equal the reference shifted by the corner. Surface pixels outside the
  // window, such as the 6 extra columns on the right, keep their original values.
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      COLORREF expected;
      if (visible.Contains(x, y)) {
        expected = reference.Pixels().PixelColor(x - 4, y - 6);
      } else if (x >= 4 && y >= 6 && x < W + 4 && y < H + 6) {
        // The window's own pixels outside the visible region stay as they were.
        expected = background.PixelColor(x - 4, y - 6);
      } else {
        expected = before.PixelColor(x, y);
      }
      ASSERT_EQ(surface.PixelColor(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Gdi, DrawingCall, ::testing::Range<std::size_t>(0, Ops().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           // Test names may hold only letters, digits and underscores, so for
                           // example "BitBlt SRCCOPY" becomes BitBlt_SRCCOPY.
                           std::string name = Ops()[param.param].name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name;
                         });

TEST(DeviceContext, ClipQueriesReportLogicalBoxesAndDeviceRegions) {
  Canvas canvas(40, 30);
  HDC dc = canvas.Dc();
  RECT box;
  // With no clip region, the clip box is the whole 40 x 30 bitmap.
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 40, 30}));
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, probe), 0);  // no clip region yet

  SetViewportOrgEx(dc, 10, 5, nullptr);
  // Clip rectangles are given in logical units but kept in device units, as GetClipRgn shows,
  // while GetClipBox reports logical ones.
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 10, 10), SIMPLEREGION);  // device (10,5)-(20,15)
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(GetClipRgn(dc, probe), 1);
  GetRgnBox(probe, &box);
  EXPECT_EQ(box, (RECT{10, 5, 20, 15}));
  EXPECT_EQ(ExcludeClipRect(dc, 2, 2, 4, 4), COMPLEXREGION);
  // Logical (3, 3) is excluded. Logical (10, 5) is device (20, 10), just past the clip because
  // right edges are exclusive.
  EXPECT_FALSE(PtVisible(dc, 3, 3));
  EXPECT_TRUE(PtVisible(dc, 5, 5));
  EXPECT_FALSE(PtVisible(dc, 10, 5));

  HRGN extra = CreateRectRgn(30, 20, 35, 25);
  // extra is taken in device units, so logical (20, 15) plus the viewport (10, 5) is its corner
  // (30, 20).
  EXPECT_EQ(ExtSelectClipRgn(dc, extra, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtVisible(dc, 20, 15));  // device (30, 20)
  // RGN_COPY makes extra the whole clip, so subtracting it from itself with RGN_DIFF leaves an
  // empty one.
  EXPECT_EQ(ExtSelectClipRgn(dc, extra, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(ExtSelectClipRgn(dc, extra, RGN_DIFF), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  // Removing the clip reports the whole-bitmap clip as simple, and GetClipRgn then reports no
  // region.
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, probe), 0);
  // A clip larger than the bitmap is cut to it in the clip box.
  EXPECT_EQ(SelectClipRgn(dc, extra), SIMPLEREGION);
  OffsetClipRgn(dc, 8, 8);  // device (38, 28)-(43, 33)
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Device (38, 28)-(43, 33) cut to the 40 x 30 bitmap is (38, 28)-(40, 30). Minus the viewport
  // (10, 5), that is logical (28, 23)-(30, 25).
  EXPECT_EQ(box, (RECT{28, 23, 30, 25}));
  EXPECT_EQ(ExtSelectClipRgn(dc, extra, 99), ERROR);
  DeleteObject(extra);
  DeleteObject(probe);
}

TEST(DeviceContext, OriginsAndModesReportPreviousValues) {
  Canvas canvas(8, 8);
  HDC dc = canvas.Dc();
  POINT p{};
  // Each setter returns the previous value, and a fresh DC starts with both origins at (0, 0).
  EXPECT_TRUE(SetViewportOrgEx(dc, 3, 4, &p));
  EXPECT_EQ(p, (POINT{0, 0}));
  EXPECT_TRUE(OffsetViewportOrgEx(dc, 1, 1, &p));
  EXPECT_EQ(p, (POINT{3, 4}));
  GetViewportOrgEx(dc, &p);
  EXPECT_EQ(p, (POINT{4, 5}));
  SetWindowOrgEx(dc, 10, 10, nullptr);
  POINT pts[] = {{10, 10}, {0, 0}};
  // Device = logical - window (10, 10) + viewport (4, 5), so (10, 10) goes to (4, 5) and (0, 0) to
  // (-6, -5). DPtoLP reverses the mapping.
  LPtoDP(dc, pts, 2);
  EXPECT_EQ(pts[0], (POINT{4, 5}));
  EXPECT_EQ(pts[1], (POINT{-6, -5}));
  DPtoLP(dc, pts, 2);
  EXPECT_EQ(pts[1], (POINT{0, 0}));

  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An unknown background mode returns 0 and leaves TRANSPARENT in place.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // The previous values show the defaults: black text, white background colour, alignment 0,
  // R2_COPYPEN and the BLACKONWHITE stretch mode.
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), 0u);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(dc, 0), 0xFFFFFFu);
  EXPECT_EQ(SetTextAlign(dc, 2 | 8), 0u);  // right and bottom; left and top before
  EXPECT_EQ(GetTextAlign(dc), 10u);
  EXPECT_EQ(SetROP2(dc, R2_NOT), R2_COPYPEN);
  EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_GT(GetDeviceCaps(dc, BITSPIXEL), 0);

  HFONT font = CreateFont(-11, 0, 900, 0, FW_BOLD, 1, 0, 0, ARABIC_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(dc, font);
  HRGN clip = CreateRectRgn(1, 1, 3, 8);
  SelectClipRgn(dc, clip);
  // GetDcTextState gathers the surface, the logical-to-surface offset, the clip as device
  // rectangles, the colours, the background mode and the selected font's fields. The offset
  // matches LPtoDP's (-6, -5) above.
  DcTextState text;
  ASSERT_TRUE(GetDcTextState(dc, text));
  EXPECT_EQ(text.surface, &canvas.Pixels());
  EXPECT_EQ(text.logicalToSurface, (POINT{-6, -5}));
  EXPECT_EQ(text.clip, (std::vector<RECT>{{1, 1, 3, 8}}));
  EXPECT_EQ(text.textColor, RGB(1, 2, 3));
  EXPECT_EQ(text.bkMode, TRANSPARENT);
  EXPECT_EQ(text.font.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(text.font.lfEscapement, 900);
  EXPECT_EQ(text.font.lfCharSet, ARABIC_CHARSET);
  // The stock font is selected back in before the created font is deleted.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteObject(clip);

  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  // On a deleted DC, each call fails with its own failure value: FALSE, 0 or CLR_INVALID.
  EXPECT_FALSE(SetViewportOrgEx(stale, 1, 1, nullptr));
  EXPECT_EQ(SaveDC(stale), 0);
  EXPECT_EQ(GetDeviceCaps(stale, LOGPIXELSY), 0);
  EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteDC(stale));
  EXPECT_FALSE(GetDcTextState(stale, text));
}

// Coordinates at the ends of the integer range, through every kind of call:
// nothing overflows (the sanitizer build checks), nothing lands off the bitmap.
TEST(DeviceContext, ExtremeCoordinatesAreSafe) {
  constexpr int Min = std::numeric_limits<int>::min();
  constexpr int Max = std::numeric_limits<int>::max();
  Canvas canvas(16, 16);
  Canvas source(4, 4);
  HDC dc = canvas.Dc();
  for (const POINT origin : {POINT{0, 0}, POINT{Max, Min}, POINT{Min, Max}}) {
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SetWindowOrgEx(dc, -origin.x / 2, origin.y, nullptr);
    OffsetViewportOrgEx(dc, Max, Max, nullptr);
    const RECT all{Min, Min, Max, Max};
    FillRect(dc, &all, HBRUSH(GetStockObject(GRAY_BRUSH)));
    FrameRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    InvertRect(dc, &all);
    DrawFocusRect(dc, &all);
    RECT edge = all;
    DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    PatBlt(dc, Min, Min, Max, Max, PATINVERT);
    BitBlt(dc, Max, Min, Max, Max, source.Dc(), Min, Max, SRCCOPY);
    StretchBlt(dc, Min, Min, Max, Max, source.Dc(), Max, Min, Max, Max, SRCCOPY);
    SetStretchBltMode(dc, HALFTONE);
    EXPECT_FALSE(StretchBlt(dc, 0, 0, Max, Max, source.Dc(), 0, 0, 3, 3, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dc, -32000, 5, 32768, -32768, source.Dc(), Min, Max, -32768, 3, SRCCOPY));
    SetPixel(dc, Max, Min, 0);
    GetPixel(dc, Min, Max);
    MoveToEx(dc, Min, Min, nullptr);
    LineTo(dc, Max, Max);
    const POINT pts[] = {{Min, Min}, {Max, 0}, {0, Max}};
    Polygon(dc, pts, 3);
    Polyline(dc, pts, 3);
    Rectangle(dc, Min, Min, Max, Max);
    Ellipse(dc, Min, Min, Max, Max);
    Pie(dc, Max - 10, Max - 10, Max, Max, Min, Min, Max, Max);
    RoundRect(dc, Min, 0, 0, 8, Max, Max);
    TRIVERTEX v[3] = {{Min, Min, 0xFF00, 0, 0, 0}, {Max, Min, 0, 0xFF00, 0, 0}, {Min, Max, 0, 0, 0xFF00, 0}};
    GRADIENT_TRIANGLE t{0, 1, 2};
    GradientFill(dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE);
    DrawIconEx(dc, Max, Min, LoadIcon(nullptr, IDI_APPLICATION), 16, 16, 0, nullptr, DI_NORMAL);
    ExcludeClipRect(dc, Min, Min, Max, Max);
    IntersectClipRect(dc, Min, Min, Max, Max);
    RECT box;
    GetClipBox(dc, &box);
    // Clearing the clip keeps one origin's clip operations from affecting the next.
    SelectClipRgn(dc, nullptr);
  }
  HRGN r = CreateRectRgn(Min, Min, Max, Max);
  OffsetRgn(r, Max, Max);
  OffsetRgn(r, Min, Min);
  HRGN s = CreateRectRgn(0, 0, 5, 5);
  OffsetRgn(s, Max, 0);
  OffsetRgn(s, Max, 0);
  EXPECT_EQ(CombineRgn(r, r, s, RGN_XOR), COMPLEXREGION);
  RECT box;
  GetRgnBox(s, &box);
  EXPECT_EQ(RectWidth(box), 5);  // moved no further than the coordinate limit, still whole
  DeleteObject(r);
  DeleteObject(s);
}

TEST(DeviceContext, WindowTargetChangesTakeEffectOnTheNextCall) {
  Dib surface(20, 10);
  auto owned = std::make_unique<SurfaceTarget>(surface, POINT{0, 0}, Region(RECT{0, 0, 10, 10}));
  SurfaceTarget* target = owned.get();
  HDC dc = CreateTargetDC(std::move(owned));
  // The DC owns the target, and GetDcTarget hands back the same pointer while the DC lives.
  EXPECT_EQ(GetDcTarget(dc), target);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  // The window moved right by 10 and is half covered.
  target->SetOrigin({10, 0});
  target->SetVisible(Region(RECT{10, 0, 15, 10}));
  // The next call reads the target's changes. The visible surface (10, 0)-(15, 10) minus the new
  // origin (10, 0) is logical (0, 0)-(5, 10).
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 5, 10}));
  const RECT all{0, 0, 10, 10};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  // Filling logical 0..10 writes only surface columns 10 to 14. The test expects a new Dib to be
  // black, so columns 9 and 15 stay 0.
  EXPECT_EQ(surface.PixelColor(9, 5), 0u);
  EXPECT_EQ(surface.PixelColor(10, 5), 0xFFFFFFu);
  EXPECT_EQ(surface.PixelColor(14, 5), 0xFFFFFFu);
  EXPECT_EQ(surface.PixelColor(15, 5), 0u);
  // Window DCs take no bitmap.
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 24, nullptr);
  EXPECT_FALSE(SelectObject(dc, bitmap));
  DeleteObject(bitmap);
  // After DeleteDC, the handle no longer maps to a target.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetDcTarget(dc), nullptr);
}
