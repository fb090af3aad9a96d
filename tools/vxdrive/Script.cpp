/*
 * Splits script text into lines and each line into words, making one command per line that holds a
 * word: its line number counted from 1, the first word as the verb and the rest as arguments.
 * LineReader walks a single line from left to right. Spaces, tabs and carriage returns separate
 * words, a "#" where a word would begin ends the line, and a double quote there opens a quoted
 * word with escapes. Errors carry a "name:line" prefix.
 */
#include "Script.h"

namespace {

class LineReader {
 public:
  LineReader(std::string_view line, std::string where) : line_(line), where_(std::move(where)) {}

  std::vector<std::string> Words() {
    std::vector<std::string> words;
    while (true) {
      SkipBlanks();
      // A "#" starts a comment only where a word would begin; inside a bare word such as a#b it is
      // kept.
      if (pos_ >= line_.size() || line_[pos_] == '#')
        return words;
      // A quote opens a quoted word only at the start of a word; a quote inside a bare word is
      // kept as a literal character.
      words.push_back(line_[pos_] == '"' ? Quoted() : Bare());
    }
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\r'))
      ++pos_;
  }

  std::string Bare() {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] != ' ' && line_[pos_] != '\t' && line_[pos_] != '\r')
      ++pos_;
    return std::string(line_.substr(start, pos_ - start));
  }

  // The closing quote ends the word without needing a blank after it, so "a"b yields the two words
  // a and b.
  std::string Quoted() {
    std::string out;
    ++pos_;
    while (pos_ < line_.size()) {
      const char c = line_[pos_++];
      if (c == '"')
        return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character of the line drops out of the loop into the missing-quote
      // error.
      if (pos_ >= line_.size())
        break;
      const char e = line_[pos_++];
      switch (e) {
        case '"':
        case '\\':
          out += e;
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'x': {
          // \xNN: any byte, for files that are not plain text.
          const auto hex = [](char h) {
            return h >= '0' && h <= '9'   ? h - '0'
                   : h >= 'a' && h <= 'f' ? h - 'a' + 10
                   : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                          : -1;
          };
          const int high = pos_ < line_.size() ? hex(line_[pos_]) : -1;
          const int low = pos_ + 1 < line_.size() ? hex(line_[pos_ + 1]) : -1;
          if (high < 0 || low < 0)
            throw EScriptError(where_ + ": \\x needs two hex digits");
          // e.g. \x41 gives high 4 and low 1, so the byte 4*16+1 = 65.
          out += static_cast<char>(high * 16 + low);
          pos_ += 2;
          break;
        }
        default:
          throw EScriptError(where_ + ": unknown escape \\" + std::string(1, e));
      }
    }
    throw EScriptError(where_ + ": closing quote missing");
  }

  std::string_view line_;
  std::string where_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text, const std::string& name) {
  std::vector<ScriptCommand> commands;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Lines split on '\n' only; a '\r' left at the end of a line is skipped as a blank, so CRLF
    // text parses the same. A final newline leaves the text empty and adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    std::vector<std::string> words = LineReader(line, name + ":" + std::to_string(lineNumber)).Words();
    // Blank and comment-only lines make no command but still count toward the line numbers.
    if (words.empty())
      continue;
    ScriptCommand command;
    command.Line = lineNumber;
    command.Verb = std::move(words.front());
    command.Args.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    commands.push_back(std::move(command));
  }
  return commands;
}
