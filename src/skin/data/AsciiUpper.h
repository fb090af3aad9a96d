#pragma once

#include <string>
#include <string_view>

// Upper case of the ASCII letters. Skin names and keys are 8-bit texts in the
// system's code page, and only their ASCII letters are folded when compared.
inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return upper;
}
