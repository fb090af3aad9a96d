#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text does not convert to the value asked for.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A decimal integer with an optional sign and surrounding blanks; anything
// else, or a value outside 32 bits, raises EConvertError.
int StrToInt(std::string_view text);

std::string_view TrimBlanks(std::string_view text);
