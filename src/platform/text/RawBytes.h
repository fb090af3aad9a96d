#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text read from a file may hold bytes that are no characters (stray bytes of
// a damaged UTF-8 file, a lone UTF-16 surrogate) and NUL characters, which no
// C string carries. Both are held inside the UTF-8 text as three-byte
// escapes that well-formed UTF-8 never contains (encoded surrogates), so
// they travel through every string of the program, count as one character
// each, and are written back to the file as they came:
//   a raw byte b          U+DC00 + b  (ED B0..B3 xx)
//   the NUL character     U+D800      (ED A0 80)
// The screen shows them as placeholders of the same byte length (U+FFFD and
// U+2400), so offsets into the text hold for the shown text too.

struct RawEscape {
  enum Kind { None, Byte, Nul };
  Kind Type = None;
  unsigned char Value = 0;  // the raw byte, for Byte
};

constexpr std::size_t RawEscapeLength = 3;

// The escape that starts at text[at], if any.
RawEscape RawEscapeAt(std::string_view text, std::size_t at);

void AppendRawByte(std::string& out, unsigned char byte);
void AppendNulEscape(std::string& out);

// Plain ASCII without NUL, checked a word at a time.
bool IsPlainAscii(std::string_view text);

// True when the text holds no escapes and no NUL bytes, and is valid UTF-8:
// the text needs no work.
bool IsPlainUtf8(std::string_view text);

// Bytes of a UTF-8 file to held text: well-formed sequences stay, NUL becomes
// its escape and every other byte its raw-byte escape (including bytes that
// look like an escape: the file's own bytes always come back unchanged).
std::string EscapeUtf8(std::string_view bytes);

// Held text made safe: well-formed UTF-8 and escapes stay, NUL becomes its
// escape, any other byte a raw-byte escape. Leaves held text unchanged.
std::string SanitizeHeldText(std::string_view text);

// Held text to UTF-8 bytes: escapes become the bytes they hold.
std::string UnescapeToUtf8(std::string_view text);

// The escapes replaced in place by their placeholders, for the screen and
// for the clipboard (valid UTF-8 afterwards, if the text was held text).
void ShowRawEscapes(std::string& text);
std::string ShownText(std::string_view text);
