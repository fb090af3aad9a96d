#include "skin/render/ComposeBackground.h"

#include <algorithm>

#include "platform/Dib.h"
#include "skin/data/SkinLookup.h"
#include "skin/render/Blending.h"
#include "skin/render/CompositionColours.h"
#include "skin/render/DrawGlyphCell.h"
#include "skin/render/MaskFrame.h"
#include "skin/render/NewBitmap.h"
#include "skin/render/NinePiece.h"
#include "skin/render/PaintGradient.h"
#include "skin/render/PieceCopy.h"
#include "skin/render/PixelMath.h"
#include "skin/render/TextureFill.h"

CompositionColours& CompositionColourCells() {
  static CompositionColours cells;
  return cells;
}

namespace {

constexpr TColor NoCustomColour = 0xFF00FF;

// The values of one state of a section, after a custom colour.
struct Look {
  COLORREF Color = 0;
  int ImagePercent = 0;
  int GradientPercent = 0;
  int Transparency = 0;
  const TsGradArray* Gradient = nullptr;
  bool GradientTextEmpty = true;
};

// The loader keeps percents in 0..100; records filled otherwise are held to it
// here, so that no share multiplies past a whole.
int Percent(int value) { return std::clamp(value, 0, 100); }

Look LookFor(const TsGeneralData& section, int state, TColor customColour) {
  Look look;
  const bool hot = state != 0;
  look.Color = ColorToRGB(hot ? section.HotColor : section.Color);
  look.ImagePercent = Percent(hot ? section.HotImagePercent : section.ImagePercent);
  look.GradientPercent = Percent(hot ? section.HotGradientPercent : section.GradientPercent);
  look.Transparency = Percent(hot ? section.HotTransparency : section.Transparency);
  look.Gradient = hot ? &section.HotGradientArray : &section.GradientArray;
  look.GradientTextEmpty = (hot ? section.HotGradientData : section.GradientData).empty();
  if (customColour != NoCustomColour) {
    look.Color = ColorToRGB(customColour);
    look.ImagePercent = 0;
    look.GradientPercent = 0;
    look.Transparency = 0;
  }
  return look;
}

// The texture of the background: an unmasked or masked image, or a
// stand-alone picture.
struct Texture {
  const TsMaskData* Image = nullptr;
  const Dib* Picture = nullptr;
};

Texture ChooseTexture(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName, int given, int state) {
  const std::string_view name = state == 0 ? "PATTERN" : "HOTPATTERN";
  int index = given;
  if (index == -1) {
    index = FindTextureIndex(skin, sectionIndex, sectionName, name);
  } else if (ImageIndexValid(skin, index) && skin.Masks[index].MaskType != 0) {
    // Masked textures given by index are laid over the finished background.
    index = -1;
  }
  Texture texture;
  if (ImageIndexValid(skin, index)) {
    texture.Image = &skin.Masks[index];
    return texture;
  }
  const int picture = FindPatternIndex(skin, sectionIndex, sectionName, name);
  if (picture >= 0 && picture < static_cast<int>(skin.Patterns.size()) && skin.Patterns[picture].Img &&
      !skin.Patterns[picture].Img->Empty()) {
    texture.Picture = skin.Patterns[picture].Img.get();
  }
  return texture;
}

// Fills rect of target with the section's texture, gradient and colour.
// toTarget maps target pixels to the parent's cache.
void FillBackground(const TsSkinTables& skin, const Look& look, const Texture& texture, Dib& target, RECT rect,
                    const CacheRef& toTarget) {
  const int w = RectWidth(rect);
  const int h = RectHeight(rect);
  bool imagePainted = false;
  if (look.ImagePercent > 0 && texture.Image != nullptr) {
    const TsMaskData& image = *texture.Image;
    if (image.MaskType >= 1) {
      // The mask blends the texture over what lies below: the section colour,
      // never the stale content of the cache.
      FillRectRgb(target, rect, look.Color);
      FillRectWithMaskedTexture(skin, target, rect, toTarget, image.StretchMode, image);
    } else {
      RECT remaining = rect;
      FillRectWithTexture(skin, target, remaining, image.Bmp.get(), image.StretchMode, image);
      if (!(remaining == NoRemainingRect)) {
        FillRectRgb(target, remaining, look.Color);
      }
    }
    imagePainted = true;
  } else if (look.ImagePercent > 0 && texture.Picture != nullptr) {
    TilePatternImage(target, rect, *texture.Picture);
    imagePainted = true;
  }

  // A stated gradient text is painted as its stages say, even when it holds
  // no complete stage (then nothing is painted); only an empty text falls
  // back to the plain colour.
  const bool gradient = !look.GradientTextEmpty && look.Gradient != nullptr;
  if (look.GradientPercent > 0) {
    if (imagePainted) {
      std::unique_ptr<Dib> layer = NewBitmap24(w, h);
      if (gradient) {
        PaintGradient(*layer, {0, 0, w, h}, *look.Gradient);
      } else {
        FillRectRgb(*layer, {0, 0, w, h}, look.Color);
      }
      MixBitmapRect(target, *layer, ClampByte(look.ImagePercent * 255 / 100), {rect.left, rect.top}, {0, 0, w, h});
    } else if (gradient) {
      PaintGradient(target, rect, *look.Gradient);
    } else {
      FillRectRgb(target, rect, look.Color);
    }
  }

  // The image share counts whether or not a texture was found: without one,
  // what the rect already holds (the parent's image, or the layer below)
  // keeps that share against the colour.
  const int share = look.GradientPercent + look.ImagePercent;
  if (share >= 1 && share <= 99) {
    BlendRectWithColor(target, {rect.left, rect.top, rect.right - 1, rect.bottom - 1}, share,
                       static_cast<TColor>(look.Color));
  } else if (share <= 0) {
    const CompositionColours& cells = CompositionColourCells();
    FillRectRgb(target, rect, cells.ParentFillSet() && look.Transparency != 0 ? cells.ParentFill : look.Color);
  }
}

// Brings the parent's image under rect: its cached pixels, or its colour.
void ShowParent(Dib& bmp, RECT rect, const CacheRef& cache, POINT offset) {
  if (cache.Bmp == &bmp) {
    return;
  }
  if (cache.Ready && cache.Bmp != nullptr) {
    const int px = cache.X + offset.x;
    const int py = cache.Y + offset.y;
    CopyOpaqueRect(bmp, rect.left, rect.top, *cache.Bmp, {px, py, px + RectWidth(rect), py + RectHeight(rect)});
  } else if (CompositionColourCells().ParentFillSet()) {
    FillRectRgb(bmp, rect, CompositionColourCells().ParentFill);
  }
}

// Compositions stay inside their bitmap; a rect reaching out of it is a
// caller's error and paints nothing (temporary bitmaps are never sized by it).
bool InsideBitmap(const Dib& bmp, const RECT& rect) {
  return !bmp.Empty() && !IsRectEmpty(rect) && rect.left >= 0 && rect.top >= 0 && rect.right <= bmp.Width() &&
         rect.bottom <= bmp.Height();
}

bool MaskedDrawMode10(const TsSkinTables& skin, int index) {
  return ImageIndexValid(skin, index) && skin.Masks[index].MaskType >= 1 && skin.Masks[index].StretchMode == 10;
}

}  // namespace

