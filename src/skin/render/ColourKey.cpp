#include "skin/render/ColourKey.h"

#include <algorithm>
#include <array>

#include "platform/Dib.h"
#include "platform/SimdLevel.h"
#include "skin/render/TacFast24.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VX_RENDER_X86 1
#endif

namespace {

using KeyBytes = std::array<std::uint8_t, 3>;

void CopyRowScalar(std::uint8_t* dst, const std::uint8_t* src, int pixels, const KeyBytes& key) {
  for (int i = 0; i < pixels; ++i, src += 3, dst += 3) {
    if (src[0] == key[0] && src[1] == key[1] && src[2] == key[2]) {
      continue;
    }
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

#ifdef VX_RENDER_X86
// 16 pixels at a time as three 16-byte vectors. A byte-wise comparison with
// the key repeated in pixel order marks matching bytes; a pixel is the key
// when its three bytes match, found by and-ing each byte with the next two
// (shifting across vector borders) and keeping only the bytes where a pixel
// starts. The result is spread back over the pixel's three bytes and picks
// the destination there.
struct KeyPattern {
  __m128i Key[3];
  __m128i PixelStart[3];
};

__attribute__((target("sse2"))) KeyPattern MakeKeyPattern(const KeyBytes& key) {
  alignas(16) std::array<std::uint8_t, 48> bytes{};
  alignas(16) std::array<std::uint8_t, 48> starts{};
  for (int b = 0; b < 48; ++b) {
    bytes[b] = key[b % 3];
    starts[b] = b % 3 == 0 ? 0xFF : 0;
  }
  KeyPattern pattern{};
  for (int j = 0; j < 3; ++j) {
    pattern.Key[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes.data() + 16 * j));
    pattern.PixelStart[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(starts.data() + 16 * j));
  }
  return pattern;
}

// Bytes moved toward the start by n, with the next vector's first bytes
// filling the end.
template <int N>
__attribute__((target("sse2"))) inline __m128i Following(__m128i v, __m128i next) {
  return _mm_or_si128(_mm_srli_si128(v, N), _mm_slli_si128(next, 16 - N));
}

// Bytes moved toward the end by n, with the previous vector's last bytes
// filling the start.
template <int N>
__attribute__((target("sse2"))) inline __m128i Preceding(__m128i v, __m128i previous) {
  return _mm_or_si128(_mm_slli_si128(v, N), _mm_srli_si128(previous, 16 - N));
}

__attribute__((target("sse2"))) int CopyRowSse2(std::uint8_t* dst, const std::uint8_t* src, int pixels,
                                                const KeyBytes& key) {
  const KeyPattern pattern = MakeKeyPattern(key);
  const __m128i none = _mm_setzero_si128();
  int done = 0;
  for (; done + 16 <= pixels; done += 16) {
    const std::uint8_t* s = src + done * 3;
    std::uint8_t* d = dst + done * 3;
    __m128i v[3];
    __m128i match[3];
    for (int j = 0; j < 3; ++j) {
      v[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * j));
      match[j] = _mm_cmpeq_epi8(v[j], pattern.Key[j]);
    }
    __m128i keyed[3];
    for (int j = 0; j < 3; ++j) {
      const __m128i next = j < 2 ? match[j + 1] : none;
      keyed[j] = _mm_and_si128(_mm_and_si128(match[j], pattern.PixelStart[j]),
                               _mm_and_si128(Following<1>(match[j], next), Following<2>(match[j], next)));
    }
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(keyed[0], keyed[1]), keyed[2])) == 0) {
      for (int j = 0; j < 3; ++j) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * j), v[j]);
      }
      continue;
    }
    for (int j = 0; j < 3; ++j) {
      const __m128i previous = j > 0 ? keyed[j - 1] : none;
      const __m128i keep =
          _mm_or_si128(keyed[j], _mm_or_si128(Preceding<1>(keyed[j], previous), Preceding<2>(keyed[j], previous)));
      auto* at = reinterpret_cast<__m128i*>(d + 16 * j);
      const __m128i old = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, v[j])));
    }
  }
  return done;
}
#endif

void CopyRow(std::uint8_t* dst, const std::uint8_t* src, int pixels, const KeyBytes& key) {
  int done = 0;
#ifdef VX_RENDER_X86
  if (ActiveSimdLevel() != SimdLevel::Scalar) {
    done = CopyRowSse2(dst, src, pixels, key);
  }
#endif
  CopyRowScalar(dst + done * 3, src + done * 3, pixels - done, key);
}

}  // namespace

void CopyWithColourKey(Dib& dst, const Dib& src, int x, int y, TColor transColour) {
  TacFast24 d;
  if (!IsAttachable(src, 24) || !d.Attach(dst)) {
    return;
  }
  const COLORREF rgb = ColorToRGB(transColour);
  const KeyBytes key = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  const int firstColumn = std::max(0, -x);
  const int endColumn = std::min(src.Width(), d.Width - x);
  const int firstRow = std::max(0, -y);
  const int endRow = std::min(src.Height(), d.Height - y);
  if (endColumn <= firstColumn) {
    return;
  }
  for (int sy = firstRow; sy < endRow; ++sy) {
    CopyRow(d.Row(y + sy) + (x + firstColumn) * 3, src.ScanLine(sy) + firstColumn * 3, endColumn - firstColumn, key);
  }
}
