#include "platform/gdi/TriangleGradient.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/Dib.h"
#include "platform/SimdLevel.h"

namespace {

// Coordinates are doubled so that pixel centres (x + 0.5) are integers and
// every inside test is exact integer arithmetic.
struct Point2 {
  std::int64_t x;
  std::int64_t y;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

struct Edge {
  Point2 from;
  Point2 delta;
  bool inclusive;  // centres exactly on the edge are inside

  // E(X) = K - delta.y * X on the row with doubled centre Y.
  std::int64_t K(std::int64_t Y) const { return delta.x * (Y - from.y) + delta.y * from.x; }
};

Edge MakeEdge(Point2 a, Point2 b) {
  const Point2 d{b.x - a.x, b.y - a.y};
  // With the triangle wound so that its inside has positive edge functions,
  // top edges run rightwards and left edges upwards.
  return {a, d, (d.y == 0 && d.x > 0) || d.y < 0};
}

// Narrows [first, last] (pixel columns) to the part inside one edge on the
// row with doubled centre Y.
void ClipSpanToEdge(const Edge& e, std::int64_t Y, std::int64_t& first, std::int64_t& last) {
  const std::int64_t k = e.K(Y);
  if (e.delta.y == 0) {
    if (!(k > 0 || (k == 0 && e.inclusive))) {
      last = first - 1;
    }
    return;
  }
  if (e.delta.y < 0) {
    const std::int64_t m = -e.delta.y;  // E = k + m * X, rising with X
    const std::int64_t minX = e.inclusive ? CeilDiv(-k, m) : FloorDiv(-k, m) + 1;
    first = std::max(first, CeilDiv(minX - 1, 2));
  } else {
    const std::int64_t m = e.delta.y;  // E = k - m * X, falling with X
    const std::int64_t maxX = e.inclusive ? FloorDiv(k, m) : CeilDiv(k, m) - 1;
    last = std::min(last, FloorDiv(maxX - 1, 2));
  }
}

// Writes count pixels whose channels run linearly from start by step (16.16
// fixed point). Integer steps add exactly, so accumulating equals
// multiplying; saturating packs clamp to 0..255 for free.
#if defined(__SSE2__)
// Eight 24-bit pixels a step: pixel k's channels sit in the low lane of
// register k % 4 for the first four pixels and in its high lane for the next
// four, so packing to bytes within lanes leaves pixels 0..3 in the low lane
// and 4..7 in the high one, each closed up from four bytes a pixel to three.
// Each 16-byte store spills four bytes into pixels a later store writes, so
// the loop stops ten pixels before the end. Returns the pixels written.
__attribute__((target("avx2"))) int WriteSpanBy8(std::uint8_t*& px, int count, __m128i& value, __m128i delta) {
  const __m256i step = _mm256_broadcastsi128_si256(delta);
  const __m256i step8 = _mm256_slli_epi32(step, 3);
  const __m256i lanes = _mm256_set_m128i(_mm_add_epi32(value, _mm_slli_epi32(delta, 2)), value);
  __m256i v0 = lanes;
  __m256i v1 = _mm256_add_epi32(v0, step);
  __m256i v2 = _mm256_add_epi32(v1, step);
  __m256i v3 = _mm256_add_epi32(v2, step);
  const __m256i closeUp =
      _mm256_broadcastsi128_si256(_mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
  int i = 0;
  for (; i + 10 <= count; i += 8, px += 24) {
    const __m256i low = _mm256_packs_epi32(_mm256_srai_epi32(v0, 16), _mm256_srai_epi32(v1, 16));
    const __m256i high = _mm256_packs_epi32(_mm256_srai_epi32(v2, 16), _mm256_srai_epi32(v3, 16));
    const __m256i bytes = _mm256_shuffle_epi8(_mm256_packus_epi16(low, high), closeUp);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 12), _mm256_extracti128_si256(bytes, 1));
    v0 = _mm256_add_epi32(v0, step8);
    v1 = _mm256_add_epi32(v1, step8);
    v2 = _mm256_add_epi32(v2, step8);
    v3 = _mm256_add_epi32(v3, step8);
  }
  value = _mm256_castsi256_si128(v0);
  return i;
}
#endif

void WriteSpan(std::uint8_t* px, int count, int bytesPerPixel, const std::array<std::int32_t, 3>& start,
               const std::array<std::int32_t, 3>& step) {
#if defined(__SSE2__)
  __m128i value = _mm_setr_epi32(start[0], start[1], start[2], 0);
  const __m128i delta = _mm_setr_epi32(step[0], step[1], step[2], 0);
  const auto pixelAt = [&] {
    const __m128i words = _mm_packs_epi32(_mm_srai_epi32(value, 16), _mm_setzero_si128());
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  };
  int i = 0;
  if (bytesPerPixel == 3 && ActiveSimdLevel() == SimdLevel::Avx2) {
    i = WriteSpanBy8(px, count, value, delta);
  }
  if (bytesPerPixel == 3) {
    // A four-byte store spills one byte into the next pixel, which the next
    // store overwrites; the last pixel of the span is written bytewise.
    for (; i + 1 < count; ++i, px += 3) {
      const std::uint32_t bgr = pixelAt();
      std::memcpy(px, &bgr, 4);
      value = _mm_add_epi32(value, delta);
    }
  }
  for (; i < count; ++i, px += bytesPerPixel) {
    const std::uint32_t bgr = pixelAt();
    px[0] = static_cast<std::uint8_t>(bgr);
    px[1] = static_cast<std::uint8_t>(bgr >> 8);
    px[2] = static_cast<std::uint8_t>(bgr >> 16);
    value = _mm_add_epi32(value, delta);
  }
#else
  constexpr std::int32_t Top = 255 << 16;
  for (int i = 0; i < count; ++i, px += bytesPerPixel) {
    for (int ch = 0; ch < 3; ++ch) {
      const std::int32_t v = std::clamp(start[ch] + i * step[ch], 0, Top);
      px[ch] = static_cast<std::uint8_t>(v >> 16);
    }
  }
#endif
}

void FillTriangle(Dib& bitmap, const std::array<TRIVERTEX, 3>& corner, const RECT& clip) {
  std::array<Point2, 3> p;
  for (int i = 0; i < 3; ++i) {
    p[i] = {2 * static_cast<std::int64_t>(corner[i].x), 2 * static_cast<std::int64_t>(corner[i].y)};
  }
  std::array<int, 3> order = {0, 1, 2};
  std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) {
    return;
  }
  if (area < 0) {
    std::swap(order[1], order[2]);
    area = -area;
  }
  const Point2 a = p[order[0]], b = p[order[1]], c = p[order[2]];
  // Edge i lies opposite corner order[i]; its function over area is that corner's weight.
  const std::array<Edge, 3> edges = {MakeEdge(b, c), MakeEdge(c, a), MakeEdge(a, b)};
  std::array<std::array<double, 3>, 3> channel;  // [corner][blue, green, red]
  for (int i = 0; i < 3; ++i) {
    const TRIVERTEX& v = corner[order[i]];
    channel[i] = {double(v.Blue), double(v.Green), double(v.Red)};
  }

