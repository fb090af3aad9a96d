/*
 * Implements TStrings' editing, its joining and splitting of text, and file loading and saving
 * through the text codec, which detects a file's encoding and keeps it for saving.
 */
#include "framework/Strings.h"

#include "framework/FileAccess.h"

// index may equal Count, which appends.
void TStrings::Insert(int index, std::string line) {
  if (index < 0 || index > Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  lines_.insert(lines_.begin() + index, std::move(line));
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  lines_.erase(lines_.begin() + index);
}

void TStrings::Clear() {
  lines_.clear();
  // A cleared list starts over as new text: UTF-8 with a trailing break.
  encoding_ = TTextEncoding::Utf8;
  trailingLineBreak_ = true;
}

std::string TStrings::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) {
      text += "\r\n";
    }
    text += lines_[i];
  }
  // An empty list gives empty text even with the trailing break on; {"a","b"} gives "a\r\nb\r\n".
  if (trailingLineBreak_ && !lines_.empty()) {
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // A CR directly followed by LF counts as one break: "a\r\n\nb" gives "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
      start = i + 1;
    }
  }
  if (start < text.size()) {
    lines.emplace_back(text.substr(start));
  }
  lines_ = std::move(lines);
}

void TStrings::LoadFromFile(const std::string& fileName) {
  // Reading and decoding come before any member changes, so a throw leaves the list as it was.
  TDecodedText decoded = DecodeTextFile(ReadRegularFile(fileName, MaxFileSize));
  SetText(decoded.Text);
  encoding_ = decoded.Encoding;
  // An empty file counts as ending with a break.
  trailingLineBreak_ = decoded.Text.empty() || decoded.Text.back() == '\n' || decoded.Text.back() == '\r';
}

void TStrings::SaveToFile(const std::string& fileName, TTextEncoding encoding) const {
  ReplaceFileContent(fileName, EncodeForSaving(Text(), encoding, fileName));
}

std::string EncodeForSaving(std::string text, TTextEncoding encoding, const std::string& fileName) {
  std::size_t unrepresentable = 0;
  std::string bytes = EncodeTextFile(std::move(text), encoding, &unrepresentable);
  if (unrepresentable > 0) {
    throw EFCreateError("Cannot create file \"" + fileName + "\". " +
                        (unrepresentable == 1
                             ? std::string("One character of the text does not exist")
                             : std::to_string(unrepresentable) + " characters of the text do not exist") +
                        " in the file's code page.");
  }
  return bytes;
}
