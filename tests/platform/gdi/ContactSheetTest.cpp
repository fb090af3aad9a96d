// Renders one cell per drawing call into a contact sheet PNG for a person
// to look at (build/test-output/gdi-contact-sheet.png; docs/ holds a copy).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/PngWriter.h"
#include "platform/SysColors.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"

using gdi_test::Canvas;

namespace {

// Each cell is CellW x CellH and is first filled with Paper. A cell counts as drawn once any pixel
// differs from Paper, so content drawn only in that colour would go unnoticed.
constexpr int CellW = 112;
constexpr int CellH = 84;
constexpr int Columns = 6;
constexpr COLORREF Paper = RGB(236, 236, 232);

// Selects the object only for the length of f, puts the previous one back, and only then deletes
// it. No object is therefore deleted while still selected.
template <class Object, class F>
void With(HDC dc, Object object, F&& f) {
  HGDIOBJ old = SelectObject(dc, object);
  f();
  SelectObject(dc, old);
  DeleteObject(object);
}

// A small picture to copy and stretch: quadrants and a diagonal.
Canvas& Picture() {
  // Built and drawn on the first call and reused afterwards. Its last column and row are 0xFF00FF,
  // the key TransparentBlt uses; the StretchBlt cells copy only 11 x 8, which leaves that edge
  // out.
  static Canvas picture(12, 9);
  static bool drawn = false;
  if (!drawn) {
    drawn = true;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        // The top-left and bottom-right quadrants are blue and the others yellow. The diagonal x
        // == y then turns red, and the magenta edge overrides both.
        COLORREF c = (x < 6) == (y < 4) ? RGB(30, 90, 200) : RGB(250, 210, 40);
        if (x == y) {
          c = RGB(200, 20, 20);
        }
        if (x == 11 || y == 8) {
          c = 0xFF00FF;
        }
        picture.Pixels().SetPixelColor(x, y, c);
      }
    }
  }
  return picture;
}

// Fine diagonal stripes whose width grows to the right.
Canvas& Stripes() {
  static Canvas stripes(150, 40);
  static bool drawn = false;
  if (!drawn) {
    drawn = true;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 150; ++x) {
        // Bands are period pixels wide along x + y. The period is 2 for x below 30 and grows by
        // one every 30 columns, reaching 6 at the right; for example x = 45 gives 3.
        const int period = 2 + x / 30;
        stripes.Pixels().SetPixelColor(x, y, ((x + y) / period) % 2 == 0 ? RGB(20, 20, 20) : RGB(240, 240, 240));
      }
    }
  }
  return stripes;
}

HICON TestIcon() {
  IconImage alpha;
  alpha.width = alpha.height = 32;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
      // An alpha disc around (16, 16): opaque inside radius 14 (d2 < 196), then fading as (256 -
      // d2) * 4, from 240 at d2 = 196 down to 4 at d2 = 255, and transparent beyond radius 16.
      const std::uint32_t a = d2 < 196 ? 255u : d2 < 256 ? static_cast<std::uint32_t>((256 - d2) * 4) : 0u;
      alpha.argb.push_back((a << 24) | 0x20B040);
    }
  }
  IconImage masked;
  masked.width = masked.height = 16;
  masked.bitsPerPixel = 4;
  // A 4-bit image with a three-colour palette and an AND mask. Rim pixels take index 2, the 4 x 4
  // hole takes index 0 with mask bit 1, and the rest take index 1.
  masked.palette = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 40, 40)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
      const bool hole = x > 5 && x < 10 && y > 5 && y < 10;
      masked.indices.push_back(rim ? 2 : hole ? 0 : 1);
      masked.andMask.push_back(hole ? 1 : 0);
    }
  }
  return CreateIconFromImages({alpha, masked});
}