void ComposeBackground(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName, const CacheRef& cache,
                       TColor customColour, int texture, int hotTexture, Dib& bmp, POINT offset, RECT rect, int state) {
  if (!SectionIndexValid(skin, sectionIndex) || !InsideBitmap(bmp, rect)) {
    return;
  }
  const Look look = LookFor(skin.GeneralData[sectionIndex], state, customColour);
  Texture chosen;
  if (look.ImagePercent > 0) {
    chosen = ChooseTexture(skin, sectionIndex, sectionName, state == 0 ? texture : hotTexture, state);
  }
  const bool parentReady = cache.Ready && cache.Bmp != nullptr && !cache.Bmp->Empty();
  // The parent pixel for destination pixel (x, y).
  const CacheRef toBmp{cache.Bmp, cache.X + offset.x - rect.left, cache.Y + offset.y - rect.top, parentReady};

  if (parentReady && look.Transparency >= 100) {
    ShowParent(bmp, rect, cache, offset);
    return;
  }
  if (parentReady && look.Transparency > 0) {
    const int w = RectWidth(rect);
    const int h = RectHeight(rect);
    std::unique_ptr<Dib> own = NewBitmap24(w, h);
    const CacheRef toOwn{cache.Bmp, cache.X + offset.x, cache.Y + offset.y, true};
    FillBackground(skin, look, chosen, *own, {0, 0, w, h}, toOwn);
    ShowParent(bmp, rect, cache, offset);
    MixBitmapRect(bmp, *own, ClampByte(look.Transparency * 255 / 100), {rect.left, rect.top}, {0, 0, w, h});
    return;
  }
  FillBackground(skin, look, chosen, bmp, rect, toBmp);

  if (state == 0) {
    const int over =
        MaskedDrawMode10(skin, texture) ? texture
        : (!ImageIndexValid(skin, texture) || skin.Masks[texture].MaskType == 0) && MaskedDrawMode10(skin, hotTexture)
            ? hotTexture
            : -1;
    if (over >= 0) {
      FillRectWithMaskedTexture(skin, bmp, rect, toBmp, 10, skin.Masks[over]);
    }
  }
}

