#include "skin/render/ColourBlend.h"

#include "platform/SimdLevel.h"
#include "skin/render/PixelMath.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VX_RENDER_X86 1
#endif

namespace {

// The same mix in integers: (v * percent + key * (100 - percent)) / 100,
// rounded half to even. It equals the double-precision result unless the
// double's representation error tips a tie, which the constructor checks.
int IntegerMix(int value, int percent, int key) {
  const int num = value * percent + key * (100 - percent);
  const int whole = num / 100;
  const int rest = num % 100;
  return whole + ((rest > 50 || (rest == 50 && (whole & 1))) ? 1 : 0);
}

#ifdef VX_RENDER_X86
using KeyTerms = std::array<std::int16_t, 96>;

// Rounding num / 100 half to even as floor((num + 49 + odd) / 100), where odd
// is the parity of floor((num + 49) / 100): it can only tip a tie, and at a
// tie that floor equals num / 100. The key terms carry the 49. Division is
// (n * 41944) >> 22, exact for 0 <= n <= 25600.
__attribute__((target("sse2"))) inline __m128i Div100(__m128i n) {
  return _mm_srli_epi16(_mm_mulhi_epu16(n, _mm_set1_epi16(static_cast<short>(41944))), 6);
}

__attribute__((target("sse2"))) inline __m128i MixWords(__m128i v, __m128i percent, __m128i keyTerm) {
  const __m128i biased = _mm_add_epi16(_mm_mullo_epi16(v, percent), keyTerm);
  const __m128i odd = _mm_and_si128(Div100(biased), _mm_set1_epi16(1));
  return Div100(_mm_add_epi16(biased, odd));
}

__attribute__((target("sse2"))) int ApplySse2(std::uint8_t* bytes, int count, int percent, const KeyTerms& terms) {
  const __m128i p = _mm_set1_epi16(static_cast<short>(percent));
  const __m128i zero = _mm_setzero_si128();
  int done = 0;
  for (; done + 48 <= count; done += 48) {
    for (int j = 0; j < 3; ++j) {
      auto* at = reinterpret_cast<__m128i*>(bytes + done + 16 * j);
      const __m128i v = _mm_loadu_si128(at);
      const __m128i lo = MixWords(_mm_unpacklo_epi8(v, zero), p,
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(terms.data() + 16 * j)));
      const __m128i hi = MixWords(_mm_unpackhi_epi8(v, zero), p,
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(terms.data() + 16 * j + 8)));
      _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
    }
  }
  return done;
}

__attribute__((target("avx2"))) inline __m256i Div100(__m256i n) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(n, _mm256_set1_epi16(static_cast<short>(41944))), 6);
}

__attribute__((target("avx2"))) inline __m256i MixWords256(__m256i v, __m256i percent, __m256i keyTerm) {
  const __m256i biased = _mm256_add_epi16(_mm256_mullo_epi16(v, percent), keyTerm);
  const __m256i odd = _mm256_and_si256(Div100(biased), _mm256_set1_epi16(1));
  return Div100(_mm256_add_epi16(biased, odd));
}

// Unpacking works within 128-bit lanes: the low words of a 32-byte block are
// its bytes 0..7 and 16..23, the high words 8..15 and 24..31.
__attribute__((target("avx2"))) __m256i LaneTerms(const KeyTerms& terms, int first) {
  const auto* at = terms.data() + first;
  return _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(at + 16)),
                          _mm_load_si128(reinterpret_cast<const __m128i*>(at)));
}

__attribute__((target("avx2"))) int ApplyAvx2(std::uint8_t* bytes, int count, int percent, const KeyTerms& terms) {
  const __m256i p = _mm256_set1_epi16(static_cast<short>(percent));
  const __m256i zero = _mm256_setzero_si256();
  __m256i lowTerms[3];
  __m256i highTerms[3];
  for (int j = 0; j < 3; ++j) {
    lowTerms[j] = LaneTerms(terms, 32 * j);
    highTerms[j] = LaneTerms(terms, 32 * j + 8);
  }
  int done = 0;
  for (; done + 96 <= count; done += 96) {
    for (int j = 0; j < 3; ++j) {
      auto* at = reinterpret_cast<__m256i*>(bytes + done + 32 * j);
      const __m256i v = _mm256_loadu_si256(at);
      const __m256i lo = MixWords256(_mm256_unpacklo_epi8(v, zero), p, lowTerms[j]);
      const __m256i hi = MixWords256(_mm256_unpackhi_epi8(v, zero), p, highTerms[j]);
      _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
  }
  return done + ApplySse2(bytes + done, count - done, percent, terms);
}
#endif

}  // namespace

ColourBlend::ColourBlend(int percent, TColor colour) : percent_(percent) {
  const COLORREF rgb = ColorToRGB(colour);
  const std::array<std::uint8_t, 3> key = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  const double p = percent / 100.0;
  const double q = 1 - p;
  // Shares above 100 % would overshoot the byte range; they are clamped
  // rather than wrapped, and only the table serves them.
  exactInIntegers_ = percent <= 100;
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v) {
      table_[c][v] = ClampByte(RoundHalfEven(v * p + key[c] * q));
      exactInIntegers_ = exactInIntegers_ && table_[c][v] == IntegerMix(v, percent, key[c]);
    }
  }
  for (std::size_t b = 0; b < keyTerms_.size(); ++b) {
    keyTerms_[b] = static_cast<std::int16_t>(key[b % 3] * (100 - percent) + 49);
  }
}

void ColourBlend::ApplyScalar(std::uint8_t* bytes, int count) const {
  int c = 0;
  for (int i = 0; i < count; ++i) {
    bytes[i] = table_[c][bytes[i]];
    c = c == 2 ? 0 : c + 1;
  }
}

void ColourBlend::Apply(std::uint8_t* row, int pixels) const {
  const int count = pixels * 3;
  int done = 0;
#ifdef VX_RENDER_X86
  const SimdLevel level = ActiveSimdLevel();
  if (exactInIntegers_ && level != SimdLevel::Scalar) {
    done = level == SimdLevel::Avx2 ? ApplyAvx2(row, count, percent_, keyTerms_)
                                    : ApplySse2(row, count, percent_, keyTerms_);
  }
#endif
  // The vector loops stop on a whole number of pixels, so the rest starts on blue.
  ApplyScalar(row + done, count - done);
}
