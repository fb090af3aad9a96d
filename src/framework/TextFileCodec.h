#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a text file's bytes were (and will be) encoded.
enum class TTextEncoding { Utf8, Utf8WithBom, Arabic1256, Utf16LE, Utf16BE };

// A text file's content as the program holds it: UTF-8 with raw-byte and NUL
// escapes (platform/text/RawBytes.h), line breaks as the file has them.
struct TDecodedText {
  std::string Text;
  TTextEncoding Encoding = TTextEncoding::Utf8;
};

// A byte-order mark decides (UTF-8, UTF-16 LE or BE). Without one the bytes
// are UTF-8, keeping stray bytes as they are, unless they show code page 1256:
// high bytes that are no UTF-8 outnumber the well-formed multi-byte
// characters (a 1256 text seldom forms one; a damaged UTF-8 text forms many).
// Plain UTF-8 is handed back in the buffer it came in.
TDecodedText DecodeTextFile(std::string&& bytes);

// The held text as the bytes of `encoding`: escapes become the bytes they
// hold, a UTF-16 file gets its byte-order mark again. Characters the
// encoding cannot hold become '?' and are counted in *unrepresentable.
// Plain UTF-8 text is handed back in the buffer it came in.
std::string EncodeTextFile(std::string text, TTextEncoding encoding, std::size_t* unrepresentable = nullptr);

// Characters of the held text that `encoding` cannot hold (code page 1256
// lacks most of Unicode; the others hold everything).
std::size_t CountUnrepresentable(std::string_view text, TTextEncoding encoding);
