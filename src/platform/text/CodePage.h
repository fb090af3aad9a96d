#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Types.h"

// Byte strings in the platform's single-byte code pages, to and from UTF-8.
// Supported code pages: 1252 (Western) and 1256 (Arabic).

constexpr UINT CP_WESTERN = 1252;
constexpr UINT CP_ARABIC = 1256;

// Raised for an unsupported code page and for text that is not valid UTF-8.
class CodePageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes bytes of `codePage` into UTF-8. Every byte has a meaning except the
// few that code page 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D);
// each of those becomes U+FFFD, the replacement character, and is counted in
// *replaced when given. Throws CodePageError for an unsupported code page.
std::string CodePageToUtf8(std::string_view bytes, UINT codePage, int* replaced = nullptr);

// Encodes UTF-8 into `codePage`. A character the code page cannot hold becomes
// `defaultChar` ('?' unless given) and is counted in *replaced when given.
// Throws CodePageError for an unsupported code page or invalid UTF-8 (naming
// the byte offset), so a broken string is never silently half-converted.
std::string Utf8ToCodePage(std::string_view utf8, UINT codePage, int* replaced = nullptr, char defaultChar = '?');
