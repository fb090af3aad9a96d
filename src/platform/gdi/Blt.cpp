// Block copies: BitBlt, StretchBlt, TransparentBlt and PatBlt.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Raster.h"

namespace {

using raster::PixelAt;

std::uint8_t RopTable(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
bool UsesSource(std::uint8_t t) { return ((t >> 2) & 0x33) != (t & 0x33); }
bool UsesPattern(std::uint8_t t) { return ((t >> 4) & 0x0F) != (t & 0x0F); }

// Combines n source pixels (any depth, 3 colour bytes used) into destination
// pixels under a ternary raster operation with a solid pattern.
void CombineRow(std::uint8_t* dst, int dstBpp, const std::uint8_t* src, int srcBpp, int n, std::uint8_t table,
                const std::uint8_t pattern[3]) {
  if (table == 0xCC) {  // SRCCOPY
    if (dstBpp == srcBpp) {
      std::memcpy(dst, src, static_cast<std::size_t>(n) * dstBpp);
      return;
    }
    for (int i = 0; i < n; ++i, dst += dstBpp, src += srcBpp) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
    return;
  }
  for (int i = 0; i < n; ++i, dst += dstBpp, src += srcBpp) {
    for (int c = 0; c < 3; ++c) {
      const std::uint8_t s = src[c];
      const std::uint8_t d = dst[c];
      switch (table) {
        case 0x88:  // SRCAND
          dst[c] = s & d;
          break;
        case 0xEE:  // SRCPAINT
          dst[c] = s | d;
          break;
        case 0x66:  // SRCINVERT
          dst[c] = s ^ d;
          break;
        case 0x33:  // NOTSRCCOPY
          dst[c] = static_cast<std::uint8_t>(~s);
          break;
        default:
          dst[c] = raster::Rop3Byte(table, pattern[c], s, d);
      }
    }
  }
}

struct Blit {
  DeviceContext* dc = nullptr;
  Dib* surface = nullptr;
  std::uint8_t pattern[3] = {0, 0, 0};
  bool hasPattern = false;
};

std::optional<Blit> PrepareDestination(HDC dc) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return std::nullopt;
  }
  Blit b;
  b.dc = d;
  b.surface = d->Target().Surface();
  if (const auto color = d->BrushColor()) {
    b.pattern[0] = GetBValue(*color);
    b.pattern[1] = GetGValue(*color);
    b.pattern[2] = GetRValue(*color);
    b.hasPattern = true;
  }
  return b;
}

