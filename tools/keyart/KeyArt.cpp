#include "KeyArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "IcoWriter.h"

namespace keyart {

namespace {

using drawing::Circle;
using drawing::Hex;
using drawing::Layer;
using drawing::Paint;
using drawing::Rgb;
using drawing::RoundRect;
using drawing::Shape;
using drawing::Subtract;
using drawing::Union;

const Rgb White = Hex(0xFFFFFF);
const Rgb Black = Hex(0x000000);

// The colours of one rendering of the icon.
struct Scheme {
  Rgb BadgeTop, BadgeUpper, BadgeLower, BadgeBottom, BadgeEdge;
  float Gloss;       // white over the badge's upper half
  float BevelLight;  // white just inside the badge's upper edge
  Rgb GoldLight, Gold, GoldDeep, GoldShade, GoldEdge;
};

// The badge's blues follow the built-in skin's title bar and hot buttons.
const Scheme FullColour{.BadgeTop = Hex(0x7DB8F5),
                        .BadgeUpper = Hex(0x4A90E6),
                        .BadgeLower = Hex(0x2C6FD0),
                        .BadgeBottom = Hex(0x2A63BC),
                        .BadgeEdge = Hex(0x143A78),
                        .Gloss = 0.22f,
                        .BevelLight = 0.45f,
                        .GoldLight = Hex(0xFFF0A6),
                        .Gold = Hex(0xF5C63C),
                        .GoldDeep = Hex(0xD9981C),
                        .GoldShade = Hex(0xA8680C),
                        .GoldEdge = Hex(0x5E3A05)};

// The same picture in colours that lie on or between the sixteen standard
// ones, so the 4-bit images dither into calm two-colour patterns rather
// than scattered dots of every hue.
const Scheme SixteenColour{.BadgeTop = Hex(0x0000FF),
                           .BadgeUpper = Hex(0x0000FF),
                           .BadgeLower = Hex(0x0000C0),
                           .BadgeBottom = Hex(0x0000A0),
                           .BadgeEdge = Hex(0x000080),
                           .Gloss = 0.0f,
                           .BevelLight = 1.0f,
                           .GoldLight = Hex(0xFFFF00),
                           .Gold = Hex(0xFFFF00),
                           .GoldDeep = Hex(0xC0C000),
                           .GoldShade = Hex(0x808000),
                           .GoldEdge = Hex(0x000000)};

// The side of the line through (x, y) along the key that faces the light,
// fading in over `feather` pixels.
Shape TowardsLight(float x0, float y0, float degrees, float feather) {
  const float rad = degrees * 3.14159265f / 180.0f;
  const float ux = std::sin(rad), uy = -std::cos(rad);
  return [=](float x, float y) { return std::clamp(((x - x0) * ux + (y - y0) * uy) / feather + 0.5f, 0.0f, 1.0f); };
}

// A shape drawn once into a buffer and softened by three box blurs (close
// to a Gaussian), for shadows.
Shape Blurred(const Shape& shape, int width, int height, int radius) {
  std::vector<float> a(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      a[static_cast<std::size_t>(y) * width + x] = shape(x + 0.5f, y + 0.5f);
    }
  }
  std::vector<float> tmp(a.size());
  auto pass = [&](bool horizontal) {
    const int n = horizontal ? width : height, lines = horizontal ? height : width;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> float& {
        const int x = horizontal ? i : line, y = horizontal ? line : i;
        return a[static_cast<std::size_t>(y) * width + x];
      };
      std::vector<float> src(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        src[static_cast<std::size_t>(i)] = at(i);
      }
      for (int i = 0; i < n; ++i) {
        float sum = 0;
        for (int j = i - radius; j <= i + radius; ++j) {
          sum += j >= 0 && j < n ? src[static_cast<std::size_t>(j)] : 0.0f;
        }
        at(i) = sum / static_cast<float>(2 * radius + 1);
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
  return [a, width, height](float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    if (ix < 0 || iy < 0 || ix >= width || iy >= height) {
      return 0.0f;
    }
    return a[static_cast<std::size_t>(iy) * width + ix];
  };
}

// ---------------------------------------------------------------- the key

// The key is designed pointing right with its bow's centre at the origin,
// in units of the 256-pixel icon, then turned so that it lies across the
// badge from the upper left. `grow` widens every part alike (for outlines).
struct KeyDesign {
  float BowRadius = 50;
  float HoleRadius = 19;
  float ShaftHalf = 12.5f;
  float TipX = 176;
  float CollarX = 50;  // where the collar starts, 0 for none
  struct Tooth {
    float From, To, Depth;
  };
  std::vector<Tooth> Teeth{{118, 136, 28}, {146, 174, 40}};
};

struct KeyShapes {
  Shape Bow;
  Shape Blade;  // shaft, collar and teeth
  Shape Hole;
};

KeyShapes MakeKey(const KeyDesign& d, float scale, float originX, float originY, float degrees, float grow) {
  const float k = scale;
  auto place = [&](Shape s) { return drawing::Offset(drawing::Rotate(std::move(s), 0, 0, degrees), originX, originY); };
  KeyShapes key;
  key.Bow = place(Circle(0, 0, d.BowRadius * k + grow));
  const float t = d.ShaftHalf * k;
  Shape blade = RoundRect(d.BowRadius * k * 0.6f - grow, -t - grow, d.TipX * k + grow, t + grow, t * 0.5f + grow);
  if (d.CollarX > 0) {
    blade = Union(blade, RoundRect(d.CollarX * k - grow, -t * 1.6f - grow, (d.CollarX + 16) * k + grow, t * 1.6f + grow,
                                   3 * k + grow));
  }
  for (const auto& tooth : d.Teeth) {
    blade = Union(
        blade, RoundRect(tooth.From * k - grow, 0, tooth.To * k + grow, (tooth.Depth + 6) * k + grow, 2.5f * k + grow));
  }
  key.Blade = place(blade);
  key.Hole = place(Circle(0, 0, std::max(0.0f, d.HoleRadius * k - grow)));
  return key;
}

// Light falls from the upper right across the key: bright along the edge
// that faces it, deep along the other.
Paint GoldAcross(const Scheme& c, float originX, float originY, float halfWidth, float degrees,
                 float centreOffset = 0) {
  const float rad = degrees * 3.14159265f / 180.0f;
  // The key's "up" side after turning it.
  const float ux = std::sin(rad), uy = -std::cos(rad);
  const float sx = originX + ux * (halfWidth + centreOffset), sy = originY + uy * (halfWidth + centreOffset);
  const float w = 2 * halfWidth;
  return Paint::Along(sx, sy, sx - ux, sy - uy,
                      {{0.0f, c.GoldLight}, {w * 0.3f, c.Gold}, {w * 0.7f, c.GoldDeep}, {w, c.GoldShade}});
}

struct IconStyle {
  Scheme Colours;
  KeyDesign Key;
  float KeyX, KeyY;     // the bow's centre, drawing units
  float Scale;          // drawing units to pixels
  float Margin;         // badge inset from the image edge, pixels
  float Radius;         // badge corner radius, pixels
  float EdgeWidth;      // badge outline, pixels
  float KeyOutline;     // pixels
  bool Shadows;         // soft drop shadows
  bool FineHighlights;  // gloss lines on the key
  bool HoleRim;         // the outline also runs round the bow's hole
};

void DrawBadge(Layer& layer, const IconStyle& s) {
  const Scheme& c = s.Colours;
  const float n = static_cast<float>(layer.Width());
  const float l = s.Margin, t = s.Margin, r = n - s.Margin, b = n - s.Margin * (s.Shadows ? 1.25f : 1.0f);
  if (s.Shadows) {
    layer.Fill(Blurred(RoundRect(l, t + n * 0.02f, r, b + n * 0.02f, s.Radius), layer.Width(), layer.Height(),
                       std::max(1, static_cast<int>(n * 0.012f))),
               Paint(Black, 0.35f));
  }
  const float h = b - t;
  layer.Fill(RoundRect(l, t, r, b, s.Radius), Paint(c.BadgeEdge));
  const float e = s.EdgeWidth;
  const Shape face = RoundRect(l + e, t + e, r - e, b - e, s.Radius - e);
  layer.Fill(
      face, Paint({{t, c.BadgeTop}, {t + h * 0.48f, c.BadgeUpper}, {t + h * 0.52f, c.BadgeLower}, {b, c.BadgeBottom}}));
  // The plastic's gloss: a lighter upper half.
  if (c.Gloss > 0) {
    layer.Fill(drawing::Rows(face, t, t + h * 0.5f), Paint(White, c.Gloss));
  }
  // A bevel: light just inside the top edge, shade inside the bottom.
  const float bevel = std::max(1.0f, e * 0.8f);
  const Shape ring = drawing::RoundRing(l + e, t + e, r - e, b - e, s.Radius - e, bevel);
  layer.Fill(drawing::Rows(ring, t, t + h * 0.5f), Paint(White, c.BevelLight));
  if (c.Gloss > 0) {
    layer.Fill(drawing::Rows(ring, t + h * 0.5f, b), Paint(Hex(0x0A2A66), 0.25f));
  }
}

void DrawKey(Layer& layer, const IconStyle& s) {
  const Scheme& colours = s.Colours;
  const KeyDesign& d = s.Key;
  const float k = s.Scale;
  const float degrees = 45;
  const float ox = s.KeyX * k, oy = s.KeyY * k;
  if (s.Shadows) {
    const KeyShapes shadow = MakeKey(d, k, ox + 5 * k, oy + 9 * k, degrees, 0);
    layer.Fill(Blurred(Subtract(Union(shadow.Bow, shadow.Blade), shadow.Hole), layer.Width(), layer.Height(),
                       std::max(1, static_cast<int>(5 * k))),
               Paint(Hex(0x0A1F45), 0.55f));
  }
  const KeyShapes outline = MakeKey(d, k, ox, oy, degrees, s.KeyOutline);
  const KeyShapes key = MakeKey(d, k, ox, oy, degrees, 0);
  layer.Fill(Subtract(Union(outline.Bow, outline.Blade), s.HoleRim ? outline.Hole : key.Hole), Paint(colours.GoldEdge));
  layer.Fill(Subtract(key.Bow, key.Hole), GoldAcross(colours, ox, oy, d.BowRadius * k, degrees));
  layer.Fill(Subtract(key.Blade, key.Hole), GoldAcross(colours, ox, oy, d.ShaftHalf * k, degrees));
  if (s.FineHighlights) {
    // A glint along the shaft and the bow's rim on the side facing the light;
    // the hole's edge is in shade.
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float x, float y) { return std::pair{ox + x * c - y * sn, oy + x * sn + y * c}; };
    const float t = d.ShaftHalf * k;
    layer.Fill(drawing::Polyline({at(d.BowRadius * k + 20 * k, -t * 0.45f), at(d.TipX * k - 8 * k, -t * 0.45f)},
                                 std::max(1.0f, 3.5f * k)),
               Paint(White, 0.55f));
    layer.Fill(drawing::Intersect(drawing::CircleRing(ox, oy, d.BowRadius * k * 0.8f, std::max(1.0f, 4 * k)),
                                  TowardsLight(ox, oy, degrees, 8 * k)),
               Paint(White, 0.6f));
    layer.Fill(drawing::CircleRing(ox, oy, d.HoleRadius * k + 3 * k, std::max(1.0f, 5 * k)),
               Paint(colours.GoldShade, 0.55f));
  }
}

IconStyle StyleFor(int size, int bitsPerPixel) {
  const float n = static_cast<float>(size);
  IconStyle s{};
  s.Colours = bitsPerPixel <= 4 ? SixteenColour : FullColour;
  s.Scale = n / 256.0f;
  if (size <= 24) {
    // Small icons: a bolder key with one tooth and no collar on a badge
    // with a one-pixel rim. At 16 pixels the bow's hole falls on four whole
    // pixels and the shaft is two pixels wide, so it still reads as a key.
    s.Key.BowRadius = 58;
    s.Key.HoleRadius = 21;
    s.Key.ShaftHalf = 17;
    s.Key.TipX = 188;
    s.Key.CollarX = 0;
    s.Key.Teeth = {{134, 184, 30}};
    s.KeyX = s.KeyY = 80;
    s.Margin = 0;
    s.Radius = n * 0.2f;
    s.EdgeWidth = 1;
    s.KeyOutline = 0.7f;
  } else {
    s.KeyX = s.KeyY = 80;
    s.Margin = n * 0.055f;
    s.Radius = n * 0.17f;
    s.EdgeWidth = std::max(1.0f, n * 0.022f);
    s.KeyOutline = std::max(1.0f, n * 0.018f);
  }
  s.Shadows = size >= 48 && bitsPerPixel > 4;
  s.FineHighlights = size >= 32 && bitsPerPixel > 4;
  // Below 32 pixels a rim would close the hole.
  s.HoleRim = size >= 32;
  return s;
}

}  // namespace

const std::vector<IconSlot>& ProductIconSlots() {
  static const std::vector<IconSlot> slots = [] {
    std::vector<IconSlot> s;
    for (int size : {16, 32, 48, 256}) {
      for (int bits : {4, 8, 32}) {
        s.push_back({size, bits});
      }
    }
    return s;
  }();
  return slots;
}

Picture DrawIconPicture(int size, int bitsPerPixel) {
  if (size < 1 || size > 256) {
    throw std::runtime_error("icon size out of range: " + std::to_string(size));
  }
  Layer layer(size, size);
  const IconStyle style = StyleFor(size, bitsPerPixel);
  DrawBadge(layer, style);
  DrawKey(layer, style);
  return FromLayer(layer);
}

std::vector<std::uint8_t> EncodeProductIcon() {
  std::vector<IcoImage> images;
  for (const IconSlot& slot : ProductIconSlots()) {
    const Picture picture = DrawIconPicture(slot.Size, slot.BitsPerPixel);
    switch (slot.BitsPerPixel) {
      case 4:
        images.push_back(PaletteImage4(picture));
        break;
      case 8:
        images.push_back(PaletteImage8(picture));
        break;
      default:
        // The large true-colour image is stored compressed, as the platform's own icons are.
        images.push_back(TrueColourImage(picture, slot.Size == 256));
        break;
    }
  }
  return EncodeIco(images);
}

// ---------------------------------------------------------------- glyphs

namespace {

const Rgb ButtonFace = Hex(0xE6EEF8);

// Pixels the drawing barely touches stay transparent; the rest are blended
// into the face colour, so no magenta fringe survives around the glyph.
Dib GlyphFromLayer(const Layer& layer) {
  Dib out(layer.Width(), layer.Height(), 24);
  for (int y = 0; y < layer.Height(); ++y) {
    for (int x = 0; x < layer.Width(); ++x) {
      const float a = layer.Alpha(x, y);
      if (a < 0.3f) {
        out.SetPixelColor(x, y, GlyphTransparent);
        continue;
      }
      const Rgb c = drawing::Mix(ButtonFace, layer.Color(x, y), a);
      auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
      std::uint32_t colour = ch(c.R) | ch(c.G) << 8 | ch(c.B) << 16;
      if (colour == GlyphTransparent) {
        colour = 0xFE00FE;  // a drawn pixel must never read as transparent
      }
      out.SetPixelColor(x, y, colour);
    }
  }
  if (out.PixelColor(0, out.Height() - 1) != GlyphTransparent) {
    throw std::runtime_error("a glyph's bottom-left pixel must stay transparent");
  }
  return out;
}

}  // namespace

Dib DrawOpenGlyph() {
  Layer layer(18, 14);
  const Rgb edge = Hex(0x8A5A0E);
  // The folder's back with its tab.
  const Shape back = Union(RoundRect(1, 1, 7, 5, 1), RoundRect(1, 3, 14, 13, 1));
  layer.Fill(back, Paint(edge));
  layer.Fill(Union(RoundRect(2, 2, 6, 5, 0.5f), RoundRect(2, 4, 13, 12, 0.5f)),
             Paint({{2.0f, Hex(0xF3D27A)}, {12.0f, Hex(0xD9A53A)}}));
  // A sheet showing inside.
  layer.Fill(drawing::Polygon({{3.5f, 4.5f}, {12.5f, 4.5f}, {12.5f, 8}, {3.5f, 8}}), Paint(Hex(0xFFFFFF)));
  // The front flap, swung open towards the viewer.
  const std::vector<std::pair<float, float>> flap{{4.2f, 6.5f}, {17.5f, 6.5f}, {14.2f, 13}, {0.6f, 13}};
  layer.Fill(drawing::Polygon(flap), Paint(edge));
  layer.Fill(drawing::Polygon({{5.0f, 7.5f}, {16.0f, 7.5f}, {13.5f, 12}, {2.2f, 12}}),
             Paint({{7.0f, Hex(0xFFEBA8)}, {12.0f, Hex(0xF2BF4C)}}));
  return GlyphFromLayer(layer);
}

Dib DrawSaveGlyph() {
  Layer layer(18, 17);
  const float l = 1, t = 1, r = 17, b = 16;
  // The disk's body, a notch cut from its upper-right corner as on real disks.
  const Shape body =
      Subtract(RoundRect(l, t, r, b, 1.5f), drawing::Polygon({{r - 2.2f, t - 1}, {r + 1, t - 1}, {r + 1, t + 2.2f}}));
  layer.Fill(body, Paint(Hex(0x17386E)));
  layer.Fill(Subtract(RoundRect(l + 1, t + 1, r - 1, b - 1, 0.8f), drawing::Polygon({{r - 3, t}, {r, t}, {r, t + 3}})),
             Paint({{t, Hex(0x5E98E8)}, {b, Hex(0x2C62B8)}}));
  // The metal shutter with its window.
  layer.Fill(RoundRect(5, t + 1, 13, 6.5f, 0.5f), Paint({{t, Hex(0xF4F6F9)}, {6.5f, Hex(0xB9C3D0)}}));
  layer.Fill(RoundRect(10, t + 2, 12, 5.5f, 0.3f), Paint(Hex(0x2B3B55)));
  // The label.
  layer.Fill(RoundRect(4, 9, 14, b - 1, 0.6f), Paint(Hex(0xFFFFFF)));
  layer.Fill(drawing::Polyline({{5.5f, 11.5f}, {12.5f, 11.5f}}, 0.9f), Paint(Hex(0x9FB4D2)));
  layer.Fill(drawing::Polyline({{5.5f, 13.5f}, {12.5f, 13.5f}}, 0.9f), Paint(Hex(0x9FB4D2)));
  return GlyphFromLayer(layer);
}

}  // namespace keyart
