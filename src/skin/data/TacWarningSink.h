#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Where the skin engine's few warnings go. The platform's message box serves
// them once a handler is installed; every warning is also recorded, so that
// tests and the scripted runs can see what the user would have been shown.
class TacWarningSink {
 public:
  struct Warning {
    std::string Caption;
    std::string Text;
  };
  using Handler = std::function<void(std::string_view caption, std::string_view text)>;

  // Shows a warning box captioned "Warning" with the given text.
  void Show(std::string_view text);

  // Installs the handler that shows the box; an empty one only records.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }

  const std::vector<Warning>& Recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }

 private:
  Handler handler_;
  std::vector<Warning> recorded_;
};

// The process-wide sink (user-interface thread only).
TacWarningSink& WarningSink();
