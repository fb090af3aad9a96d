/*
 * Builds every image of the built-in skin and the palette shared with the options text. Helpers
 * compose shapes from the drawing library (round rectangles, bands, row ranges, intersections) and
 * paints with glossy four-stop gradients. Factory functions fill in an ImageDef's geometry and
 * reference kind and wrap a drawing lambda as its Draw. Those lambdas run only later, once per
 * state, when the atlas encoder draws the cells. BuildImages lists the images in a fixed order,
 * and SkinImages keeps that list in a static, so the definition pointers the packer stores stay
 * valid for the rest of the program.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "ImageDef.h"

namespace skingen {

namespace {

using Points = std::vector<std::pair<float, float>>;

const Rgb White = Hex(0xFFFFFF);
const Rgb Navy = Hex(0x1C3B70);
// The same value as the default Backdrop of an ImageDef.
const Rgb FormColor = Hex(0xE3EAF4);
const Rgb Desktop = Hex(0x6E7684);  // what a window's outer edge is most likely seen against
const Rgb GaugeFill = Hex(0xF5F8FC);
const Rgb MenuColor = Hex(0xFBFCFE);
const Rgb MenuHotBackdrop = Hex(0xF0F5FB);
const Rgb TrackColor = Hex(0xD9E2EF);

Shape All() {
  // Full coverage everywhere; Rows(All(), a, b) gives full-width row bands.
  return [](float, float) { return 1.0f; };
}

// The band between `inner0` and `inner1` pixels inside a round rectangle.
Shape Band(float l, float t, float r, float b, float radius, float inner0, float inner1) {
  // Each edge's radius shrinks by the inset so the curves stay parallel, and never goes below 0.
  // Band(..., 0, 1) is the 1-pixel outline and Band(..., 1, 2) the ring just inside it.
  const Shape outer = RoundRect(l + inner0, t + inner0, r - inner0, b - inner0, std::max(0.0f, radius - inner0));
  const Shape inner = RoundRect(l + inner1, t + inner1, r - inner1, b - inner1, std::max(0.0f, radius - inner1));
  return Subtract(outer, inner);
}

// A vertical glossy gradient: lighter upper half with a soft step at the middle.
Paint Gloss(float height, Rgb top, Rgb upperEnd, Rgb lowerStart, Rgb bottom) {
  const float mid = height * 0.5f;
  // For a height of 18, the stops lie at 0, 8.5, 9.5 and 18, so the two halves meet across one
  // pixel.
  return Paint({{0.0f, top}, {mid - 0.5f, upperEnd}, {mid + 0.5f, lowerStart}, {height, bottom}});
}

Paint HGloss(float width, Rgb left, Rgb leftEnd, Rgb rightStart, Rgb right) {
  const float mid = width * 0.5f;
  // The same four stops, placed over the width instead of the height.
  return Paint({{0.0f, left}, {mid - 0.5f, leftEnd}, {mid + 0.5f, rightStart}, {width, right}}, 1.0f, true);
}

// ---------------------------------------------------------------- title buttons

struct Stroke {
  // Points and width are in the 21x18 design units.
  Points Pts;
  float Width;
};

struct Symbol {
  std::vector<Stroke> Strokes;
  std::vector<std::pair<std::pair<float, float>, float>> Dots;  // centre, radius
};

// Symbols are designed on a 21 x 18 face and scaled to the cell.
Symbol CloseSymbol() { return {{{{{7.2f, 5.2f}, {13.8f, 11.8f}}, 2.3f}, {{{13.8f, 5.2f}, {7.2f, 11.8f}}, 2.3f}}, {}}; }
Symbol MinSymbol() { return {{{{{7.0f, 12.2f}, {14.0f, 12.2f}}, 2.4f}}, {}}; }
Symbol MaxSymbol() {
  return {{{{{6.8f, 5.0f}, {14.2f, 5.0f}, {14.2f, 12.8f}, {6.8f, 12.8f}, {6.8f, 5.0f}}, 1.3f},
           {{{6.8f, 5.7f}, {14.2f, 5.7f}}, 2.0f}},
          {}};
}
Symbol RestoreSymbol() {
  return {{{{{9.0f, 6.6f}, {9.0f, 4.2f}, {15.0f, 4.2f}, {15.0f, 9.6f}, {12.6f, 9.6f}}, 1.2f},
           {{{9.0f, 4.8f}, {15.0f, 4.8f}}, 1.8f},
           {{{6.0f, 7.4f}, {12.2f, 7.4f}, {12.2f, 13.2f}, {6.0f, 13.2f}, {6.0f, 7.4f}}, 1.2f},
           {{{6.0f, 8.0f}, {12.2f, 8.0f}}, 1.8f}},
          {}};
}
Symbol HelpSymbol() {
  return {{{{{8.0f, 6.6f},
             {8.6f, 5.0f},
             {10.5f, 4.3f},
             {12.4f, 5.0f},
             {13.0f, 6.6f},
             {12.2f, 8.0f},
             {10.5f, 9.0f},
             {10.5f, 10.4f}},
            2.0f}},
          {{{10.5f, 13.2f}, 1.35f}}};
}

// Scales by height / 18 and maps design point (10.5, 9) to the layer centre. On a 15x13 cell, k is
// about 0.722, so (7.2, 5.2) lands near (5.12, 3.76).
void DrawSymbol(Layer& layer, const Symbol& sym, Rgb ink, Rgb contour, float contourAlpha) {
  const float k = layer.Height() / 18.0f;
  const float cx = layer.Width() / 2.0f, cy = layer.Height() / 2.0f;
  auto map = [&](std::pair<float, float> p) {
    return std::pair{cx + (p.first - 10.5f) * k, cy + (p.second - 9.0f) * k};
  };
  // The first pass paints the contour, 1.6 pixels wider, under the strokes; the second paints the
  // ink on top, so every symbol gets a halo.
  for (int pass = 0; pass < 2; ++pass) {
    const float grow = pass == 0 ? 1.6f : 0.0f;
    const Paint paint = pass == 0 ? Paint(contour, contourAlpha) : Paint(ink);
    for (const Stroke& s : sym.Strokes) {
      Points pts;
      for (auto p : s.Pts) {
        pts.push_back(map(p));
      }
      // Strokes never go thinner than one pixel, however small the cell.
      layer.Fill(Polyline(pts, std::max(1.0f, s.Width * k) + grow), paint);
    }
    for (const auto& [centre, radius] : sym.Dots) {
      const auto c = map(centre);
      layer.Fill(Circle(c.first, c.second, radius * k + grow / 2), paint);
    }
  }
}

// The face of a title-bar button: a faint glass tile at rest, glossy blue
// (red for close) under the mouse, darker while pressed.
void DrawTitleFace(Layer& layer, int state, bool danger) {
  const float w = layer.Width(), h = layer.Height();
  // The corner radius is a fifth of the height: 3.6 pixels on an 18-high cell.
  const float r = h * 0.2f;
  const Shape face = RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r);
  if (state == 0) {
    // At rest the close button keeps a hint of its red, so it is found at a glance.
    layer.Fill(face, danger ? Paint({{0.0f, Hex(0xF2A48C)},
                                     {h * 0.5f - 0.5f, Hex(0xE27458)},
                                     {h * 0.5f + 0.5f, Hex(0xC9492F)},
                                     {h, Hex(0xDA6A50)}},
                                    0.8f)
                            : Paint(White, 0.12f));
    // The upper half gets an extra faint white layer.
    layer.Fill(Rows(face, 0, h * 0.5f), Paint(White, 0.14f));
    layer.Fill(Band(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, 0, 1), Paint(Navy, 0.55f));
    layer.Fill(Band(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, 1, 2), Paint(White, 0.35f));
    return;
  }
  // State 1 is the hot look; 2 or more is the pressed look.
  const bool pressed = state >= 2;
  Paint fill = danger ? (pressed ? Gloss(h, Hex(0xD85A3E), Hex(0xC2432A), Hex(0xA83019), Hex(0xB83C22))
                                 : Gloss(h, Hex(0xF8C2B2), Hex(0xEC8466), Hex(0xD8492C), Hex(0xEC8C6E)))
                      : (pressed ? Gloss(h, Hex(0x6B9BDD), Hex(0x3F72C0), Hex(0x2A5AA6), Hex(0x376AB8))
                                 : Gloss(h, Hex(0xC8E2FC), Hex(0x86B9F2), Hex(0x4F8EE6), Hex(0x7DB4F3)));
  layer.Fill(face, fill);
  layer.Fill(Band(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, 0, 1), Paint(danger ? Hex(0x6E1C0E) : Hex(0x163463)));
  layer.Fill(Band(0.5f, 0.5f, w - 0.5f, h - 0.5f, r, 1, 2), Paint(White, pressed ? 0.18f : 0.5f));
}

ImageDef TitleButton(std::string name, int w, int h, Symbol (*symbol)(), bool danger) {
  ImageDef s;
  s.Name = std::move(name);
  s.Kind = RefKind::Glyph;
  s.CellWidth = w;
  s.CellHeight = h;
  s.States = 3;
  s.MaskType = 1;
  // With no silhouette and a mask row, EncodeCell never reads this; it is the colour the look
  // preview blends over.
  s.Backdrop = Hex(0x4A84D8);  // the middle of the active title
  s.Draw = [symbol, danger](Layer& l, int state) {
    DrawTitleFace(l, state, danger);
    // A null symbol gives a bare face, which TITLEBUTTON uses.
    if (symbol != nullptr) {
      DrawSymbol(l, symbol(), White, Navy, state == 0 ? 0.75f : 0.6f);
    }
    // No silhouette: the drawn alpha alone goes into the mask row.
    return Shape();
  };
  return s;
}

// ---------------------------------------------------------------- check boxes and radio buttons

enum class Mark { None, Check, Grayed };

Paint BoxFill(float n, int state) {
  // States 0 and 1 get their own fills; any other state gets the pressed fill, which is darker at
  // the top.
  switch (state) {
    case 0:
      return Gloss(n, Hex(0xFFFFFF), Hex(0xF6F9FD), Hex(0xE8EEF7), Hex(0xF2F6FB));
    case 1:
      return Gloss(n, Hex(0xF4FAFF), Hex(0xE0EEFD), Hex(0xCBE1FA), Hex(0xE2EFFD));
    default:
      return Gloss(n, Hex(0xC5D8F2), Hex(0xD3E2F5), Hex(0xE0EAF7), Hex(0xEDF3FA));
  }
}

Rgb BoxOutline(int state) { return state == 0 ? Hex(0x5C7FB4) : state == 1 ? Hex(0x2F6BC4) : Hex(0x1E4C95); }

void DrawCheckMark(Layer& l, float n, Rgb ink) {
  const float k = n / 13.0f;
  // The mark is designed on 13 pixels and never drawn thinner than 1.4.
  l.Fill(Polyline({{3.1f * k, 6.7f * k}, {5.4f * k, 9.1f * k}, {9.9f * k, 3.7f * k}}, std::max(1.4f, 2.0f * k)),
         Paint(ink));
}

ImageDef CheckBox(std::string name, int n, Mark mark) {
  ImageDef s;
  s.Name = std::move(name);
  s.CellWidth = n;
  s.CellHeight = n;
  s.States = 3;
  s.MaskType = 1;
  s.Draw = [n, mark](Layer& l, int state) {
    const float f = static_cast<float>(n);
    const float r = f * 0.2f;
    l.Fill(RoundRect(0.5f, 0.5f, f - 0.5f, f - 0.5f, r), BoxFill(f, state));
    l.Fill(Band(0.5f, 0.5f, f - 0.5f, f - 0.5f, r, 0, 1), Paint(BoxOutline(state)));
    // The light inner ring covers only the top half of the box.
    l.Fill(Rows(Band(0.5f, 0.5f, f - 0.5f, f - 0.5f, r, 1, 2), 0, f * 0.5f), Paint(White, 0.7f));
    if (mark == Mark::Check) {
      DrawCheckMark(l, f, state == 2 ? Hex(0x12397A) : Hex(0x1B4E9E));
    } else if (mark == Mark::Grayed) {
      // The grayed mark is a square inset by 28% on each side: from 3.64 to 9.36 on a 13-pixel
      // box.
      const float a = f * 0.28f, b = f - a;
      l.Fill(RoundRect(a, a, b, b, f * 0.08f), Gloss(f, Hex(0xA9B8CE), Hex(0x93A6C2), Hex(0x7A90B2), Hex(0x8A9DBC)));
    }
    return Shape();
  };
  return s;
}

ImageDef RadioButton(std::string name, int n, Mark mark) {
  ImageDef s;
  s.Name = std::move(name);
  s.CellWidth = n;
  s.CellHeight = n;
  s.States = 3;
  s.MaskType = 1;
  s.Draw = [n, mark](Layer& l, int state) {
    // A radius of n / 2 - 0.5 leaves half a pixel between the circle and the cell edge.
    const float f = static_cast<float>(n), c = f / 2, r = f / 2 - 0.5f;
    l.Fill(Circle(c, c, r), BoxFill(f, state));
    l.Fill(CircleRing(c, c, r, 1), Paint(BoxOutline(state)));
    l.Fill(Rows(CircleRing(c, c, r - 1, 1), 0, c), Paint(White, 0.7f));
    if (mark != Mark::None) {
      const Paint dot = mark == Mark::Check ? Gloss(f, Hex(0x8FC0F5), Hex(0x5A97E6), Hex(0x2A64BE), Hex(0x2F6DC8))
                                            : Gloss(f, Hex(0xB4C2D6), Hex(0x9AABC5), Hex(0x8094B5), Hex(0x8A9DBC));
      l.Fill(Circle(c, c, f * 0.21f), dot);
      // A small glint up and to the left of centre on the dot.
      l.Fill(Circle(c - f * 0.06f, c - f * 0.07f, f * 0.07f), Paint(White, 0.65f));
    }
    return Shape();
  };
  return s;
}

// ---------------------------------------------------------------- frames

ImageDef FrameDef(std::string name, int w, int h, int states, int maskType) {
  // Borders stay at 0, so the border rule applies unless a caller sets them.
  ImageDef s;
  s.Name = std::move(name);
  s.Kind = RefKind::Frame;
  s.CellWidth = w;
  s.CellHeight = h;
  s.States = states;
  s.MaskType = maskType;
  return s;
}

// The window frame: a navy outline, a blue band with a light inner edge, and
// a dark line where the client area starts. Top corners follow the title's
// radius; bottom corners are tighter.
ImageDef FormFrame() {
  ImageDef s = FrameDef("FORM_FRAME", 24, 24, 1, 1);
  s.Backdrop = Desktop;
  s.Draw = [](Layer& l, int) {
    // Intersects a rectangle running down to y = 40 with radius 7 - k and one starting at y = -16
    // with radius 4 - k. Each one's far corners fall outside the cell, so the top corners take the
    // 7 radius and the bottom corners the 4.
    auto inset = [](float k) {
      return Intersect(RoundRect(k, k, 24 - k, 40, std::max(0.0f, 7 - k)),
                       RoundRect(k, -16, 24 - k, 24 - k, std::max(0.0f, 4 - k)));
    };
    auto band = [&](float a, float b) { return Subtract(inset(a), inset(b)); };
    // The base band is painted first; the outline, light edge and dark inner line then paint over
    // its rings.
    l.Fill(band(0, 5), Paint(Hex(0x4C83D3)));
    l.Fill(band(0, 1), Paint(Hex(0x1D3A6B)));
    l.Fill(band(1, 2), Paint(Hex(0x92B9EE)));
    l.Fill(band(4, 5), Paint(Hex(0x2E5FAE)));
    // The outer inset is the silhouette, so pixels outside the corners stay key colour and edge
    // pixels are flattened onto Desktop.
    return inset(0);
  };
  return s;
}

// The title's frame: rounded top corners (cut out of the window region), an
// outline with a light inner edge, a separator along the bottom. State 0 is
// the active window, state 1 the inactive one.
void DrawTitleEdges(Layer& l, int state, float left) {
  const Rgb outline = state == 0 ? Hex(0x1D3A6B) : Hex(0x7487A8);
  // The band runs to y = 40, past the 24-pixel cell, so only its top corners are rounded inside
  // the cell. A left of -24 pushes the left corner out as well.
  l.Fill(Band(left, 0, 24, 40, 7, 0, 1), Paint(outline));
  l.Fill(Band(left, 0, 24, 40, 7, 1, 2), Paint(White, state == 0 ? 0.22f : 0.4f));
  // Rows 0 to 7, the height of the corner radius, get a second layer of highlight on the light
  // edge.
  l.Fill(Rows(Band(left, 0, 24, 40, 7, 1, 2), 0, 7), Paint(White, state == 0 ? 0.35f : 0.3f));
  // Row 23 is the separator under the title in both states.
  l.Fill(Rows(All(), 23, 24), Paint(state == 0 ? Hex(0x1D3A6B) : Hex(0x7487A8), 0.55f));
}

ImageDef TitleFrame() {
  ImageDef s = FrameDef("FORMTITLE_FRAME", 24, 24, 2, 1);
  s.Backdrop = Desktop;
  s.Draw = [](Layer& l, int state) {
    DrawTitleEdges(l, state, 0);
    // The silhouette matches the drawn outline, so the top corners are cut out.
    return RoundRect(0, 0, 24, 40, 7);
  };
  return s;
}

// Behind the title buttons: the title's right edge, and a groove that sets
// the buttons apart from the caption.
ImageDef TitleBarFrame() {
  ImageDef s = FrameDef("TITLEBAR_FRAME", 24, 24, 2, 1);
  s.Backdrop = Desktop;
  s.Draw = [](Layer& l, int state) {
    DrawTitleEdges(l, state, -24);
    // The groove covers rows 4 to 20: a dark column at x = 2 beside a light column at x = 3.
    const Shape groove = Rows(All(), 4, 20);
    l.Fill(Intersect(groove, [](float x, float) { return x > 2 && x < 3 ? 1.0f : 0.0f; }),
           Paint(Hex(0x10264D), state == 0 ? 0.35f : 0.2f));
    l.Fill(Intersect(groove, [](float x, float) { return x > 3 && x < 4 ? 1.0f : 0.0f; }), Paint(White, 0.3f));
    return RoundRect(-24, 0, 24, 40, 7);
  };
  return s;
}

// A rounded outline with a light inner edge, for frames painted over their
// section's gradient. Only the outline and the edge are drawn; the inside
// stays see-through.
ImageDef OutlineFrame(std::string name, int cell, int states, float radius, std::vector<Rgb> outlines,
                      std::vector<float> highlights, Outside outside, Rgb backdrop) {
  // outlines and highlights are indexed by state, so each needs at least `states` entries.
  ImageDef s = FrameDef(std::move(name), cell, cell, states, 1);
  s.OutsideMode = outside;
  s.Backdrop = backdrop;
  s.Draw = [=](Layer& l, int state) {
    const float f = static_cast<float>(cell);
    l.Fill(Band(0, 0, f, f, radius, 0, 1), Paint(outlines[state]));
    l.Fill(Band(0, 0, f, f, radius, 1, 2), Paint(White, highlights[state]));
    return RoundRect(0, 0, f, f, radius);
  };
  return s;
}

// The push button, a file of its own: large cells, so that wide and tall
// buttons keep their corners whole.
ImageDef ButtonHuge() {
  // This is the only image of kind File; Main requires exactly one, named BUTTONHUGE.BMP.
  ImageDef s = FrameDef("BUTTON_FRAME", 48, 48, 3, 1);
  s.Kind = RefKind::File;
  s.FileName = "BUTTONHUGE.BMP";
  s.Backdrop = FormColor;
  s.Draw = [](Layer& l, int state) {
    const Rgb outline[] = {Hex(0x6A8BBE), Hex(0x3670C6), Hex(0x23539E)};
    l.Fill(Band(0, 0, 48, 48, 4, 0, 1), Paint(outline[state]));
    if (state == 2) {
      // Pressed: a soft shadow under the top edge instead of the highlight.
      l.Fill(Rows(Band(0, 0, 48, 48, 4, 1, 2), 0, 4), Paint(Navy, 0.25f));
      l.Fill(Rows(Band(0, 0, 48, 48, 4, 2, 3), 0, 5), Paint(Navy, 0.1f));
    } else {
      l.Fill(Band(0, 0, 48, 48, 4, 1, 2), Paint(White, state == 0 ? 0.75f : 0.6f));
      // The inner ring's bottom four rows are slightly darkened.
      l.Fill(Rows(Band(0, 0, 48, 48, 4, 1, 2), 44, 48), Paint(Navy, 0.06f));
    }
    return RoundRect(0, 0, 48, 48, 4);
  };
  return s;
}

// ---------------------------------------------------------------- small pieces

ImageDef GlyphDef(std::string name, int w, int h, int states, int maskType, std::function<void(Layer&, int)> draw) {
  ImageDef s;
  s.Name = std::move(name);
  s.Kind = RefKind::Glyph;
  s.CellWidth = w;
  s.CellHeight = h;
  s.States = states;
  s.MaskType = maskType;
  // Draw always returns an empty Shape, so the glyph's own alpha acts as its outline.
  s.Draw = [draw](Layer& l, int state) {
    draw(l, state);
    return Shape();
  };
  return s;
}

Rgb ArrowInk(int state) { return state == 0 ? Hex(0x2A4F8A) : state == 1 ? Hex(0x173E7E) : Hex(0x0E2A5C); }

ImageDef Arrow(std::string name, Points triangle) {
  // A 9x9 cell with three states and a mask; the triangle is given in cell pixels.
  return GlyphDef(std::move(name), 9, 9, 3, 1,
                  [triangle](Layer& l, int state) { l.Fill(Polygon(triangle), Paint(ArrowInk(state))); });
}

// Three ridges across a scroll thumb; `vertical` ridges for a horizontal bar.
ImageDef ThumbGrip(std::string name, bool vertical) {
  const int w = vertical ? 7 : 8, h = vertical ? 8 : 7;
  return GlyphDef(std::move(name), w, h, 3, 1, [vertical](Layer& l, int state) {
    for (int i = 0; i < 3; ++i) {
      // Ridges start at 1, 3 and 5, each a dark line with a light line one pixel after it.
      const float p = 1.0f + 2.0f * i;
      auto line = [&](float at) { return vertical ? RoundRect(at, 1, at + 1, 7, 0) : RoundRect(1, at, 7, at + 1, 0); };
      l.Fill(line(p), Paint(ArrowInk(state), 0.75f));
      l.Fill(line(p + 1), Paint(White, 0.8f));
    }
  });
}

ImageDef Texture(std::string name, int w, int h, int mode, int maskType, std::function<void(Layer&)> draw) {
  ImageDef s;
  s.Name = std::move(name);
  s.Kind = RefKind::Texture;
  s.CellWidth = w;
  s.CellHeight = h;
  // Written as the two-digit SS field; BAR_TEXTURE's mode 10 needs both digits.
  s.StretchMode = mode;
  s.MaskType = maskType;
  s.Draw = [draw](Layer& l, int) {
    draw(l);
    return Shape();
  };
  return s;
}

std::vector<ImageDef> BuildImages() {
  // This order becomes the packer's tie-break among images of equal height.
  std::vector<ImageDef> v;
  // Title buttons, big and small, and the face of user buttons.
  v.push_back(TitleButton("BICONCLOSE", 21, 18, CloseSymbol, true));
  v.push_back(TitleButton("BICONMIN", 21, 18, MinSymbol, false));
  v.push_back(TitleButton("BICONMAX", 21, 18, MaxSymbol, false));
  v.push_back(TitleButton("BICONNORM", 21, 18, RestoreSymbol, false));
  v.push_back(TitleButton("BICONHELP", 21, 18, HelpSymbol, false));
  v.push_back(TitleButton("SICONCLOSE", 15, 13, CloseSymbol, true));
  v.push_back(TitleButton("SICONMIN", 15, 13, MinSymbol, false));
  v.push_back(TitleButton("SICONMAX", 15, 13, MaxSymbol, false));
  v.push_back(TitleButton("SICONHELP", 15, 13, HelpSymbol, false));
  v.push_back(TitleButton("TITLEBUTTON", 21, 18, nullptr, false));

  // A key-coloured glyph without mask row: the grip has no soft edges.
  ImageDef grip = GlyphDef("GRIPIMAGE", 12, 12, 1, 0, [](Layer& l, int) {
    const int dots[][2] = {{9, 3}, {6, 6}, {9, 6}, {3, 9}, {6, 9}, {9, 9}};
    for (const auto& d : dots) {
      const float x = static_cast<float>(d[0]) - 1, y = static_cast<float>(d[1]) - 1;
      // A white square, offset by one pixel, lies under each dark 2x2 dot. The dot at (9, 3)
      // covers x 8 to 10 and y 2 to 4.
      l.Fill(RoundRect(x + 1, y + 1, x + 3, y + 3, 0), Paint(White));
      l.Fill(RoundRect(x, y, x + 2, y + 2, 0), Paint(Hex(0x7D92B5)));
    }
  });
  v.push_back(grip);

  v.push_back(GlyphDef("CHECK", 13, 13, 1, 1, [](Layer& l, int) { DrawCheckMark(l, 13, Hex(0x1B3F78)); }));
  v.push_back(CheckBox("BOXCHECKED", 13, Mark::Check));
  v.push_back(CheckBox("BOXUNCHECKED", 13, Mark::None));
  v.push_back(CheckBox("BOXGRAYED", 13, Mark::Grayed));
  v.push_back(RadioButton("RADIOCHECKED", 13, Mark::Check));
  v.push_back(RadioButton("RADIOUNCHECKED", 13, Mark::None));
  v.push_back(RadioButton("RADIOGRAYED", 13, Mark::Grayed));
  v.push_back(CheckBox("SMALLCHECKED", 11, Mark::Check));
  v.push_back(CheckBox("SMALLUNCHECKED", 11, Mark::None));
  v.push_back(CheckBox("SMALLGRAYED", 11, Mark::Grayed));

  // Window, title and menus.
  v.push_back(FormFrame());
  v.push_back(TitleFrame());
  v.push_back(TitleBarFrame());

  ImageDef menuLine = FrameDef("MENULINE_FRAME", 6, 6, 1, 1);
  menuLine.Draw = [](Layer& l, int) {
    l.Fill(Rows(All(), 0, 1), Paint(White, 0.6f));
    // The top row is a faint light line and the bottom row solid; the rows between stay
    // see-through.
    l.Fill(Rows(All(), 5, 6), Paint(Hex(0xB3C3DA)));
    return Shape();
  };
  v.push_back(menuLine);

  // Selected menu items: nothing is drawn at rest (stretch bit 1).
  ImageDef menuItem = OutlineFrame("MENUITEM_FRAME", 12, 2, 3, {Hex(0x86A8D4), Hex(0x86A8D4)}, {0.55f, 0.55f},
                                   Outside::Backdrop, MenuHotBackdrop);
  // Stretch mode 2 sets the bit the mockup checks to skip a frame at rest.
  menuItem.StretchMode = 2;
  v.push_back(menuItem);

  // The popup frame: its border width is the W field, so popups size their
  // margins from it.
  ImageDef mainMenu = FrameDef("MAINMENU_FRAME", 9, 9, 1, 1);
  // All four borders stay 0, so readers of the W field take 3 for every side.
  mainMenu.BorderWidth = 3;
  mainMenu.Draw = [](Layer& l, int) {
    l.Fill(Band(0, 0, 9, 9, 0, 0, 1), Paint(Hex(0x8CA3C3)));
    l.Fill(Band(0, 0, 9, 9, 0, 1, 2), Paint(White, 0.9f));
    return Shape();
  };
  v.push_back(mainMenu);

  // Explicit borders: with the border rule the two rows would fall into the
  // centre, which separators are drawn without.
  ImageDef divider = FrameDef("DIVIDERV_FRAME", 12, 2, 1, 1);
  divider.Borders[0] = 4;
  divider.Borders[1] = 1;
  divider.Borders[2] = 4;
  divider.Borders[3] = 1;
  divider.Draw = [](Layer& l, int) {
    // Alpha ramps from 0 at each end to 1 four pixels in, so x = 2 gives 0.5.
    const Shape fade = [](float x, float) { return std::clamp(std::min(x, 12 - x) / 4.0f, 0.0f, 1.0f); };
    l.Fill(Intersect(fade, Rows(All(), 0, 1)), Paint(Hex(0xB4C3D9)));
    l.Fill(Intersect(fade, Rows(All(), 1, 2)), Paint(White));
    return Shape();
  };
  v.push_back(divider);

  // Controls.
  v.push_back(ButtonHuge());

  ImageDef panel = FrameDef("PANEL_FRAME", 6, 6, 1, 1);
  panel.Draw = [](Layer& l, int) {
    l.Fill(Band(0, 0, 6, 6, 0, 0, 1), Paint(Hex(0xA9BBD4)));
    l.Fill(Band(0, 0, 6, 6, 0, 1, 2), Paint(White, 0.55f));
    return Shape();
  };
  v.push_back(panel);

  ImageDef panelLow = FrameDef("PANEL_LOW_FRAME", 6, 6, 1, 1);
  panelLow.Draw = [](Layer& l, int) {
    l.Fill(Band(0, 0, 6, 6, 0, 0, 1), Paint(Hex(0x93A8C6)));
    l.Fill(Rows(Band(0, 0, 6, 6, 0, 1, 2), 0, 2), Paint(Navy, 0.14f));
    l.Fill(Rows(Band(0, 0, 6, 6, 0, 1, 2), 4, 6), Paint(White, 0.6f));
    return Shape();
  };
  v.push_back(panelLow);

  // The gauge's trough is drawn opaque with its colour inside, so that its
  // key-coloured corners show the panel behind it.
  ImageDef gauge = FrameDef("GAUGE_FRAME", 12, 12, 1, 0);
  // Mask type 0 with a silhouette: every inside pixel is flattened opaque onto the backdrop, and
  // outside the rounded corners stays key colour.
  gauge.StretchMode = 1;
  gauge.Draw = [](Layer& l, int) {
    l.Fill(RoundRect(0, 0, 12, 12, 3), Paint(GaugeFill));
    l.Fill(Band(0, 0, 12, 12, 3, 0, 1), Paint(Hex(0x7E98BF)));
    l.Fill(Rows(Band(0, 0, 12, 12, 3, 1, 2), 0, 4), Paint(Navy, 0.12f));
    return RoundRect(0, 0, 12, 12, 3);
  };
  v.push_back(gauge);

  v.push_back(OutlineFrame("PROGRESS_FRAME", 9, 1, 2.5f, {Hex(0x2F69B8)}, {0.35f}, Outside::Backdrop, GaugeFill));
  // A 4x16 horizontal fill with a gloss from top to bottom. The vertical one is 16x4 with its
  // gloss across the width.
  v.push_back(Texture("PROGRESSH_TEXTURE", 4, 16, 1, 0, [](Layer& l) {
    l.FillAll(Gloss(16, Hex(0xC2E2FF), Hex(0x7EBAF6), Hex(0x4596EA), Hex(0x6CB2F6)));
  }));
  v.push_back(Texture("PROGRESSV_TEXTURE", 16, 4, 1, 0, [](Layer& l) {
    l.FillAll(HGloss(16, Hex(0xC2E2FF), Hex(0x7EBAF6), Hex(0x4596EA), Hex(0x6CB2F6)));
  }));

  ImageDef edit = FrameDef("EDIT_FRAME", 9, 9, 2, 1);
  edit.Draw = [](Layer& l, int state) {
    // State 1 gets a brighter blue outline than state 0.
    l.Fill(Band(0, 0, 9, 9, 2, 0, 1), Paint(state == 0 ? Hex(0x7B9BC8) : Hex(0x3C7FD6)));
    l.Fill(Rows(Band(0, 0, 9, 9, 2, 1, 2), 0, 3), Paint(Navy, 0.10f));
    return RoundRect(0, 0, 9, 9, 2);
  };
  v.push_back(edit);

  ImageDef group = FrameDef("GROUPBOX_FRAME", 12, 12, 1, 1);
  group.Draw = [](Layer& l, int) {
    l.Fill(Band(0, 0, 12, 12, 4, 0, 1), Paint(Hex(0x9FB3D0)));
    l.Fill(Band(0, 0, 12, 12, 4, 1, 2), Paint(White, 0.85f));
    return RoundRect(0, 0, 12, 12, 4);
  };
  v.push_back(group);

  ImageDef channel = FrameDef("SLIDERCHANNEL", 12, 6, 1, 1);
  // Three top rows and three bottom rows fill the six-row cell, so the mockup finds no middle and
  // tiles one row.
  channel.Borders[0] = 4;
  channel.Borders[1] = 3;
  channel.Borders[2] = 4;
  channel.Borders[3] = 3;
  channel.Draw = [](Layer& l, int) {
    l.Fill(RoundRect(0, 0, 12, 6, 2.5f), Paint(Hex(0xC6D3E5)));
    l.Fill(Rows(Band(0, 0, 12, 6, 2.5f, 0, 1), 0, 3), Paint(Hex(0x8599BA)));
    l.Fill(Rows(Band(0, 0, 12, 6, 2.5f, 0, 1), 3, 6), Paint(White, 0.9f));
    return Shape();
  };
  v.push_back(channel);

  // Only two pixels of the 3x3 tile are drawn. The rest, with the mask row present, stays key
  // colour and shows what lies behind.
  v.push_back(Texture("BAR_TEXTURE", 3, 3, 10, 1, [](Layer& l) {
    l.Fill(RoundRect(0, 0, 1, 1, 0), Paint(White, 0.8f));
    l.Fill(RoundRect(1, 1, 2, 2, 0), Paint(Navy, 0.22f));
  }));

  // Scroll bars.
  v.push_back(OutlineFrame("SCROLLSLIDER_FRAME", 12, 3, 3, {Hex(0x7F9DC9), Hex(0x4A7FCC), Hex(0x2E5EA8)},
                           {0.6f, 0.65f, 0.2f}, Outside::Backdrop, TrackColor));
  v.push_back(ThumbGrip("SCROLLSLIDERH_GRIP", true));
  v.push_back(ThumbGrip("SCROLLSLIDERV_GRIP", false));
  v.push_back(Arrow("ARROW_LEFT", {{2.0f, 4.5f}, {6.0f, 0.8f}, {6.0f, 8.2f}}));
  v.push_back(Arrow("ARROW_RIGHT", {{7.0f, 4.5f}, {3.0f, 0.8f}, {3.0f, 8.2f}}));
  v.push_back(Arrow("ARROW_UP", {{4.5f, 2.0f}, {0.8f, 6.0f}, {8.2f, 6.0f}}));
  v.push_back(Arrow("ARROW_DOWN", {{4.5f, 7.0f}, {0.8f, 3.0f}, {8.2f, 3.0f}}));
  return v;
}

}  // namespace

const std::vector<ImageDef>& SkinImages() {
  // Built on the first call and kept for the life of the program.
  static const std::vector<ImageDef> images = BuildImages();
  return images;
}

const std::map<std::string, Rgb>& Palette() {
  // These names are the colours Main passes to template expansion, so a section's colour and the
  // frames drawn for it come from the same value.
  static const std::map<std::string, Rgb> palette = {
      {"form", FormColor}, {"gauge", GaugeFill}, {"menu", MenuColor}, {"track", TrackColor}, {"navy", Navy},
  };
  return palette;
}

}  // namespace skingen