void ComposeSurfaceLayers(const TsSkinTables& skin, const SurfaceLook& look, const CacheRef& cache, Dib& bmp,
                          POINT offset, RECT rect, int state, bool fillCentre, bool useParentCache) {
  if (!SectionIndexValid(skin, look.SectionIndex) || !InsideBitmap(bmp, rect)) {
    return;
  }
  ComposeBackground(skin, look.SectionIndex, look.SectionName, cache, look.CustomColour, look.Texture, look.HotTexture,
                    bmp, offset, rect, state);
  const CacheRef moved{cache.Bmp, cache.X + offset.x - rect.left, cache.Y + offset.y - rect.top, cache.Ready};
  if (ImageIndexValid(skin, look.FrameIndex)) {
    const TsMaskData& mask = skin.Masks[static_cast<std::size_t>(look.FrameIndex)];
    if (state != 0 || (mask.StretchMode & 2) == 0) {
      DrawNinePiece(skin, bmp, rect, fillCentre, useParentCache, state, mask, moved);
    }
  }
  CompositionColourCells().Reset();

  struct Corner {
    std::string_view Name;
    bool Right;
    bool Bottom;
  };
  constexpr Corner corners[] = {{"IMGTOPLEFT", false, false},
                                {"IMGTOPRIGHT", true, false},
                                {"IMGBTMLEFT", false, true},
                                {"IMGBTMRIGHT", true, true}};
  for (const Corner& corner : corners) {
    const int index = FindMaskIndex(skin, look.SectionIndex, look.SectionName, corner.Name);
    if (!ImageIndexValid(skin, index)) {
      continue;
    }
    const TsMaskData& image = skin.Masks[index];
    const RECT r = ImageRect(image);
    const SIZE size{RectWidth(r) / std::max<int>(image.ImageCount, 1),
                    RectHeight(r) / (std::max<int>(image.MaskType, 0) + 1)};
    const POINT at{corner.Right ? rect.right - size.cx : rect.left, corner.Bottom ? rect.bottom - size.cy : rect.top};
    DrawGlyphCell(skin, bmp, at, state, image, true);
  }
}

void ComposeSurfaceByIndex(const TsSkinTables& skin, int sectionIndex, std::string_view sectionName,
                           const CacheRef& cache, int texture, int hotTexture, Dib& bmp, POINT offset, RECT rect,
                           int state, bool fillCentre) {
  if (!SectionIndexValid(skin, sectionIndex) || !InsideBitmap(bmp, rect)) {
    return;
  }
  CompositionColourCells().Reset();
  const SurfaceLook look{
      sectionIndex,  sectionName, texture, hotTexture, FindMaskIndex(skin, sectionIndex, sectionName, "BORDERSMASK"),
      NoCustomColour};
  ComposeSurfaceLayers(skin, look, cache, bmp, offset, rect, state, fillCentre, true);
}
