/*
 * Carries arbitrary bytes inside UTF-8 strings by encoding each stray byte, and NUL, as a
 * three-byte escape led by 0xED in the surrogate range that valid UTF-8 does not use. EscapeUtf8
 * and SanitizeHeldText build such text. UnescapeToUtf8 turns escapes back into the original bytes,
 * and ShowRawEscapes and ShownText swap them for visible placeholder characters. IsPlainAscii and
 * IsPlainUtf8 let the common case return a plain copy without a per-character walk.
 */
#include "platform/text/RawBytes.h"

#include <cstdint>
#include <cstring>

#include "platform/text/Utf8.h"

namespace {

constexpr unsigned char EscapeLead = 0xED;
constexpr char BytePlaceholder[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr char NulPlaceholder[] = "\xE2\x90\x80";   // U+2400 SYMBOL FOR NULL

}  // namespace

// The common case costs little more than reading the text.
bool IsPlainAscii(std::string_view text) {
  constexpr std::uint64_t High = 0x8080808080808080ull;
  constexpr std::uint64_t Ones = 0x0101010101010101ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    // w & High catches any byte of 0x80 or above, and (w - Ones) & ~w & High is non-zero when some
    // byte is zero. One test therefore rejects both NUL and non-ASCII eight bytes at a time.
    if (((w & High) | ((w - Ones) & ~w & High)) != 0) {
      return false;
    }
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0 || c >= 0x80) {
      return false;
    }
  }
  return true;
}

namespace {

// Length of the well-formed sequence or escape at text[i] that a clean held
// text may contain, or 0.
std::size_t HeldSequenceAt(std::string_view text, std::size_t i) {
  if (text[i] == '\0') {
    return 0;
  }
  // Escapes already present are kept as they are, so held text that has been sanitised passes
  // through again unchanged.
  if (RawEscapeAt(text, i).Type != RawEscape::None) {
    return RawEscapeLength;
  }
  return Utf8SequenceLength(text, i);
}

// Copies text to out, turning what `keep` does not accept into escapes.
template <class Keep>
std::string Escape(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = keep(text, i);
    if (length > 0) {
      out.append(text, i, length);
      i += length;
    } else if (text[i] == '\0') {
      AppendNulEscape(out);
      ++i;
    } else {
      AppendRawByte(out, static_cast<unsigned char>(text[i]));
      ++i;
    }
  }
  return out;
}

// NUL gets length 0, so Escape writes the NUL escape instead of copying the byte.
std::size_t Utf8CharacterAt(std::string_view text, std::size_t i) {
  return text[i] == '\0' ? 0 : Utf8SequenceLength(text, i);
}

}  // namespace

RawEscape RawEscapeAt(std::string_view text, std::size_t at) {
  if (at + RawEscapeLength > text.size() || static_cast<unsigned char>(text[at]) != EscapeLead) {
    return {};
  }
  const auto second = static_cast<unsigned char>(text[at + 1]);
  const auto third = static_cast<unsigned char>(text[at + 2]);
  if ((third & 0xC0) != 0x80) {
    return {};
  }
  if (second >= 0xB0 && second <= 0xB3) {
    // The byte's top two bits come from the second byte's low bits and its other six from the
    // third. Byte 0xC3 is written as ED B3 83 and read back as (3 << 6) | 0x03 = 0xC3.
    return {RawEscape::Byte, static_cast<unsigned char>(((second & 0x03) << 6) | (third & 0x3F))};
  }
  if (second == 0xA0 && third == 0x80) {
    return {RawEscape::Nul, 0};
  }
  return {};
}

void AppendRawByte(std::string& out, unsigned char byte) {
  out.push_back(static_cast<char>(EscapeLead));
  out.push_back(static_cast<char>(0xB0 | (byte >> 6)));
  out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

void AppendNulEscape(std::string& out) { out.append("\xED\xA0\x80", RawEscapeLength); }

bool IsPlainUtf8(std::string_view text) {
  return IsPlainAscii(text) ||
         (text.find('\0') == std::string_view::npos && FindInvalidUtf8(text) == std::string_view::npos);
}

std::string EscapeUtf8(std::string_view bytes) {
  if (IsPlainUtf8(bytes)) {
    return std::string(bytes);
  }
  return Escape(bytes, Utf8CharacterAt);
}

std::string SanitizeHeldText(std::string_view text) {
  if (IsPlainAscii(text)) {
    return std::string(text);
  }
  return Escape(text, HeldSequenceAt);
}

std::string UnescapeToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t i = text.find(static_cast<char>(EscapeLead)); i != std::string_view::npos;
       i = text.find(static_cast<char>(EscapeLead), i)) {
    const RawEscape escape = RawEscapeAt(text, i);
    // A 0xED that starts no escape stays in the pending span copied later, and the search resumes
    // one byte on.
    if (escape.Type == RawEscape::None) {
      ++i;
      continue;
    }
    out.append(text, done, i - done);
    out.push_back(static_cast<char>(escape.Value));
    i += RawEscapeLength;
    done = i;
  }
  out.append(text, done);
  return out;
}

void ShowRawEscapes(std::string& text) {
  for (std::size_t i = text.find(static_cast<char>(EscapeLead)); i != std::string::npos;
       i = text.find(static_cast<char>(EscapeLead), i + 1)) {
    const RawEscape escape = RawEscapeAt(text, i);
    if (escape.Type != RawEscape::None) {
      text.replace(i, RawEscapeLength, escape.Type == RawEscape::Nul ? NulPlaceholder : BytePlaceholder);
    }
  }
}

std::string ShownText(std::string_view text) {
  std::string shown(text);
  ShowRawEscapes(shown);
  return shown;
}
