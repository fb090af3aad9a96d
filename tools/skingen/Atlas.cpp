/*
 * Draws skin image definitions into 24-bit bitmaps and writes the text reference for each one.
 * PackMaster takes every non-file image, sorts the images tallest first and places them left to
 * right on shelves MasterWidth wide. It then sizes the master bitmap to those shelves, fills it
 * with KeyColor and encodes each image at its placement. DrawFileImage does the same encoding into
 * a bitmap of its own. Encoding runs the definition's Draw once per state, into a fresh Layer, and
 * turns colour and alpha into a picture row and, for masked images, a grey mask row below it.
 * FormatReference checks each value against its fixed-width field before writing the text.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace skingen {

namespace {

// Key-coloured pixels left between neighbours on a shelf and between shelves.
constexpr int Gap = 1;

// Rounds to the nearest integer and clamps to 0..255: 255.6 becomes 255 and -0.4 becomes 0.
std::uint8_t Quantise(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

std::uint32_t Pack(Rgb c) {
  // Red is in the low byte and blue in the high byte, the same layout as KeyColor.
  const std::uint32_t v = Quantise(c.R) | (Quantise(c.G) << 8) | (static_cast<std::uint32_t>(Quantise(c.B)) << 16);
  // Only the key colour means "hole"; a drawn pixel that happens to hit it
  // is moved one step off.
  return v == KeyColor ? 0xFF00FE : v;
}

// Puts the same value in all three channels, so a reader can take any one byte; the mockup and the
// look preview read the low byte.
std::uint32_t Grey(float m) {
  const std::uint32_t g = Quantise(m);
  return g | (g << 8) | (g << 16);
}

Rgb Over(Rgb c, float a, Rgb under) { return Mix(under, c, a); }

// One state cell: the picture at (x, y), its mask (for masked images) one
// cell height below.
void EncodeCell(const ImageDef& def, int state, Dib& out, int x0, int y0) {
  // Each state is drawn into a fresh layer, so no state sees another state's paint.
  Layer layer(def.CellWidth, def.CellHeight);
  const Shape silhouette = def.Draw(layer, state);
  const bool masked = def.MaskType >= 1;
  for (int y = 0; y < def.CellHeight; ++y) {
    for (int x = 0; x < def.CellWidth; ++x) {
      const float a = layer.Alpha(x, y);
      const Rgb c = layer.Color(x, y);
      std::uint32_t pic = KeyColor;
      // Mask 255 means fully see-through and 0 means opaque. These defaults, key colour with mask
      // 255, leave a hole.
      float mask = 255;
      if (silhouette) {
        // The silhouette is sampled at the pixel centre. Below 0.5 counts as outside, and 0.999 or
        // more counts as fully inside.
        const float s = silhouette(x + 0.5f, y + 0.5f);
        if (s < 0.5f) {
          if (def.OutsideMode == Outside::Backdrop) {
            pic = Pack(def.Backdrop);
            // The backdrop is written opaque, so the painter shows that colour rather than
            // whatever lies behind.
            mask = 0;
          }
        } else if (s < 0.999f || !masked) {
          // Outer edge, or an image that cannot be partly transparent: the
          // drawing is flattened onto the colour it is known to sit on.
          pic = Pack(Over(c, a, def.Backdrop));
          mask = 0;
        } else if (a < 1.0f / 512) {
          // Inside but see-through: not the key colour, or the window region
          // would get a hole here.
          pic = Pack(def.Backdrop);
        } else {
          pic = Pack(c);
          // The mask is the inverse of alpha: a = 0.25 gives 191.25, which Grey quantises to 191.
          mask = 255 * (1 - a);
        }
      } else if (masked) {
        if (a >= 1.0f / 512) {
          pic = Pack(c);
          mask = 255 * (1 - a);
        }
      } else if (a >= 0.5f) {
        // Without a silhouette or a mask row, only pixels that are at least half covered are
        // drawn, flattened onto the backdrop. The rest stay key colour.
        pic = Pack(Over(c, a, def.Backdrop));
      }
      out.SetPixelColor(x0 + x, y0 + y, pic);
      if (masked) {
        // The mask row sits one CellHeight below the picture, which is why ImageHeight doubles
        // when MaskType is 1.
        out.SetPixelColor(x0 + x, y0 + y + def.CellHeight, Grey(mask));
      }
    }
  }
}

void EncodeImage(const ImageDef& def, Dib& out, int x0, int y0) {
  for (int s = 0; s < def.States; ++s) {
    // State s goes at x0 + s * CellWidth; for example, a 21-wide glyph puts state 2 at x0 + 42.
    EncodeCell(def, s, out, x0 + s * def.CellWidth, y0);
  }
}

int ImageWidth(const ImageDef& s) { return s.CellWidth * s.States; }
int ImageHeight(const ImageDef& s) { return s.CellHeight * (s.MaskType + 1); }

void FillKey(Dib& dib) {
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      dib.SetPixelColor(x, y, KeyColor);
    }
  }
}

}  // namespace

Atlas PackMaster(const std::vector<ImageDef>& defs) {
  std::vector<const ImageDef*> order;
  for (const ImageDef& s : defs) {
    // File images are drawn into their own bitmap by DrawFileImage and take no space here.
    if (s.Kind != RefKind::File) {
      // An image wider than the strip could not fit even at the start of an empty shelf.
      if (ImageWidth(s) > MasterWidth) {
        throw std::runtime_error("image " + s.Name + " is wider than the master bitmap");
      }
      order.push_back(&s);
    }
  }
  // A stable sort keeps images of equal height in their SkinImages order, so the same definitions
  // always give the same layout.
  std::stable_sort(order.begin(), order.end(),
                   [](const ImageDef* a, const ImageDef* b) { return ImageHeight(*a) > ImageHeight(*b); });

  Atlas atlas;
  int x = 0, y = 0, shelfHeight = 0;
  for (const ImageDef* s : order) {
    // Widths of 100, 100 and 100 land at x = 0 and x = 101. The third would end at 302, so it
    // starts a new shelf below the tallest image so far plus Gap.
    if (x + ImageWidth(*s) > MasterWidth) {
      x = 0;
      y += shelfHeight + Gap;
      shelfHeight = 0;
    }
    atlas.Placements.push_back({s, x, y, x + ImageWidth(*s), y + ImageHeight(*s)});
    x += ImageWidth(*s) + Gap;
    shelfHeight = std::max(shelfHeight, ImageHeight(*s));
  }
  // Height is the last shelf's bottom. With no images it is 0. Rows are stored bottom-up at 24
  // bits per pixel.
  atlas.Master.Reset(MasterWidth, y + shelfHeight, 24, RowOrder::BottomUp);
  // Key colour must cover the gaps and shelf slack before encoding, because EncodeCell writes only
  // inside each image's cells.
  FillKey(atlas.Master);
  for (const Placement& p : atlas.Placements) {
    EncodeImage(*p.Def, atlas.Master, p.Left, p.Top);
  }
  return atlas;
}

Dib DrawFileImage(const ImageDef& def) {
  // The file image's reference and the mockup both assume a mask row, so anything else is
  // rejected.
  if (def.MaskType != 1) {
    throw std::runtime_error("file image " + def.Name + " must carry a mask row");
  }
  Dib dib(ImageWidth(def), ImageHeight(def));
  FillKey(dib);
  EncodeImage(def, dib, 0, 0);
  return dib;
}

std::string FormatReference(const Placement& p) {
  const ImageDef& s = *p.Def;
  // The fields are fixed-width; a value that does not fit would be written
  // and then read back as something else.
  auto fits = [&](int v, int limit, const char* what) {
    if (v < 0 || v > limit) {
      throw std::runtime_error(s.Name + ": " + what + " does not fit its field");
    }
  };
  // Four-digit fields hold 0..9999. A negative value would write a minus sign and shift every
  // later field.
  for (int v : {p.Left, p.Top, p.Right, p.Bottom, s.Borders[0], s.Borders[1], s.Borders[2], s.Borders[3]}) {
    fits(v, 9999, "a coordinate or border");
  }
  fits(s.States, 9, "the state count");
  fits(s.MaskType, 9, "the mask type");
  // Texture stretch modes are written as two digits (%02d); every other single field holds one
  // digit.
  fits(s.StretchMode, s.Kind == RefKind::Texture ? 99 : 9, "the stretch mode");
  fits(s.BorderWidth, 9, "the border width");
  char buf[128];
  switch (s.Kind) {
    case RefKind::Glyph:
      // A 21x18 glyph with three states and a mask at (0,0) covers 63x36 and is written as
      // @0000@0000@0063@0036@3@1.
      std::snprintf(buf, sizeof buf, "@%04d@%04d@%04d@%04d@%d@%d", p.Left, p.Top, p.Right, p.Bottom, s.States,
                    s.MaskType);
      break;
    case RefKind::Frame:
      std::snprintf(buf, sizeof buf, "^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%04d^%d^%d^%d^%d", p.Left, p.Top, p.Right,
                    p.Bottom, s.Borders[0], s.Borders[1], s.Borders[2], s.Borders[3], s.States, s.MaskType,
                    s.StretchMode, s.BorderWidth);
      break;
    case RefKind::Texture:
      // Only masked textures carry a sixth field; the mockup reads it only when the text is longer
      // than 24 characters.
      if (s.MaskType != 0) {
        std::snprintf(buf, sizeof buf, "~%04d~%04d~%04d~%04d~%02d~%d", p.Left, p.Top, p.Right, p.Bottom, s.StretchMode,
                      s.MaskType);
      } else {
        std::snprintf(buf, sizeof buf, "~%04d~%04d~%04d~%04d~%02d", p.Left, p.Top, p.Right, p.Bottom, s.StretchMode);
      }
      break;
    case RefKind::File:
      std::snprintf(buf, sizeof buf, "!%s!%d!%d!0", s.FileName.c_str(), s.States, s.MaskType);
      break;
  }
  return buf;
}

}  // namespace skingen
