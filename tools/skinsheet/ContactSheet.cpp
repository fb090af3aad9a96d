/*
 * Renders a whole skin as one reference bitmap: every mask image appears in each of its states
 * over a checkerboard, and every general section is composed in its normal and hot states. A
 * layout pass first places all cells with Flow, so the sheet's height is known before the bitmap
 * is allocated. A paint pass then draws the labels and pictures at those positions. Cell i of the
 * images corresponds to skin.Masks[i], and cell i of the sections to skin.GeneralData[i].
 */
#include "ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/DrawText.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextTarget.h"
#include "skin/data/SkinLookup.h"
#include "skin/render/ComposeBackground.h"
#include "skin/render/DrawGlyphCell.h"
#include "skin/render/NinePiece.h"
#include "skin/render/PieceCopy.h"
#include "skin/render/TextureFill.h"

namespace {

constexpr int SheetWidth = 1280;
constexpr int Margin = 12;
constexpr int Gap = 6;
constexpr int LabelHeight = 16;
constexpr COLORREF Paper = 0xF4F4F4;
constexpr COLORREF Ink = 0x202020;
constexpr SIZE SampleSize{140, 44};

FontRequest LabelFont() {
  FontRequest font;
  font.FaceName = "Tahoma";
  font.Height = -11;
  return font;
}

FontRequest HeadingFont() {
  FontRequest font;
  font.FaceName = "Tahoma";
  font.Height = -15;
  font.Weight = FontRequest::BoldWeight;
  return font;
}

// Measures text with DT_CALCRECT into an empty rect on a target with no surface, so nothing is
// drawn.
int TextWidth(const FontRequest& font, const std::string& text) {
  TextTarget measure;
  RECT r{0, 0, 0, 0};
  DrawText(measure, font, text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return RectWidth(r);
}

void Label(Dib& sheet, const FontRequest& font, const std::string& text, RECT r) {
  TextTarget target = TextTarget::WholeSurface(sheet, Ink);
  DrawText(target, font, text, r, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_VCENTER);
}

// Light and dark squares, so that an image's holes show.
void Checker(Dib& dib, RECT r) {
  // The loops are clamped to the bitmap's bounds. The pattern is measured from the rect's own
  // corner, so every picture starts on a light 6×6 square.
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, dib.Height()); ++y) {
    for (int x = std::max(r.left, 0); x < std::min(r.right, dib.Width()); ++x) {
      dib.SetPixelColor(x, y, ((x - r.left) / 6 + (y - r.top) / 6) % 2 == 0 ? 0xFFFFFF : 0xD8D8D8);
    }
  }
}

// One cell of the sheet: a label above pictures laid side by side.
struct Cell {
  std::string Caption;
  std::vector<SIZE> Pictures;
  // Adds up the picture widths with one Gap between each pair, or uses the caption width if that
  // is larger. For example, two 40-pixel pictures give 40+6+40 = 86.
  int Width() const {
    int w = 0;
    for (const SIZE& s : Pictures) {
      w += s.cx + Gap;
    }
    return std::max(w - Gap, TextWidth(LabelFont(), Caption));
  }
  int Height() const {
    int h = 0;
    for (const SIZE& s : Pictures) {
      h = std::max<int>(h, s.cy);
    }
    return LabelHeight + h;
  }
};

// Places cells left to right, row by row.
class Flow {
 public:
  explicit Flow(int top) : y_(top) {}
  POINT Place(int w, int h) {
    // Wraps to a new row only when the row already holds a cell, so a cell wider than the sheet is
    // still placed at the left margin. Rows are 12 pixels apart and cells 18.
    if (x_ + w > SheetWidth - Margin && x_ > Margin) {
      x_ = Margin;
      y_ += rowHeight_ + Gap * 2;
      rowHeight_ = 0;
    }
    const POINT at{x_, y_};
    x_ += w + Gap * 3;
    rowHeight_ = std::max(rowHeight_, h);
    return at;
  }
  // Bottom is the bottom of the last row, which is used for whatever comes below.
  int Bottom() const { return y_ + rowHeight_; }

 private:
  int x_ = Margin;
  int y_;
  int rowHeight_ = 0;
};

SIZE StateSize(const TsMaskData& m) {
  // One state is a slice of the strip: the width is divided by ImageCount and the height by
  // MaskType+1, with both counts clamped. For R = 120×40, ImageCount 3 and MaskType 1, the state
  // is 40×20; as a texture it is shown at 160×40, and as a border at 60×26.
  const int w = RectWidth(m.R) / std::max<int>(m.ImageCount, 1);
  const int h = RectHeight(m.R) / (std::max<int>(m.MaskType, 0) + 1);
  if (m.ImgType == itisaTexture) {
    return {std::max(w * 4, 48), std::max(h * 2, 32)};
  }
  if (m.ImgType == itisaBorder) {
    // Frames are shown larger than their image, so the sides are seen to stretch or tile.
    return {std::max(w + w / 2, 36), std::max(h + h / 3, 24)};
  }
  return {w, h};
}

