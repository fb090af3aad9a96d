/*
 * Trims spaces, tabs, CR and LF from both ends of a text, and parses decimal integers strictly.
 */
#include "framework/SysUtils.h"

#include <charconv>
#include <limits>

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

int StrToInt(std::string_view text) {
  const std::string_view digits = TrimBlanks(text);
  std::string_view number = digits;
  // std::from_chars takes a leading minus but not a plus, so a plus is removed first.
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
  }
  long long value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value, 10);
  // Parsing into long long and then range-checking catches 32-bit overflow; text with anything
  // after the digits, like "12x", fails here.
  const bool whole = !number.empty() && ec == std::errc() && ptr == end;
  if (!whole || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return static_cast<int>(value);
}
