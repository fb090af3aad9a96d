#include "skin/render/NinePiece.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Dib.h"
#include "platform/gdi/Region.h"
#include "skin/render/CopyKeyedRect.h"
#include "skin/render/CopyMaskRowRect.h"
#include "skin/render/MaskFrame.h"
#include "skin/render/PieceCopy.h"

namespace {

enum class PieceKind { Corner, Side, Centre };

struct Piece {
  RECT Dst;
  RECT Src;
  PieceKind Kind;
  bool Stretch;
};

// Places pieces of length `piece` from start toward end: whole pieces while
// one still fits, then one cut to what is left. Without a piece length there
// are no whole pieces; cutWhenEmpty still places the one cut piece.
template <class F>
void TileSpan(int start, int end, int piece, bool cutWhenEmpty, F&& place) {
  if (piece <= 0) {
    if (cutWhenEmpty && start < end) {
      place(start, end - start);
    }
    return;
  }
  int at = start;
  while (at <= end - piece) {
    place(at, piece);
    at += piece;
  }
  if (at < end) {
    place(at, end - at);
  }
}

// Shrinks a pair of borders evenly so that they fit into size.
void FitBorders(int size, int& first, int& second) {
  if (size < first + second) {
    const int d = (first + second - size) / 2;
    first -= d;
    second -= d;
    if (size % 2 != 0) {
      --second;
    }
  }
  first = std::max(first, 0);
  second = std::max(second, 0);
}

// Hands every piece of the frame to `paint` as it is laid out, so that a
// tiny middle over a large rect costs no memory.
template <class F>
void ForEachPiece(const TsMaskData& mask, const MaskFrame& f, RECT rect, bool fillCentre, F&& paint) {
  int l = mask.WL;
  int t = mask.WT;
  int r = mask.WR;
  int b = mask.WB;
  FitBorders(RectWidth(rect), l, r);
  FitBorders(RectHeight(rect), t, b);
  const int mw = std::max(f.Width - l - r, 0);
  const int mh = std::max(f.Height - t - b, 0);
  const bool stretch = mask.MaskType == 0 && (mask.StretchMode & 1) != 0;
  // Unmasked tiling places the final cut piece even when the middle is empty
  // (it then shows what lies beyond the left or top border in the picture).
  const bool cutWhenEmpty = mask.MaskType == 0;
  const int sx = f.X;
  const int sy = f.Y;
  const int sr = f.X + f.Width;
  const int sb = f.Y + f.Height;

  auto add = [&](RECT dst, RECT src, PieceKind kind, bool stretched) {
    if (!IsRectEmpty(dst) && !IsRectEmpty(src)) {
      paint(Piece{dst, src, kind, stretched});
    }
  };
  add({rect.left, rect.top, rect.left + l, rect.top + t}, {sx, sy, sx + l, sy + t}, PieceKind::Corner, false);
  add({rect.right - r, rect.top, rect.right, rect.top + t}, {sr - r, sy, sr, sy + t}, PieceKind::Corner, false);
  add({rect.left, rect.bottom - b, rect.left + l, rect.bottom}, {sx, sb - b, sx + l, sb}, PieceKind::Corner, false);
  add({rect.right - r, rect.bottom - b, rect.right, rect.bottom}, {sr - r, sb - b, sr, sb}, PieceKind::Corner, false);

  const int x0 = rect.left + l;
  const int x1 = rect.right - r;
  const int y0 = rect.top + t;
  const int y1 = rect.bottom - b;
  auto horizontal = [&](int dy, int h, int srcY, PieceKind kind) {
    if (stretch) {
      add({x0, dy, x1, dy + h}, {sx + l, srcY, sx + l + mw, srcY + h}, kind, true);
      return;
    }
    TileSpan(x0, x1, mw, cutWhenEmpty, [&](int at, int len) {
      add({at, dy, at + len, dy + h}, {sx + l, srcY, sx + l + len, srcY + h}, kind, false);
    });
  };
  auto vertical = [&](int dx, int w, int srcX) {
    if (stretch) {
      add({dx, y0, dx + w, y1}, {srcX, sy + t, srcX + w, sy + t + mh}, PieceKind::Side, true);
      return;
    }
    TileSpan(y0, y1, mh, cutWhenEmpty, [&](int at, int len) {
      add({dx, at, dx + w, at + len}, {srcX, sy + t, srcX + w, sy + t + len}, PieceKind::Side, false);
    });
  };
  horizontal(rect.top, t, sy, PieceKind::Side);
  horizontal(rect.bottom - b, b, sb - b, PieceKind::Side);
  vertical(rect.left, l, sx);
  vertical(rect.right - r, r, sr - r);

  if (fillCentre && (mask.StretchMode & 4) != 0) {
    if (stretch) {
      add({x0, y0, x1, y1}, {sx + l, sy + t, sx + l + mw, sy + t + mh}, PieceKind::Centre, true);
    } else {
      TileSpan(y0, y1, mh, cutWhenEmpty, [&](int at, int len) {
        TileSpan(x0, x1, mw, cutWhenEmpty, [&](int ax, int lx) {
          add({ax, at, ax + lx, at + len}, {sx + l, sy + t, sx + l + lx, sy + t + len}, PieceKind::Centre, false);
        });
      });
    }
  }
}

// Copies one piece row by row, leaving out key-coloured picture pixels and
// collecting their runs (in destination coordinates) into holes. paint holds
// the pixels to paint, key the pixels tested for the key colour; both share
// srcRect's geometry. A mask offset of 0 copies opaquely; otherwise pixels
// blend over the destination through the mask.
void CopyCollectingHoles(Dib& dst, int x, int y, const Dib& paint, const Dib& key, RECT srcRect, int maskOffset,
                         std::vector<RECT>& holes) {
  if (maskOffset > 0) {
    srcRect.bottom = std::min(srcRect.bottom, key.Height() - maskOffset);
  }
  if (!ClipCopy(dst, x, y, key, srcRect)) {
    return;
  }
  const int dstBpp = dst.BytesPerPixel();
  const int paintBpp = paint.BytesPerPixel();
  const int keyBpp = key.BytesPerPixel();
  for (int row = 0; row < RectHeight(srcRect); ++row) {
    const int dy = y + row;
    const int sy = srcRect.top + row;
    std::uint8_t* d = dst.ScanLine(dy) + x * dstBpp;
    const std::uint8_t* p = paint.ScanLine(sy) + srcRect.left * paintBpp;
    const std::uint8_t* k = key.ScanLine(sy) + srcRect.left * keyBpp;
    const std::uint8_t* m = maskOffset > 0 ? key.ScanLine(sy + maskOffset) + srcRect.left * keyBpp : nullptr;
    int runStart = -1;
    for (int i = 0; i < RectWidth(srcRect); ++i, d += dstBpp, p += paintBpp, k += keyBpp) {
      if (PixelAt(k) == SkinTransparentColor) {
        if (runStart < 0) {
          runStart = x + i;
        }
        continue;
      }
      if (runStart >= 0) {
        holes.push_back({runStart, dy, x + i, dy + 1});
        runStart = -1;
      }
      if (m == nullptr) {
        std::memcpy(d, p, 3);
        continue;
      }
      const std::uint8_t* mp = m + i * keyBpp;
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<std::uint8_t>(std::clamp(((d[c] - p[c]) * mp[c] + p[c] * 256) >> 8, 0, 255));
      }
    }
    if (runStart >= 0) {
      holes.push_back({runStart, dy, x + RectWidth(srcRect), dy + 1});
    }
  }
}

}  // namespace