// A texture is shown once, while every other kind shows one picture per ImageCount.
int States(const TsMaskData& m) { return m.ImgType == itisaTexture ? 1 : std::max<int>(m.ImageCount, 1); }

void PaintImage(const TsSkinTables& skin, Dib& sheet, const TsMaskData& m, int state, RECT r) {
  Checker(sheet, r);
  switch (m.ImgType) {
    case itisaTexture:
      if (m.MaskType >= 1) {
        FillRectWithMaskedTexture(skin, sheet, r, {}, 0, m);
      } else {
        RECT rest = r;
        FillRectWithTexture(skin, sheet, rest, m.Bmp.get(), m.StretchMode, m);
      }
      break;
    case itisaBorder:
      // StretchMode bit 1 hides state 0, which the sheet shows anyway.
      DrawNinePiece(skin, sheet, r, true, false, state == 0 && (m.StretchMode & 2) != 0 ? 1 : state, m, {});
      break;
    case itisaGlyph:
      DrawGlyphCell(skin, sheet, {r.left, r.top}, state, m, true);
      break;
  }
}

}  // namespace

std::unique_ptr<Dib> DrawContactSheet(const TsSkinTables& skin) {
  // First pass lays out, second paints; the sheet's height is known then.
  std::vector<Cell> images;
  for (const TsMaskData& m : skin.Masks) {
    Cell cell;
    cell.Caption = m.SectionName + " " + m.PropertyName;
    for (int s = 0; s < States(m); ++s) {
      cell.Pictures.push_back(StateSize(m));
    }
    images.push_back(cell);
  }
  std::vector<Cell> sections;
  for (const TsGeneralData& g : skin.GeneralData) {
    sections.push_back({g.SectionName + " (normal, hot)", {SampleSize, SampleSize}});
  }

  const int headingHeight = 24;
  std::vector<POINT> imageAt;
  std::vector<POINT> sectionAt;
  Flow imageFlow(Margin + headingHeight);
  for (const Cell& c : images) {
    imageAt.push_back(imageFlow.Place(c.Width(), c.Height()));
  }
  // Sections start below the last image row, leaving a 24-pixel gap and then room for the heading.
  const int sectionsTop = imageFlow.Bottom() + Margin * 2;
  Flow sectionFlow(sectionsTop + headingHeight);
  for (const Cell& c : sections) {
    sectionAt.push_back(sectionFlow.Place(c.Width(), c.Height()));
  }

  // The height is taken from the section flow, which lies below the image flow.
  auto sheet = std::make_unique<Dib>(SheetWidth, sectionFlow.Bottom() + Margin);
  FillRectRgb(*sheet, {0, 0, sheet->Width(), sheet->Height()}, Paper);
  Label(*sheet, HeadingFont(), "Images: section, key; every state", {Margin, Margin, SheetWidth, Margin + 20});
  Label(*sheet, HeadingFont(), "Sections composed at 140x44 over the GLOBALINFO colour: normal, hot",
        {Margin, sectionsTop, SheetWidth, sectionsTop + 20});

  for (std::size_t i = 0; i < images.size(); ++i) {
    const POINT at = imageAt[i];
    Label(*sheet, LabelFont(), images[i].Caption, {at.x, at.y, at.x + images[i].Width(), at.y + LabelHeight});
    int x = at.x;
    for (int s = 0; s < static_cast<int>(images[i].Pictures.size()); ++s) {
      const SIZE size = images[i].Pictures[s];
      // The index i matches skin.Masks because images was built in that order.
      PaintImage(skin, *sheet, skin.Masks[i], s, {x, at.y + LabelHeight, x + size.cx, at.y + LabelHeight + size.cy});
      x += size.cx + Gap;
    }
  }

  // Sections are composed the way a control paints its cache: into a bitmap
  // of its own over a parent of the skin's window colour.
  Dib parent(SampleSize.cx, SampleSize.cy);
  // The parent is filled once and shared by every section and state.
  FillRectRgb(parent, {0, 0, SampleSize.cx, SampleSize.cy}, GlobalInfoColor(skin));
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const POINT at = sectionAt[i];
    Label(*sheet, LabelFont(), sections[i].Caption, {at.x, at.y, at.x + sections[i].Width(), at.y + LabelHeight});
    for (int state = 0; state < 2; ++state) {
      Dib cache(SampleSize.cx, SampleSize.cy);
      // The cache is refilled for each state, so the hot sample never shows pixels left from the
      // normal one.
      FillRectRgb(cache, {0, 0, SampleSize.cx, SampleSize.cy}, GlobalInfoColor(skin));
      ComposeSurfaceByIndex(skin, static_cast<int>(i), skin.GeneralData[i].SectionName, {&parent, 0, 0, true}, -1, -1,
                            cache, {0, 0}, {0, 0, SampleSize.cx, SampleSize.cy}, state, true);
      // The hot sample is placed one sample width plus Gap to the right of the normal one.
      CopyOpaqueRect(*sheet, at.x + state * (SampleSize.cx + Gap), at.y + LabelHeight, cache,
                     {0, 0, SampleSize.cx, SampleSize.cy});
    }
  }
  return sheet;
}
