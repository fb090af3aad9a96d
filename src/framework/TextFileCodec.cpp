/*
 * Converts file bytes to the held text and back. DecodeTextFile picks an encoding from a
 * byte-order mark, a plain UTF-8 check or a count of stray high bytes, and keeps bytes it cannot
 * decode as raw-byte or NUL escapes. EncodeTextFile writes the held text in the chosen encoding,
 * turning those escapes back into their bytes, and CountUnrepresentable predicts which characters
 * code page 1256 would lose. The 1256 table is built once, on first use, and shared by decoding,
 * encoding and counting.
 */
#include "framework/TextFileCodec.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/text/RawBytes.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEBom = "\xFF\xFE";
constexpr std::string_view Utf16BEBom = "\xFE\xFF";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void AppendCodePoint(std::string& out, char32_t c) {
  char buffer[6];
  out.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(c), buffer)));
}

// Code page 1256 both ways: the UTF-8 of each byte, and the byte of each
// character it holds.
struct Arabic1256Table {
  // Filled only for bytes 0x80 and up; lower bytes are handled as themselves by the callers.
  std::array<std::string, 256> Utf8;
  std::vector<std::pair<char32_t, unsigned char>> Bytes;  // sorted by character

  Arabic1256Table() {
    for (int b = 0x80; b < 0x100; ++b) {
      const char byte = static_cast<char>(b);
      int replaced = 0;
      Utf8[static_cast<std::size_t>(b)] = CodePageToUtf8(std::string_view(&byte, 1), CP_ARABIC, &replaced);
      // Bytes whose conversion needed a replacement get no reverse entry, so no character maps
      // back to them.
      if (replaced == 0) {
        Bytes.emplace_back(g_utf8_get_char(Utf8[static_cast<std::size_t>(b)].c_str()), static_cast<unsigned char>(b));
      }
    }
    std::sort(Bytes.begin(), Bytes.end());
  }

  // -1 when the code page lacks the character.
  int ByteOf(char32_t c) const {
    if (c < 0x80) {
      return static_cast<int>(c);
    }
    // Pairing c with 0 finds the first entry whose character is at least c.
    const auto it = std::lower_bound(Bytes.begin(), Bytes.end(), std::make_pair(c, static_cast<unsigned char>(0)));
    return it != Bytes.end() && it->first == c ? it->second : -1;
  }
};

const Arabic1256Table& Arabic() {
  static const Arabic1256Table table;
  return table;
}

// Example: two stray high bytes against one well-formed multi-byte sequence means 1256; a tie
// stays UTF-8.
bool LooksLikeArabic1256(std::string_view bytes) {
  std::size_t multiByte = 0;
  std::size_t stray = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) {
      ++stray;
      ++i;
    } else {
      ++multiByte;
      i += length;
    }
  }
  return stray > multiByte;
}

std::string DecodeArabic1256(std::string_view bytes) {
  const Arabic1256Table& table = Arabic();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // A zero byte becomes the NUL escape rather than a zero in the held text.
    if (b == 0) {
      AppendNulEscape(out);
    } else if (b < 0x80) {
      out.push_back(c);
    } else if (const std::string& utf8 = table.Utf8[b]; utf8 != "\xEF\xBF\xBD") {
      out += utf8;
    } else {
      // A byte the code page does not define is held as a raw-byte escape, so saving writes it
      // back as it was.
      AppendRawByte(out, b);
    }
  }
  return out;
}

std::string DecodeUtf16(std::string_view bytes, bool littleEndian) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto unitAt = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(littleEndian ? (a | (b << 8)) : ((a << 8) | b));
  };
  const auto keepRaw = [&](std::size_t i, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      AppendRawByte(out, static_cast<unsigned char>(bytes[i + k]));
    }
  };
  std::size_t i = 0;
  // Steps by two-byte units; a surrogate pair consumes its second unit inside the loop.
  for (; i + 2 <= bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    if (unit == 0) {
      AppendNulEscape(out);
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      AppendCodePoint(out, unit);
    } else if (unit <= 0xDBFF && i + 4 <= bytes.size() && unitAt(i + 2) >= 0xDC00 && unitAt(i + 2) <= 0xDFFF) {
      // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
      i += 2;
    } else {
      keepRaw(i, 2);  // a lone surrogate
    }
  }
  keepRaw(i, bytes.size() - i);  // an odd last byte
  return out;
}

// Takes a unit below 0x10000 and writes its two bytes in the file's byte order.
void AppendUtf16Unit(std::string& out, char32_t unit, bool littleEndian) {
  const auto low = static_cast<char>(unit & 0xFF);
  const auto high = static_cast<char>(unit >> 8);
  out.push_back(littleEndian ? low : high);
  out.push_back(littleEndian ? high : low);
}

