/*
 * Draws glyph coverage masks and solid rectangles onto Dib surfaces, limited to a list of clip
 * rectangles. ForEachClippedSpan merges the clip rectangles into disjoint spans per row, so each
 * pixel is written at most once. ByteCoverage widens a mask's one-byte alpha into the surface's 3-
 * or 4-byte pixel layout and keeps the result in the mask, so blending runs byte by byte along
 * surface rows. BlendBytes picks the AVX2, SSE2 or scalar loop from ActiveSimdLevel.
 * RotateTextMask turns a mask about its origin by quarter turns.
 */
#include "platform/text/TextMask.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/SimdLevel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Guards the SSE2 and AVX2 code, which is compiled only for x86 targets.
#define VX_TEXT_X86 1
#endif

namespace {

// The result can be inverted when the rectangles are disjoint; callers check IsRectEmpty.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Calls span(y, x0, x1) for every row of `area` with the merged horizontal
// spans of the clip rectangles on that row, so overlapping rectangles never
// visit a pixel twice.
template <typename SpanFn>
void ForEachClippedSpan(const RECT& area, const std::vector<RECT>& clip, SpanFn span) {
  // An empty clip list leaves no parts, so nothing is drawn at all.
  std::vector<RECT> parts = IntersectClip(clip, area);
  if (parts.empty()) {
    return;
  }
  int top = parts.front().top;
  int bottom = parts.front().bottom;
  for (const RECT& r : parts) {
    top = std::min(top, r.top);
    bottom = std::max(bottom, r.bottom);
  }
  std::vector<std::pair<int, int>> spans;
  for (int y = top; y < bottom; ++y) {
    spans.clear();
    for (const RECT& r : parts) {
      if (y >= r.top && y < r.bottom) {
        spans.emplace_back(r.left, r.right);
      }
    }
    if (spans.empty()) {
      continue;
    }
    // Sorted by left edge, then merged: spans [0,10), [5,20) and [30,40) give calls for (0,20) and
    // (30,40); touching spans such as [0,10) and [10,15) merge too.
    std::sort(spans.begin(), spans.end());
    int start = spans.front().first;
    int end = spans.front().second;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= end) {
        end = std::max(end, spans[i].second);
      } else {
        span(y, start, end);
        start = spans[i].first;
        end = spans[i].second;
      }
    }
    span(y, start, end);
  }
}

// Rounded (dst * (255 - a) + src * a) / 255, exact for every input.
inline std::uint8_t BlendByte(std::uint8_t dst, std::uint8_t alpha, std::uint8_t src) {
  // The sum is at most 255 * 255 + 128 = 65153, so it fits 16 bits; the shift-add divides by 255.
  // Example: dst 0, alpha 128, src 255 gives 32768, then (32768 + 128) >> 8 = 128.
  const auto v = static_cast<std::uint16_t>(dst * (255 - alpha) + src * alpha + 128);
  return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

void BlendBytesScalar(std::uint8_t* dst, const std::uint8_t* alpha, const std::uint8_t* src, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j) {
    dst[j] = BlendByte(dst[j], alpha[j], src[j]);
  }
}

// The vector versions skip blocks without any coverage whole: glyph masks
// are mostly empty.
#ifdef VX_TEXT_X86
__attribute__((target("sse2"))) inline __m128i BlendHalf(__m128i d, __m128i a, __m128i c) {
  // The same formula as BlendByte, in eight 16-bit lanes.
  const __m128i full = _mm_set1_epi16(255);
  __m128i v = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), _mm_mullo_epi16(c, a));
  v = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

__attribute__((target("sse2"))) void BlendBytesSse2(std::uint8_t* dst, const std::uint8_t* alpha,
                                                    const std::uint8_t* src, std::size_t count) {
  std::size_t j = 0;
  const __m128i zero = _mm_setzero_si128();
  for (; j + 16 <= count; j += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + j));
    // All-zero coverage would leave dst unchanged anyway, since alpha 0 returns dst exactly.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, zero)) == 0xFFFF) {
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + j));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + j));
    // Bytes are widened to 16 bits so the products cannot overflow.
    const __m128i lo = BlendHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i hi = BlendHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(c, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(lo, hi));
  }
  // The remaining fewer than 16 bytes go through the scalar loop.
  BlendBytesScalar(dst + j, alpha + j, src + j, count - j);
}

__attribute__((target("avx2"))) inline __m256i BlendHalf256(__m256i d, __m256i a, __m256i c) {
  const __m256i full = _mm256_set1_epi16(255);
  __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), _mm256_mullo_epi16(c, a));
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// Unpacking and packing both work within 128-bit lanes, so bytes come back
// in their order.
__attribute__((target("avx2"))) void BlendBytesAvx2(std::uint8_t* dst, const std::uint8_t* alpha,
                                                    const std::uint8_t* src, std::size_t count) {
  std::size_t j = 0;
  const __m256i zero = _mm256_setzero_si256();
  for (; j + 32 <= count; j += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(alpha + j));
    // movemask gives -1 only when all 32 coverage bytes are zero.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, zero)) == -1) {
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + j));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + j));
    const __m256i lo =
        BlendHalf256(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(c, zero));
    const __m256i hi =
        BlendHalf256(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(c, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + j), _mm256_packus_epi16(lo, hi));
  }
  // The remaining fewer than 32 bytes go through the SSE2 loop, which ends with the scalar one.
  BlendBytesSse2(dst + j, alpha + j, src + j, count - j);
}
#endif

