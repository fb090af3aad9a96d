#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A script for the driver: one command per line, words separated by blanks,
// "double quoted" words for texts with blanks (\" \\ \r \n \t inside), "#" to the
// end of a line a comment outside quotes.
struct ScriptCommand {
  int Line = 0;
  std::string Verb;
  std::vector<std::string> Args;
};

class EScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises EScriptError "name:line: message" for an unclosed quote or an
// unknown escape.
std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name);