// Walks held text character by character: each escape or well-formed
// sequence once, with its code point (or its escape).
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size();) {
    const RawEscape escape = RawEscapeAt(text, i);
    if (escape.Type != RawEscape::None) {
      visit(escape, U'\0', text.substr(i, RawEscapeLength));
      i += RawEscapeLength;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8SequenceLength(text, i);
    // A zero byte or a byte that starts no well-formed sequence is passed on as a one-byte escape,
    // so encoders treat it like an escape read from a file.
    if (lead == 0 || length == 0) {
      // Not held text proper (set by code, not read): a byte of its own.
      visit(lead == 0 ? RawEscape{RawEscape::Nul, 0} : RawEscape{RawEscape::Byte, lead}, U'\0', text.substr(i, 1));
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    const char32_t c =
        lead < 0x80 ? static_cast<char32_t>(lead) : static_cast<char32_t>(g_utf8_get_char(sequence.data()));
    visit(escape, c, sequence);
    i += length;
  }
}

std::string EncodeArabic1256(std::string_view text, std::size_t& unrepresentable) {
  const Arabic1256Table& table = Arabic();
  std::string out;
  out.reserve(text.size());
  ForEachCharacter(text, [&](const RawEscape& escape, char32_t c, std::string_view) {
    if (escape.Type != RawEscape::None) {
      // Raw-byte and NUL escapes are written as the byte they hold and are not counted as missing.
      out.push_back(static_cast<char>(escape.Value));
      return;
    }
    const int byte = table.ByteOf(c);
    if (byte < 0) {
      ++unrepresentable;
      // A missing character becomes '?' and is counted, which EncodeForSaving turns into a
      // refusal.
      out.push_back('?');
    } else {
      out.push_back(static_cast<char>(byte));
    }
  });
  return out;
}

std::string EncodeUtf16(std::string_view text, bool littleEndian) {
  std::string out(littleEndian ? Utf16LEBom : Utf16BEBom);
  out.reserve(text.size() * 2 + 2);
  ForEachCharacter(text, [&](const RawEscape& escape, char32_t c, std::string_view) {
    // A raw byte is written alone, so an odd trailing byte read from the file comes back in place.
    if (escape.Type == RawEscape::Byte) {
      out.push_back(static_cast<char>(escape.Value));
    } else if (escape.Type == RawEscape::Nul) {
      AppendUtf16Unit(out, 0, littleEndian);
    } else if (c >= 0x10000) {
      // Above 0xFFFF a character becomes a surrogate pair: 0x1F600 gives D83D then DE00.
      AppendUtf16Unit(out, 0xD800 + ((c - 0x10000) >> 10), littleEndian);
      AppendUtf16Unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), littleEndian);
    } else {
      AppendUtf16Unit(out, c, littleEndian);
    }
  });
  return out;
}

}  // namespace

TDecodedText DecodeTextFile(std::string&& bytes) {
  const std::string_view view = bytes;
  // The mark is dropped from the text and remembered as the encoding.
  if (StartsWith(view, Utf8Bom)) {
    return {EscapeUtf8(view.substr(Utf8Bom.size())), TTextEncoding::Utf8WithBom};
  }
  if (StartsWith(view, Utf16LEBom)) {
    return {DecodeUtf16(view.substr(Utf16LEBom.size()), true), TTextEncoding::Utf16LE};
  }
  if (StartsWith(view, Utf16BEBom)) {
    return {DecodeUtf16(view.substr(Utf16BEBom.size()), false), TTextEncoding::Utf16BE};
  }
  // Only without a mark does the content decide: plain UTF-8 is moved through without copying.
  if (IsPlainUtf8(view)) {
    return {std::move(bytes), TTextEncoding::Utf8};
  }
  if (LooksLikeArabic1256(view)) {
    return {DecodeArabic1256(view), TTextEncoding::Arabic1256};
  }
  // UTF-8 with stray bytes that do not look like 1256 is kept with those bytes escaped.
  return {EscapeUtf8(view), TTextEncoding::Utf8};
}

std::string EncodeTextFile(std::string text, TTextEncoding encoding, std::size_t* unrepresentable) {
  std::size_t missing = 0;
  std::string out;
  // Held text without escapes is its own UTF-8.
  const auto utf8 = [&] { return text.find('\xED') == std::string::npos ? std::move(text) : UnescapeToUtf8(text); };
  switch (encoding) {
    case TTextEncoding::Utf8:
      out = utf8();
      break;
    case TTextEncoding::Utf8WithBom:
      out = utf8();
      out.insert(0, Utf8Bom);
      break;
    case TTextEncoding::Arabic1256:
      out = EncodeArabic1256(text, missing);
      break;
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
      out = EncodeUtf16(text, encoding == TTextEncoding::Utf16LE);
      break;
  }
  // Only the code page 1256 case can leave missing above zero; the others report 0.
  if (unrepresentable != nullptr) {
    *unrepresentable = missing;
  }
  return out;
}

std::size_t CountUnrepresentable(std::string_view text, TTextEncoding encoding) {
  // UTF-8 and UTF-16 hold every code point, so only code page 1256 is counted.
  if (encoding != TTextEncoding::Arabic1256) {
    return 0;
  }
  const Arabic1256Table& table = Arabic();
  std::size_t missing = 0;
  ForEachCharacter(text, [&](const RawEscape& escape, char32_t c, std::string_view) {
    // Counts what EncodeArabic1256 would turn into '?', without building the bytes.
    if (escape.Type == RawEscape::None && table.ByteOf(c) < 0) {
      ++missing;
    }
  });
  return missing;
}