// Each cell draws in cell-local coordinates 0..CellW by 0..CellH, since the test sets the viewport
// origin and clip first. The list order is the sheet's row-major order.
const std::vector<std::function<void(HDC)>>& Cells() {
  static const std::vector<std::function<void(HDC)>> cells = {
      [](HDC dc) {
        RECT r{8, 8, 60, 50};
        HBRUSH b = CreateSolidBrush(RGB(40, 120, 220));
        FillRect(dc, &r, b);
        DeleteObject(b);
        RECT f{40, 30, 100, 76};
        FrameRect(dc, &f, HBRUSH(GetStockObject(BLACK_BRUSH)));
        RECT s{70, 8, 104, 24};
        FillRect(dc, &s, HBRUSH::FromBits(COLOR_HIGHLIGHT + 1));
      },
      [](HDC dc) {
        TRIVERTEX v[2] = {{4, 4, 0, 0, 0, 0}, {108, 80, 0xFF00, 0xFF00, 0xFF00, 0}};
        GRADIENT_RECT g{0, 1};
        // TRIVERTEX holds x, y and 16-bit red, green, blue and alpha, so 0xFF00 is full intensity.
        // The horizontal black-to-white ramp gives InvertRect a varied background.
        GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
        RECT r{20, 20, 92, 64};
        InvertRect(dc, &r);
      },
      [](HDC dc) {
        RECT r{10, 10, 100, 40};
        DrawFocusRect(dc, &r);
        RECT s{20, 48, 90, 74};
        HBRUSH b = CreateSolidBrush(RGB(40, 40, 40));
        FillRect(dc, &s, b);
        DeleteObject(b);
        DrawFocusRect(dc, &s);
      },
      [](HDC dc) {
        With(dc, CreateSolidBrush(RGB(250, 200, 60)), [&] { Rectangle(dc, 8, 8, 70, 50); });
        With(dc, CreatePen(PS_SOLID, 3, RGB(180, 0, 0)), [&] { Rectangle(dc, 40, 30, 104, 78); });
      },
      [](HDC dc) {
        With(dc, CreateSolidBrush(RGB(120, 200, 120)), [&] { RoundRect(dc, 6, 6, 106, 78, 30, 24); });
        With(dc, CreatePen(PS_NULL, 1, 0), [&] { RoundRect(dc, 30, 28, 82, 56, 12, 12); });
      },
      [](HDC dc) {
        With(dc, CreateSolidBrush(RGB(120, 80, 200)), [&] { Ellipse(dc, 6, 6, 106, 78); });
        Ellipse(dc, 40, 30, 72, 54);
        With(dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), [&] { Ellipse(dc, 80, 60, 96, 76); });
      },
      [](HDC dc) {
        // The gauge's pie: an ellipse, then a quarter and a bit.
        With(dc, CreateSolidBrush(RGB(255, 255, 255)), [&] { Ellipse(dc, 14, 4, 98, 80); });
        With(dc, CreateSolidBrush(RGB(0, 0, 0)), [&] { Pie(dc, 14, 4, 98, 80, 20, 60, 56, 4); });
      },
      [](HDC dc) {
        const POINT star[] = {{56, 4}, {72, 78}, {8, 30}, {104, 30}, {40, 78}};
        // The points trace a self-crossing star, so the DC's polygon fill mode decides whether the
        // centre is filled.
        With(dc, CreateSolidBrush(RGB(230, 120, 30)), [&] { Polygon(dc, star, 5); });
      },
      [](HDC dc) {
        for (int i = 0; i <= 10; ++i) {
          MoveToEx(dc, 4, 80, nullptr);
          LineTo(dc, 4 + i * 10, 4);
        }
        const POINT zig[] = {{60, 80}, {70, 50}, {80, 80}, {90, 50}, {100, 80}};
        With(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 200)), [&] { Polyline(dc, zig, 5); });
      },
      [](HDC dc) {
        for (int w = 1; w <= 5; ++w) {
          With(dc, CreatePen(PS_SOLID, w, RGB(40 * w, 60, 160)), [&] {
            MoveToEx(dc, 8, 8 + w * 12, nullptr);
            LineTo(dc, 104, 2 + w * 14);
          });
        }
      },
      [](HDC dc) {
        RECT r{4, 4, 108, 80};
        FillRect(dc, &r, HBRUSH(GetStockObject(DKGRAY_BRUSH)));
        // R2_NOT inverts the dark grey under each line, and the mode is set back to R2_COPYPEN
        // before the cell ends.
        SetROP2(dc, R2_NOT);
        for (int i = 0; i < 8; ++i) {
          MoveToEx(dc, 8, 8 + i * 9, nullptr);
          LineTo(dc, 104, 76 - i * 9);
        }
        With(dc, CreateSolidBrush(0), [&] { Rectangle(dc, 30, 20, 80, 60); });
        SetROP2(dc, R2_COPYPEN);
      },
      [](HDC dc) {
        RECT r{8, 8, 104, 76};
        // BF_ADJUST shrinks r by the drawn edge, so inner is inset 12 pixels from the adjusted
        // rectangle rather than the original.
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        RECT inner{r.left + 12, r.top + 12, r.right - 12, r.bottom - 12};
        DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
      },
      [](HDC dc) {
        RECT a{8, 8, 52, 38};
        DrawEdge(dc, &a, EDGE_ETCHED, BF_RECT);
        RECT b{60, 8, 104, 38};
        DrawEdge(dc, &b, EDGE_BUMP, BF_RECT);
        RECT c{8, 46, 52, 76};
        DrawEdge(dc, &c, BDR_RAISEDINNER, BF_RECT | BF_FLAT | BF_MIDDLE);
        RECT d{60, 46, 104, 76};
        DrawEdge(dc, &d, EDGE_SUNKEN, BF_BOTTOMRIGHT);
      },
      [](HDC dc) {
        TRIVERTEX v[2] = {{4, 4, 0x2000, 0x4000, 0xC000, 0}, {108, 80, 0xFF00, 0xFF00, 0xFF00, 0}};
        GRADIENT_RECT g{0, 1};
        GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
      },
      [](HDC dc) {
        // Four-corner gradient as the skin's gradients paint it: five vertices, four triangles.
        TRIVERTEX v[5] = {{4, 4, 0xFF00, 0, 0, 0},
                          {108, 4, 0, 0xFF00, 0, 0},
                          {108, 80, 0, 0, 0xFF00, 0},
                          {4, 80, 0xFF00, 0xFF00, 0, 0},
                          {56, 42, 0x8000, 0x8000, 0x8000, 0}};
        GRADIENT_TRIANGLE t[4] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
        GradientFill(dc, v, 5, t, 4, GRADIENT_FILL_TRIANGLE);
      },
      [](HDC dc) {
        SetStretchBltMode(dc, COLORONCOLOR);
        // Only 11 x 8 of the picture is copied, leaving out its magenta edge. The picture is
        // enlarged to 104 x 46, while the 150 x 40 stripes shrink into 104 x 26.
        StretchBlt(dc, 4, 4, 104, 46, Picture().Dc(), 0, 0, 11, 8, SRCCOPY);
        StretchBlt(dc, 4, 54, 104, 26, Stripes().Dc(), 0, 0, 150, 40, SRCCOPY);
      },
      [](HDC dc) {
        // Enlarged, then a fine stripe pattern shrunk: halftone averages it to smooth shades.
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 4, 4, 104, 46, Picture().Dc(), 0, 0, 11, 8, SRCCOPY);
        StretchBlt(dc, 4, 54, 104, 26, Stripes().Dc(), 0, 0, 150, 40, SRCCOPY);
      },
      [](HDC dc) {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 4, 4, 50, 36, Picture().Dc(), 0, 0, 11, 8, SRCCOPY);
        StretchBlt(dc, 58, 4, 50, 36, Picture().Dc(), 0, 0, 11, 8, SRCAND);
        StretchBlt(dc, 4, 44, 50, 36, Picture().Dc(), 0, 0, 11, 8, SRCINVERT);
        // A negative width starting at x = 108 mirrors the picture into columns 58 to 107.
        StretchBlt(dc, 108, 44, -50, 36, Picture().Dc(), 0, 0, 11, 8, NOTSRCCOPY);
      },
      [](HDC dc) { TransparentBlt(dc, 4, 4, 104, 76, Picture().Dc(), 0, 0, 12, 9, 0xFF00FF); },
      [](HDC dc) {
        HICON app = LoadIcon(nullptr, IDI_APPLICATION);
        DrawIconEx(dc, 6, 6, app, 16, 16, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 28, 6, app, 32, 32, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 64, 6, app, 48, 48, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 6, 44, app, 24, 24, 0, nullptr, DI_NORMAL);
      },
      [](HDC dc) {
        // A full-cell ramp sits behind the icons, so partly transparent pixels show against
        // varying colours.
        TRIVERTEX v[2] = {{0, 0, 0xFF00, 0x8000, 0, 0}, {112, 84, 0, 0x8000, 0xFF00, 0}};
        GRADIENT_RECT g{0, 1};
        GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
        HICON icon = TestIcon();
        DrawIconEx(dc, 6, 6, icon, 32, 32, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 44, 6, icon, 64, 64, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 6, 50, icon, 16, 16, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 26, 50, icon, 24, 24, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
      },
      [](HDC dc) {
        HRGN a = CreateRectRgn(4, 4, 60, 50);
        HRGN b = CreateRectRgn(40, 30, 108, 80);
        CombineRgn(a, a, b, RGN_XOR);
        // Clip regions are in device units: move it to where this cell lies.
        POINT org;
        GetViewportOrgEx(dc, &org);
        OffsetRgn(a, org.x, org.y);
        ExtSelectClipRgn(dc, a, RGN_AND);
        // The region is moved back to logical units because FrameRgn takes its region in logical
        // coordinates.
        OffsetRgn(a, -org.x, -org.y);
        With(dc, CreateSolidBrush(RGB(200, 60, 120)), [&] { Ellipse(dc, 4, 4, 108, 80); });
        FrameRgn(dc, a, HBRUSH(GetStockObject(BLACK_BRUSH)), 1, 1);
        DeleteObject(a);
        DeleteObject(b);
      },
      [](HDC dc) {
        With(dc, CreateSolidBrush(RGB(60, 160, 60)), [&] {
          PatBlt(dc, 8, 8, 60, 40, PATCOPY);
          PatBlt(dc, 40, 30, 64, 46, PATINVERT);
          PatBlt(dc, 20, 56, 30, 20, DSTINVERT);
        });
      },
      [](HDC dc) {
        // The unskinned gauge's needle: a half ellipse and a line.
        With(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), [&] {
          // The bounding box runs to y = 150, past the 84-pixel cell, and its centre is at y = 79.
          // Both radials lie on that row, so the pie is the upper half, and the cell clip cuts the
          // rest.
          Pie(dc, 8, 8, 104, 150, 104, 79, 8, 79);
          MoveToEx(dc, 56, 78, nullptr);
          LineTo(dc, 84, 24);
        });
      },
  };
  return cells;
}

}  // namespace

