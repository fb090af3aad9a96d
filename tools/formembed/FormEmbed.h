#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formembed {

// Fills a stored-definition template with binary values read from files.
// A placeholder is the whole value of a property line:
//
//   Picture.Data = @icon graphic TIcon@   one length byte and the class name, then the bytes
//   Glyph.Data = @open sized@             the byte count (32-bit little-endian), then the bytes
//   Data = @package@                      the bytes as they are
//
// and becomes the definition's binary form, "{", lines of at most 64
// hexadecimal digits indented two blanks past the property, "}". Other
// lines are kept as they stand. Every key must be given and every given
// key used; anything else is a std::runtime_error naming the line.
std::string EmbedBinaryValues(std::string_view definition,
                              const std::map<std::string, std::vector<std::uint8_t>>& values);

// The binary form of the bytes for a property indented by `indent`, from
// "{" to "}", with `newline` between lines.
std::string FormatBinaryValue(std::span<const std::uint8_t> bytes, std::string_view indent,
                              std::string_view newline = "\n");

// C++ source defining `std::string_view <function>()` that returns the text
// unchanged (any byte allowed). When `header` is not empty the source
// includes it first, so a mismatch with the declaration fails to compile.
std::string TextAsCpp(std::string_view text, const std::string& function, const std::string& header);

}  // namespace formembed