void DrawNinePiece(const TsSkinTables& skin, Dib& dst, RECT rect, bool fillCentre, bool useParentCache, int state,
                   const TsMaskData& mask, const CacheRef& cache) {
  if ((state == 0 && (mask.StretchMode & 2) != 0) || RectWidth(rect) < 2 || RectHeight(rect) < 2 || dst.Empty()) {
    return;
  }
  const MaskFrame frame = MaskFrameFor(skin, mask, state);
  if (frame.Source == nullptr) {
    return;
  }
  const Dib& src = *frame.Source;
  const CacheRef parent = useParentCache ? cache : CacheRef{};
  ForEachPiece(mask, frame, rect, fillCentre, [&](const Piece& piece) {
    if (mask.MaskType >= 1) {
      CopyMaskRowRect(piece.Dst, piece.Src, dst, mask, piece.Kind == PieceKind::Corner, parent, src);
    } else if (piece.Kind == PieceKind::Corner) {
      const RECT inclusive{piece.Src.left, piece.Src.top, piece.Src.right - 1, piece.Src.bottom - 1};
      CopyKeyedRect(dst, src, piece.Dst.left, piece.Dst.top, useParentCache, cache,
                    static_cast<TColor>(SkinTransparentColor), inclusive);
    } else if (piece.Stretch) {
      StretchRect(dst, piece.Dst, src, piece.Src, true);
    } else {
      CopyOpaqueRect(dst, piece.Dst.left, piece.Dst.top, src, piece.Src);
    }
  });
}