  const std::int64_t top = std::max<std::int64_t>({FloorDiv(std::min({a.y, b.y, c.y}), 2) - 1, clip.top, 0});
  const std::int64_t bottom =
      std::min<std::int64_t>({CeilDiv(std::max({a.y, b.y, c.y}), 2) + 1, clip.bottom, bitmap.Height()});
  const std::int64_t left = std::max<std::int64_t>(clip.left, 0);
  const std::int64_t right = std::min<std::int64_t>(clip.right, bitmap.Width());
  const int bytesPerPixel = bitmap.BytesPerPixel();
  const double toByte = 1.0 / (256.0 * static_cast<double>(area));

  for (std::int64_t y = top; y < bottom; ++y) {
    const std::int64_t Y = 2 * y + 1;
    std::int64_t first = left;
    std::int64_t last = right - 1;
    for (const Edge& e : edges) {
      ClipSpanToEdge(e, Y, first, last);
    }
    if (first > last) {
      continue;
    }
    // Along the row each weight is linear in X: colour = (base - slope * X) / area.
    std::array<double, 3> base{};
    std::array<double, 3> slope{};
    for (int i = 0; i < 3; ++i) {
      const double k = static_cast<double>(edges[i].K(Y));
      const double dy = static_cast<double>(edges[i].delta.y);
      for (int ch = 0; ch < 3; ++ch) {
        base[ch] += channel[i][ch] * k;
        slope[ch] += channel[i][ch] * dy;
      }
    }
    std::uint8_t* row = bitmap.ScanLine(static_cast<int>(y));
    // 16.16 fixed point per pixel: computed from the span's start, never
    // accumulated, so the error stays below 1/256 of a level across any row.
    const double firstX = static_cast<double>(2 * first + 1);
    std::array<std::int32_t, 3> start{};
    std::array<std::int32_t, 3> step{};
    for (int ch = 0; ch < 3; ++ch) {
      const double value = (base[ch] - slope[ch] * firstX) * toByte + 0.5;
      start[ch] = static_cast<std::int32_t>(std::clamp(value, 0.0, 255.99) * 65536.0);
      step[ch] = static_cast<std::int32_t>(-2.0 * slope[ch] * toByte * 65536.0);
    }
    WriteSpan(row + first * bytesPerPixel, static_cast<int>(last - first + 1), bytesPerPixel, start, step);
  }
}

}  // namespace

void FillGradientTriangles(Dib& bitmap, const TRIVERTEX* vertices, std::uint32_t vertexCount,
                           const GRADIENT_TRIANGLE* triangles, std::uint32_t triangleCount, RECT clip) {
  if (bitmap.Empty()) {
    return;
  }
  for (std::uint32_t t = 0; t < triangleCount; ++t) {
    const GRADIENT_TRIANGLE& tri = triangles[t];
    if (tri.Vertex1 >= vertexCount || tri.Vertex2 >= vertexCount || tri.Vertex3 >= vertexCount) {
      continue;
    }
    FillTriangle(bitmap, {vertices[tri.Vertex1], vertices[tri.Vertex2], vertices[tri.Vertex3]}, clip);
  }
}
