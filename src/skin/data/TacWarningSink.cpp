/*
 * Records each warning with the fixed caption, then passes it to the installed handler when there
 * is one.
 */
#include "skin/data/TacWarningSink.h"

void TacWarningSink::Show(std::string_view text) {
  static constexpr std::string_view caption = "Warning";
  recorded_.push_back({std::string(caption), std::string(text)});
  if (handler_) {
    handler_(caption, text);
  }
}

TacWarningSink& WarningSink() {
  static TacWarningSink sink;
  return sink;
}