TEST(GdiContactSheet, EveryCellDrawsAndTheSheetIsWritten) {
  // Rounds up: for example, 25 cells in 6 columns give 5 rows.
  const int rows = static_cast<int>((Cells().size() + Columns - 1) / Columns);
  Canvas sheet(Columns * (CellW + 4) + 4, rows * (CellH + 4) + 4, 24, false, RGB(150, 150, 150));
  Picture();
  Stripes();
  for (std::size_t i = 0; i < Cells().size(); ++i) {
    // Cells sit behind a 4-pixel gutter, so cell 7, in column 1 and row 1, starts at (120, 92).
    const int x = 4 + static_cast<int>(i % Columns) * (CellW + 4);
    const int y = 4 + static_cast<int>(i / Columns) * (CellH + 4);
    HDC dc = sheet.Dc();
    // Saving before the origin and clip change and restoring after the cell keeps one cell's
    // modes, clip and selections from reaching the next.
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, x, y, nullptr);
    // Given after the origin moves, so 0..CellW is the cell's own area and drawing past its edge
    // is cut off.
    IntersectClipRect(dc, 0, 0, CellW, CellH);
    RECT cell{0, 0, CellW, CellH};
    HBRUSH paper = CreateSolidBrush(Paper);
    FillRect(dc, &cell, paper);
    DeleteObject(paper);
    Cells()[i](dc);
    RestoreDC(dc, saved);
    bool changed = false;
    for (int yy = 0; yy < CellH && !changed; ++yy) {
      for (int xx = 0; xx < CellW && !changed; ++xx) {
        changed = sheet.Pixels().PixelColor(x + xx, y + yy) != Paper;
      }
    }
    EXPECT_TRUE(changed) << "cell " << i << " drew nothing";
  }
  // The directory is created before writing. The PNG is written after every cell, even when some
  // cells failed their check.
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  WritePng(sheet.Pixels(), std::string(VX_TEST_OUTPUT_DIR) + "/gdi-contact-sheet.png");
}