void BlendBytes(std::uint8_t* dst, const std::uint8_t* alpha, const std::uint8_t* src, std::size_t count) {
  switch (ActiveSimdLevel()) {
#ifdef VX_TEXT_X86
    case SimdLevel::Avx2:
      BlendBytesAvx2(dst, alpha, src, count);
      return;
    case SimdLevel::Sse2:
      BlendBytesSse2(dst, alpha, src, count);
      return;
#endif
    default:
      BlendBytesScalar(dst, alpha, src, count);
  }
}

}  // namespace

// Any bytesPerPixel other than 4 is treated as 3. The cache is rebuilt only when its size does not
// match Alpha. For 4 bytes the fourth byte stays 0, so blending leaves that byte of the surface
// unchanged.
const std::vector<std::uint8_t>& TextMask::ByteCoverage(int bytesPerPixel) const {
  std::vector<std::uint8_t>& coverage = bytesPerPixel == 4 ? coverage4_ : coverage3_;
  const std::size_t bpp = bytesPerPixel == 4 ? 4 : 3;
  if (coverage.size() != Alpha.size() * bpp) {
    coverage.assign(Alpha.size() * bpp, 0);
    for (std::size_t i = 0; i < Alpha.size(); ++i) {
      coverage[i * bpp] = coverage[i * bpp + 1] = coverage[i * bpp + 2] = Alpha[i];
    }
  }
  return coverage;
}

// Empty pieces are dropped and the order of the rest is kept.
std::vector<RECT> IntersectClip(const std::vector<RECT>& clip, const RECT& bounds) {
  std::vector<RECT> result;
  result.reserve(clip.size());
  for (const RECT& r : clip) {
    const RECT part = Intersect(r, bounds);
    if (!IsRectEmpty(part)) {
      result.push_back(part);
    }
  }
  return result;
}

TextMask RotateTextMask(const TextMask& mask, int quarterTurns) {
  // Normalizes any count to 0..3; -1 becomes 3.
  const int q = ((quarterTurns % 4) + 4) % 4;
  if (q == 0 || mask.Empty()) {
    return mask;
  }
  TextMask out;
  const int l = mask.Left;
  const int t = mask.Top;
  const int w = mask.Width;
  const int h = mask.Height;
  if (q == 2) {
    // Example for a half turn: Left 2, Top -10, 5 x 12 gives Left -7, Top -2.
    out.Left = -(l + w);
    out.Top = -(t + h);
    out.Width = w;
    out.Height = h;
  } else {
    out.Width = h;
    out.Height = w;
    out.Left = q == 1 ? t : -(t + h);
    out.Top = q == 1 ? -(l + w) : l;
  }
  out.Alpha.resize(static_cast<std::size_t>(out.Width) * out.Height);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      const int xs = out.Left + x;
      const int ys = out.Top + y;
      int u = 0;
      int v = 0;
      // Each output pixel is mapped back to its source pixel; the -1 accounts for a pixel covering
      // [u, u+1), which rotates to [-u-1, -u).
      if (q == 1) {
        u = -ys - 1;
        v = xs;
      } else if (q == 2) {
        u = -xs - 1;
        v = -ys - 1;
      } else {
        u = ys;
        v = -xs - 1;
      }
      out.Alpha[static_cast<std::size_t>(y) * out.Width + x] = mask.At(u - l, v - t);
    }
  }
  return out;
}

// The mask is drawn with its origin at (dx, dy), cut to the surface and then to the clip spans.
void BlendTextMask(Dib& surface, const TextMask& mask, int dx, int dy, COLORREF color, const std::vector<RECT>& clip) {
  if (mask.Empty() || surface.Empty()) {
    return;
  }
  const int left = mask.Left + dx;
  const int top = mask.Top + dy;
  const RECT area =
      Intersect(RECT{left, top, left + mask.Width, top + mask.Height}, RECT{0, 0, surface.Width(), surface.Height()});
  if (IsRectEmpty(area)) {
    return;
  }
  const int bpp = surface.BytesPerPixel();
  const std::uint8_t* coverage = mask.ByteCoverage(bpp).data();
  const std::size_t spanBytes = static_cast<std::size_t>(RectWidth(area)) * bpp;
  // One row of colour bytes in B, G, R order per pixel serves every span, since the colour is
  // constant and spans start at offset 0.
  std::vector<std::uint8_t> colorBytes(spanBytes);
  for (std::size_t i = 0; i < spanBytes; i += bpp) {
    colorBytes[i] = GetBValue(color);
    colorBytes[i + 1] = GetGValue(color);
    colorBytes[i + 2] = GetRValue(color);
  }
  ForEachClippedSpan(area, clip, [&](int y, int x0, int x1) {
    const std::uint8_t* a =
        coverage + (static_cast<std::size_t>(y - top) * mask.Width + static_cast<std::size_t>(x0 - left)) * bpp;
    const std::uint8_t* c = colorBytes.data();
    std::uint8_t* p = surface.ScanLine(y) + static_cast<std::ptrdiff_t>(x0) * bpp;
    // The blend runs per byte, so count is pixels times bytes per pixel.
    BlendBytes(p, a, c, static_cast<std::size_t>(x1 - x0) * bpp);
  });
}

// Writes the colour without blending; the fourth byte of 4-byte pixels is left as it was.
void FillClipped(Dib& surface, const RECT& rect, COLORREF color, const std::vector<RECT>& clip) {
  if (surface.Empty()) {
    return;
  }
  const RECT area = Intersect(rect, RECT{0, 0, surface.Width(), surface.Height()});
  if (IsRectEmpty(area)) {
    return;
  }
  const int bpp = surface.BytesPerPixel();
  ForEachClippedSpan(area, clip, [&](int y, int x0, int x1) {
    std::uint8_t* row = surface.ScanLine(y);
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bpp;
      p[0] = GetBValue(color);
      p[1] = GetGValue(color);
      p[2] = GetRValue(color);
    }
  });
}
