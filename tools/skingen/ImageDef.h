#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace skingen {

// How an image is named in the options text.
enum class RefKind {
  Glyph,    // "@": state images, optionally with a mask row
  Frame,    // "^": a nine-piece frame
  Texture,  // "~": a tile or stretch texture
  File,     // "!": a bitmap file of its own, always a frame with a mask row
};

// What happens outside an image's silhouette. Key leaves the key colour
// (holes, window-region cut-outs, parent background); Backdrop paints the
// colour the image is known to sit on, so a rounded outline stays rounded
// where the painter fills the whole rectangle under a frame first.
enum class Outside { Key, Backdrop };

// One image of the built-in skin: its cell geometry, how its reference is
// written, and how each state is drawn. Where it lands in the master bitmap is
// decided by the packer, so SkinImages() is the only layout there is.
struct ImageDef {
  std::string Name;  // the placeholder name used in Options.dat.in
  RefKind Kind = RefKind::Glyph;
  int CellWidth = 0;
  int CellHeight = 0;
  int States = 1;
  int MaskType = 0;               // 1: a mask row lies under the pictures
  int StretchMode = 0;            // "^" S field, "~" SS field
  int Borders[4] = {0, 0, 0, 0};  // "^" WL, WT, WR, WB; all 0 = border rule
  int BorderWidth = 0;            // "^" W field
  std::string FileName;           // "!" images: the packed entry name as referenced
  Outside OutsideMode = Outside::Key;
  Rgb Backdrop = Hex(0xE3EAF4);  // what anti-aliased outer edges are blended against
  // Draws one state into a layer of the cell's size; returns the silhouette
  // (the shape outside which the image is empty), or an empty Shape when the
  // image has no outer edge of its own (glyphs and textures: their alpha is
  // the silhouette).
  std::function<Shape(Layer&, int state)> Draw;
};

// Every image of the built-in skin, in a fixed order.
const std::vector<ImageDef>& SkinImages();

// Colours shared by the drawings and the options text, by name, so that a
// frame drawn onto a section's colour and that section's COLOR cannot drift
// apart.
const std::map<std::string, Rgb>& Palette();

}  // namespace skingen
