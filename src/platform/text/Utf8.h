#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Offset of the first byte that does not start a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points past U+10FFFF count as
// malformed; NUL is a character like any other), or npos for valid text.
std::size_t FindInvalidUtf8(std::string_view text);

// The text with each malformed sequence replaced by U+FFFD and NUL characters
// dropped, ready for the text engine.
std::string ValidUtf8(std::string_view text);

// Byte length of the well-formed sequence that starts at text[offset].
std::size_t Utf8SequenceLength(std::string_view text, std::size_t offset);
