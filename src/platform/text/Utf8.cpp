/*
 * Checks and repairs UTF-8. SequenceAt decides whether a well-formed sequence starts at a given
 * byte and how long it is. FindInvalidUtf8 walks the text with it, and ValidUtf8 rebuilds the text
 * around it, replacing malformed bytes and dropping NULs.
 */
#include "platform/text/Utf8.h"

namespace {

// Length of the well-formed sequence at text[i], or 0 when malformed.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
  // The offset i must be below text.size(), because the lead byte is read unconditionally.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Lead bytes 0x80 to 0xC1 are rejected below. These are continuation bytes, plus C0 and C1,
  // which could only encode overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) {
      low = 0xA0;  // no overlong forms
    } else if (lead == 0xED) {
      high = 0x9F;  // no surrogates
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) {
      low = 0x90;
    } else if (lead == 0xF4) {
      high = 0x8F;  // nothing past U+10FFFF
    }
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as malformed.
  if (text.size() - i < length) {
    return 0;
  }
  // Only the second byte has a narrowed range. That is where overlong forms, surrogates and values
  // past U+10FFFF show up for E0, ED, F0 and F4.
  if (byte(i + 1) < low || byte(i + 1) > high) {
    return 0;
  }
  for (std::size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = SequenceAt(text, i);
    if (length == 0) {
      return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset) { return SequenceAt(text, offset); }

std::string ValidUtf8(std::string_view text) {
  // Most text is valid already; one scan then a plain copy.
  if (FindInvalidUtf8(text) == std::string_view::npos && text.find('\0') == std::string_view::npos) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  // Each bad byte gets its own replacement. The truncated "\xE2\x82" yields two, because 0x82
  // alone is not a lead byte.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceAt(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      // A NUL is one well-formed byte, so skipping it here simply drops it.
      if (text[i] != '\0') {
        out.append(text, i, length);
      }
      i += length;
    }
  }
  return out;
}