RECT OrderedRect(int x, int y, int width, int height) {
  const int x1 = raster::Add(x, 0);
  const int y1 = raster::Add(y, 0);
  const int x2 = raster::Add(x, width);
  const int y2 = raster::Add(y, height);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Pattern-only operations over a surface rectangle.
void PatternRect(Blit& b, const RECT& rect, std::uint8_t table) {
  if (UsesPattern(table) && !b.hasPattern) {
    return;  // a null brush paints nothing
  }
  Dib& dib = *b.surface;
  const int bpp = dib.BytesPerPixel();
  const COLORREF patternColor = RGB(b.pattern[2], b.pattern[1], b.pattern[0]);
  raster::ClippedRect(b.dc->EffectiveClip(), rect, [&](int y, int x0, int x1) {
    switch (table) {
      case 0xF0:  // PATCOPY
        raster::FillSpan(dib, y, x0, x1, patternColor);
        return;
      case 0x00:  // BLACKNESS
        raster::FillSpan(dib, y, x0, x1, 0);
        return;
      case 0xFF:  // WHITENESS
        raster::FillSpan(dib, y, x0, x1, 0xFFFFFF);
        return;
      default:
        break;
    }
    std::uint8_t* p = PixelAt(dib, x0, y);
    for (int x = x0; x < x1; ++x, p += bpp) {
      for (int c = 0; c < 3; ++c) {
        p[c] = raster::Rop3Byte(table, b.pattern[c], 0, p[c]);
      }
    }
  });
}

// Precomputed source contributions along one axis of a stretch: for each
// destination position, the source pixels it covers and the overlap of each,
// in units where a source pixel is dstSize long and a destination pixel
// srcSize long (so the weights of a position add up to srcSize).
struct Axis {
  std::vector<std::uint32_t> offset;  // into index/weight, one past the end per position
  std::vector<int> index;
  std::vector<std::uint32_t> weight;
  int minIndex = 0;
  int maxIndex = 0;
};

Axis AreaAxis(int first, int count, int dstSize, int srcStart, int srcSize, bool mirror, int srcLimit) {
  Axis a;
  a.offset.reserve(static_cast<std::size_t>(count) + 1);
  const std::size_t perPosition = static_cast<std::size_t>(srcSize / dstSize) + 2;
  a.index.reserve(static_cast<std::size_t>(count) * perPosition);
  a.weight.reserve(static_cast<std::size_t>(count) * perPosition);
  a.offset.push_back(0);
  a.minIndex = srcLimit;
  a.maxIndex = 0;
  for (int n = 0; n < count; ++n) {
    const int i = first + n;
    const std::int64_t ii = mirror ? dstSize - 1 - i : i;
    const std::int64_t lo = ii * srcSize;
    const std::int64_t hi = lo + srcSize;
    for (std::int64_t k = lo / dstSize; k * dstSize < hi; ++k) {
      const std::int64_t w = std::min(hi, (k + 1) * dstSize) - std::max(lo, k * dstSize);
      const int s = static_cast<int>(std::clamp<std::int64_t>(srcStart + k, 0, srcLimit - 1));
      a.index.push_back(s);
      a.weight.push_back(static_cast<std::uint32_t>(w));
      a.minIndex = std::min(a.minIndex, s);
      a.maxIndex = std::max(a.maxIndex, s);
    }
    a.offset.push_back(static_cast<std::uint32_t>(a.index.size()));
  }
  return a;
}

// The source pixel under each destination pixel's centre.
std::vector<int> NearestAxis(int first, int count, int dstSize, int srcStart, int srcSize, bool mirror, int srcLimit) {
  std::vector<int> map(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    const std::int64_t i = mirror ? dstSize - 1 - (first + n) : first + n;
    const std::int64_t k = (2 * i + 1) * srcSize / (2 * static_cast<std::int64_t>(dstSize));
    map[static_cast<std::size_t>(n)] = static_cast<int>(std::clamp<std::int64_t>(srcStart + k, 0, srcLimit - 1));
  }
  return map;
}

// Exact round(n / d) for the sums of a stretch, by a reciprocal: adding a
// quarter step before truncating lands on the right side of every exact
// half without ever crossing the next integer.
struct Divider {
  explicit Divider(std::uint64_t d) : d_(d), inv_(1.0 / (2.0 * static_cast<double>(d))), eps_(inv_ / 2.0) {}
  std::uint8_t operator()(std::uint64_t n) const {
    const double v = static_cast<double>(2 * n + d_) * inv_ + eps_;
    return static_cast<std::uint8_t>(std::min(v, 255.0));
  }
  std::uint64_t d_;
  double inv_;
  double eps_;
};

// Exact floor(n / d) by one multiplication and shift (the round-up method:
// m = ceil(2^(32 + l) / d) with 2^l >= d, exact for n < 2^32). m stays
// below 2^33, so n * m fits 64 bits for the n < 2^31 that stretching makes.
struct Reciprocal {
  explicit Reciprocal(std::uint32_t d) {
    while ((std::uint64_t{1} << shift_) < d) {
      ++shift_;
    }
    shift_ += 32;
    m_ = ((std::uint64_t{1} << shift_) + d - 1) / d;
  }
  std::uint32_t operator()(std::uint64_t n) const { return static_cast<std::uint32_t>((n * m_) >> shift_); }
  std::uint64_t m_ = 0;
  unsigned shift_ = 0;
};

// Enlarging along x, a destination row is runs of pixels lying inside one
// source pixel, each run one source colour repeated, separated by single
// pixels that straddle two source pixels (weights w and total - w).
struct TapRun {
  std::uint32_t src0;   // byte offset of the (first) source pixel in its row
  std::uint32_t src1;   // byte offset of the second source pixel of a blend
  std::uint32_t count;  // pixels in the run; 1 for a blend
  std::uint32_t w0;     // weight of src0; total for a run
};

std::vector<TapRun> TwoTapRuns(const Axis& ax, int cols, int bytesPerPixel, std::uint32_t total) {
  std::vector<TapRun> runs;
  for (int n = 0; n < cols; ++n) {
    const std::uint32_t c0 = ax.offset[static_cast<std::size_t>(n)];
    const std::uint32_t c1 = ax.offset[static_cast<std::size_t>(n) + 1];
    const std::uint32_t src0 = static_cast<std::uint32_t>(ax.index[c0] * bytesPerPixel);
    const std::uint32_t src1 = static_cast<std::uint32_t>(ax.index[c1 - 1] * bytesPerPixel);
    const std::uint32_t w0 = c1 - c0 == 1 ? total : ax.weight[c0];
    if (w0 == total && !runs.empty() && runs.back().w0 == total && runs.back().src0 == src0) {
      ++runs.back().count;
    } else {
      runs.push_back({src0, src1, 1, w0});
    }
  }
  return runs;
}

// Writes a row from its runs. out needs one spare byte past the row: whole
// pixels are stored four bytes at a time.
void TwoTapRow(std::uint8_t* __restrict out, const std::uint8_t* __restrict line, const TapRun* runs,
               std::size_t runCount, std::uint32_t total, Reciprocal divide) {
  const std::uint64_t m = divide.m_;
  const unsigned shift = divide.shift_;
  for (std::size_t i = 0; i < runCount; ++i) {
    const TapRun run = runs[i];
    const std::uint8_t* p0 = line + run.src0;
    if (run.w0 == total) {
      const std::uint32_t pixel = p0[0] | (std::uint32_t{p0[1]} << 8) | (std::uint32_t{p0[2]} << 16);
      for (std::uint32_t k = 0; k < run.count; ++k, out += 3) {
        std::memcpy(out, &pixel, 4);
      }
      continue;
    }
    const std::uint8_t* p1 = line + run.src1;
    const std::uint32_t w0 = run.w0;
    const std::uint32_t w1 = total - w0;
    const std::uint64_t sb = 2 * (w0 * p0[0] + w1 * p1[0]) + total;
    const std::uint64_t sg = 2 * (w0 * p0[1] + w1 * p1[1]) + total;
    const std::uint64_t sr = 2 * (w0 * p0[2] + w1 * p1[2]) + total;
    out[0] = static_cast<std::uint8_t>((sb * m) >> shift);
    out[1] = static_cast<std::uint8_t>((sg * m) >> shift);
    out[2] = static_cast<std::uint8_t>((sr * m) >> shift);
    out += 3;
  }
}

// Writes one finished destination row (3 bytes a pixel, columns from
// rowLeft) through the clip.
template <class Write>
void EmitRow(const Region& clip, int y, int rowLeft, int rowRight, Write&& write) {
  raster::ClippedSpan(clip, y, rowLeft, rowRight, [&](int, int x0, int x1) { write(x0, x1); });
}

enum class StretchOp { Rop, Transparent };

bool StretchCore(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                 int heightSource, DWORD rop, StretchOp op, COLORREF transparent) {
  auto b = PrepareDestination(dc);
  DeviceContext* s = FindDc(source);
  if (!b || s == nullptr) {
    return false;
  }
  // Extents beyond the largest bitmap are refused: they would only stretch
  // edge pixels, and keeping them bounded keeps every weighted sum in range.
  constexpr std::int64_t MaxExtent = 1 << 15;
  for (const std::int64_t extent :
       {std::int64_t{width}, std::int64_t{height}, std::int64_t{widthSource}, std::int64_t{heightSource}}) {
    if (extent > MaxExtent || extent < -MaxExtent) {
      return false;
    }
  }
  if (width == 0 || height == 0 || widthSource == 0 || heightSource == 0) {
    return true;
  }
  Dib* srcDib = s->Target().Surface();
  if (b->surface == nullptr || srcDib == nullptr || srcDib->Empty()) {
    return true;
  }
  const std::uint8_t table = RopTable(rop);
  const bool mirrorX = (width < 0) != (widthSource < 0);
  const bool mirrorY = (height < 0) != (heightSource < 0);
  const POINT o = b->dc->Offset();
  RECT dst = OrderedRect(x, y, width, height);
  dst = raster::Moved(dst, o);
  const POINT so = s->Offset();
  const RECT src0 = OrderedRect(xSource, ySource, widthSource, heightSource);
  const RECT src = raster::Moved(src0, so);
  const int dw = RectWidth(dst);
  const int dh = RectHeight(dst);
  const int sw = RectWidth(src);
  const int sh = RectHeight(src);
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
    return true;  // squeezed to nothing at the coordinate limit
  }

  const Region& clip = b->dc->EffectiveClip();
  const RECT cb = clip.Bounds();
  const RECT work{std::max(dst.left, cb.left), std::max(dst.top, cb.top), std::min(dst.right, cb.right),
                  std::min(dst.bottom, cb.bottom)};
  if (IsRectEmpty(work)) {
    return true;
  }
  // Reading from the surface being written: stretch from a copy.
  Dib copy;
  const Dib* from = srcDib;
  if (srcDib == b->surface) {
    copy = *srcDib;
    from = &copy;
  }
  const int srcBpp = from->BytesPerPixel();
  const int dstBpp = b->surface->BytesPerPixel();
  const int cols = RectWidth(work);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(cols) * 3 + 1);  // a spare byte for 4-byte stores
  const bool halftone = b->dc->State().stretchMode == HALFTONE && op == StretchOp::Rop;

  auto emit = [&](int yy) {
    EmitRow(clip, yy, work.left, work.right, [&](int x0, int x1) {
      const std::uint8_t* in = row.data() + static_cast<std::size_t>(x0 - work.left) * 3;
      std::uint8_t* out = PixelAt(*b->surface, x0, yy);
      if (op == StretchOp::Transparent) {
        for (int xx = x0; xx < x1; ++xx, in += 3, out += dstBpp) {
          if (RGB(in[2], in[1], in[0]) != transparent) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
          }
        }
      } else {
        CombineRow(out, dstBpp, in, 3, x1 - x0, table, b->pattern);
      }
    });
  };

  if (!halftone) {
    const std::vector<int> mx = NearestAxis(work.left - dst.left, cols, dw, src.left, sw, mirrorX, from->Width());
    const std::vector<int> my =
        NearestAxis(work.top - dst.top, RectHeight(work), dh, src.top, sh, mirrorY, from->Height());
    for (int yy = work.top; yy < work.bottom; ++yy) {
      const std::uint8_t* line = from->ScanLine(my[static_cast<std::size_t>(yy - work.top)]);
      std::uint8_t* out = row.data();
      for (int n = 0; n < cols; ++n, out += 3) {
        const std::uint8_t* p = line + mx[static_cast<std::size_t>(n)] * srcBpp;
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
      }
      emit(yy);
    }
    return true;
  }

  const Axis ax = AreaAxis(work.left - dst.left, cols, dw, src.left, sw, mirrorX, from->Width());
  const Axis ay = AreaAxis(work.top - dst.top, RectHeight(work), dh, src.top, sh, mirrorY, from->Height());
  const int span = ax.maxIndex - ax.minIndex + 1;
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(span) * 3);
  // Enlarging horizontally, every destination pixel meets one or two source pixels.
  const bool twoTaps = sw <= dw;
  const std::vector<TapRun> runs =
      twoTaps ? TwoTapRuns(ax, cols, srcBpp, static_cast<std::uint32_t>(sw)) : std::vector<TapRun>{};
  const Reciprocal half(2 * static_cast<std::uint32_t>(sw));
  const Divider byWidth(static_cast<std::uint64_t>(sw));
  const Divider byArea(static_cast<std::uint64_t>(sw) * static_cast<std::uint64_t>(sh));
  for (int yy = work.top; yy < work.bottom; ++yy) {
    const std::size_t r = static_cast<std::size_t>(yy - work.top);
    const std::uint32_t r0 = ay.offset[r];
    const std::uint32_t r1 = ay.offset[r + 1];
    std::uint8_t* out = row.data();
    if (r1 - r0 == 1 && twoTaps) {
      // Enlarging along x: at most two source pixels per destination pixel,
      // weights w and sw - w, rounded exactly.
      TwoTapRow(row.data(), from->ScanLine(ay.index[r0]), runs.data(), runs.size(), static_cast<std::uint32_t>(sw),
                half);
    } else if (r1 - r0 == 1) {
      // One source row: weigh along x only.
      const std::uint8_t* line = from->ScanLine(ay.index[r0]);
      for (int n = 0; n < cols; ++n, out += 3) {
        const std::uint32_t c0 = ax.offset[static_cast<std::size_t>(n)];
        const std::uint32_t c1 = ax.offset[static_cast<std::size_t>(n) + 1];
        if (c1 - c0 == 1) {
          const std::uint8_t* p = line + ax.index[c0] * srcBpp;
          out[0] = p[0];
          out[1] = p[1];
          out[2] = p[2];
          continue;
        }
        std::uint64_t acc[3] = {0, 0, 0};
        for (std::uint32_t k = c0; k < c1; ++k) {
          const std::uint8_t* p = line + ax.index[k] * srcBpp;
          const std::uint64_t w = ax.weight[k];
          acc[0] += w * p[0];
          acc[1] += w * p[1];
          acc[2] += w * p[2];
        }
        out[0] = byWidth(acc[0]);
        out[1] = byWidth(acc[1]);
        out[2] = byWidth(acc[2]);
      }
    } else {
      std::fill(sums.begin(), sums.end(), 0u);
      for (std::uint32_t m = r0; m < r1; ++m) {
        const std::uint8_t* p = from->ScanLine(ay.index[m]) + ax.minIndex * srcBpp;
        const std::uint32_t w = ay.weight[m];
        std::uint32_t* sum = sums.data();
        for (int k = 0; k < span; ++k, p += srcBpp, sum += 3) {
          sum[0] += w * p[0];
          sum[1] += w * p[1];
          sum[2] += w * p[2];
        }
      }
      for (int n = 0; n < cols; ++n, out += 3) {
        const std::uint32_t c0 = ax.offset[static_cast<std::size_t>(n)];
        const std::uint32_t c1 = ax.offset[static_cast<std::size_t>(n) + 1];
        std::uint64_t acc[3] = {0, 0, 0};
        for (std::uint32_t k = c0; k < c1; ++k) {
          const std::uint32_t* sum = sums.data() + static_cast<std::size_t>(ax.index[k] - ax.minIndex) * 3;
          const std::uint64_t w = ax.weight[k];
          acc[0] += w * sum[0];
          acc[1] += w * sum[1];
          acc[2] += w * sum[2];
        }
        out[0] = byArea(acc[0]);
        out[1] = byArea(acc[1]);
        out[2] = byArea(acc[2]);
      }
    }
    emit(yy);
  }
  return true;
}

}  // namespace

bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  auto b = PrepareDestination(dc);
  if (!b) {
    return false;
  }
  const std::uint8_t table = RopTable(rop);
  if (!UsesSource(table)) {
    if (b->surface != nullptr) {
      const POINT o = b->dc->Offset();
      PatternRect(*b, raster::Moved(OrderedRect(x, y, width, height), o), table);
    }
    return true;
  }
  DeviceContext* s = FindDc(source);
  if (s == nullptr) {
    return false;
  }
  Dib* srcDib = s->Target().Surface();
  if (b->surface == nullptr || srcDib == nullptr || width <= 0 || height <= 0) {
    return true;
  }
  const POINT o = b->dc->Offset();
  const POINT so = s->Offset();
  // Source surface position = destination surface position + delta.
  const int dx = raster::Add(raster::Add(xSource, so.x), -static_cast<std::int64_t>(raster::Add(x, o.x)));
  const int dy = raster::Add(raster::Add(ySource, so.y), -static_cast<std::int64_t>(raster::Add(y, o.y)));
  RECT dst = raster::Moved(RECT{x, y, raster::Add(x, width), raster::Add(y, height)}, o);
  dst.left = std::max(dst.left, -dx);
  dst.top = std::max(dst.top, -dy);
  dst.right = std::min(dst.right, srcDib->Width() - dx);
  dst.bottom = std::min(dst.bottom, srcDib->Height() - dy);
  if (IsRectEmpty(dst)) {
    return true;
  }
  Dib copy;
  const Dib* from = srcDib;
  if (srcDib == b->surface) {
    // Overlapping copies within one surface read the pixels as they were.
    copy.Reset(RectWidth(dst), RectHeight(dst), srcDib->BitsPerPixel(), RowOrder::TopDown);
    const std::size_t bytes = static_cast<std::size_t>(RectWidth(dst)) * srcDib->BytesPerPixel();
    for (int yy = 0; yy < RectHeight(dst); ++yy) {
      std::memcpy(copy.ScanLine(yy), PixelAt(*srcDib, dst.left + dx, dst.top + dy + yy), bytes);
    }
    from = &copy;
  }
  const int offX = from == &copy ? -dst.left : dx;
  const int offY = from == &copy ? -dst.top : dy;
  const int dstBpp = b->surface->BytesPerPixel();
  const int srcBpp = from->BytesPerPixel();
  raster::ClippedRect(b->dc->EffectiveClip(), dst, [&](int yy, int x0, int x1) {
    CombineRow(PixelAt(*b->surface, x0, yy), dstBpp, from->ScanLine(yy + offY) + (x0 + offX) * srcBpp, srcBpp, x1 - x0,
               table, b->pattern);
  });
  return true;
}

bool StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop) {
  if (width == widthSource && height == heightSource && width > 0 && height > 0) {
    return BitBlt(dc, x, y, width, height, source, xSource, ySource, rop);
  }
  if (!UsesSource(RopTable(rop))) {
    return BitBlt(dc, x, y, width, height, source, xSource, ySource, rop);
  }
  return StretchCore(dc, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop, StretchOp::Rop,
                     0);
}

bool TransparentBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                    int heightSource, UINT transparent) {
  if (width <= 0 || height <= 0 || widthSource <= 0 || heightSource <= 0) {
    return false;
  }
  return StretchCore(dc, x, y, width, height, source, xSource, ySource, widthSource, heightSource, SRCCOPY,
                     StretchOp::Transparent, transparent & 0xFFFFFF);
}

bool PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  const std::uint8_t table = RopTable(rop);
  if (UsesSource(table)) {
    return false;
  }
  return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
}
