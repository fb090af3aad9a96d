/*
 * Splits text by loading it into a TStrings and copying out its strings in order.
 */
#include "skin/data/TextLines.h"

#include "framework/Strings.h"

std::vector<std::string> TextLines(std::string_view text) {
  TStrings strings;
  strings.SetText(text);
  std::vector<std::string> lines;
  for (int i = 0; i < strings.Count(); ++i) {
    lines.push_back(strings.Strings(i));
  }
  return lines;
}