void DrawNinePieceWithRegion(const TsSkinTables& skin, Dib& dst, RECT rect, bool fillCentre, int state,
                             const TsMaskData& mask, Region& region) {
  if (rect.left < 0 || rect.top < 0 || rect.right > dst.Width() || rect.bottom > dst.Height() || dst.Width() < 2 ||
      dst.Height() < 2) {
    return;
  }
  if ((state == 0 && (mask.StretchMode & 2) != 0) || RectWidth(rect) < 2 || RectHeight(rect) < 2) {
    return;
  }
  const MaskFrame frame = MaskFrameFor(skin, mask, state);
  if (frame.Source == nullptr) {
    return;
  }
  const Dib& src = *frame.Source;
  const bool masked = mask.MaskType >= 1;
  std::vector<RECT> holes;
  ForEachPiece(mask, frame, rect, fillCentre, [&](const Piece& piece) {
    if (!piece.Stretch) {
      CopyCollectingHoles(dst, piece.Dst.left, piece.Dst.top, src, src, piece.Src, masked ? frame.MaskOffset : 0,
                          holes);
      return;
    }
    // Stretched pieces are painted from the halftone stretch but keep their
    // holes where the nearest source pixel is key-coloured, so averaging
    // never turns a hole into a faint magenta pixel.
    const int w = RectWidth(piece.Dst);
    const int h = RectHeight(piece.Dst);
    Dib smooth(w, h);
    Dib nearest(w, h);
    StretchRect(smooth, {0, 0, w, h}, src, piece.Src, true);
    StretchRect(nearest, {0, 0, w, h}, src, piece.Src, false);
    CopyCollectingHoles(dst, piece.Dst.left, piece.Dst.top, smooth, nearest, {0, 0, w, h}, 0, holes);
  });
  if (!holes.empty()) {
    region = Region::Combine(region, Region::FromRects(holes), RGN_DIFF);
  }
}

void RestoreNinePieceCorners(const TsSkinTables& skin, Dib& dst, RECT rect, const TsMaskData& mask,
                             const CacheRef& cache) {
  if (!cache.Ready || cache.Bmp == nullptr || cache.Bmp == &dst || (mask.StretchMode & 2) != 0 || RectWidth(rect) < 2 ||
      RectHeight(rect) < 2 || dst.Empty()) {
    return;
  }
  const MaskFrame frame = MaskFrameFor(skin, mask, 0);
  if (frame.Source == nullptr) {
    return;
  }
  const Dib& src = *frame.Source;
  const Dib& parent = *cache.Bmp;
  ForEachPiece(mask, frame, rect, false, [&](const Piece& piece) {
    if (piece.Kind != PieceKind::Corner) {
      return;
    }
    for (int dy = piece.Dst.top; dy < piece.Dst.bottom; ++dy) {
      const int sy = piece.Src.top + dy - piece.Dst.top;
      const int py = cache.Y + dy;
      if (dy < 0 || dy >= dst.Height() || sy < 0 || sy >= src.Height() || py < 0 || py >= parent.Height()) {
        continue;
      }
      for (int dx = piece.Dst.left; dx < piece.Dst.right; ++dx) {
        const int sx = piece.Src.left + dx - piece.Dst.left;
        const int px = cache.X + dx;
        if (dx < 0 || dx >= dst.Width() || sx < 0 || sx >= src.Width() || px < 0 || px >= parent.Width()) {
          continue;
        }
        if (src.PixelColor(sx, sy) == SkinTransparentColor) {
          dst.SetPixelColor(dx, dy, parent.PixelColor(px, py));
        }
      }
    }
  });
}
