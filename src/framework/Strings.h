#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// File errors of the framework, shown by the application's error box.
class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFCreateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a text file's bytes were (and will be) encoded.
enum class TTextEncoding { Utf8, Utf8WithBom, Arabic1256 };

// A list of UTF-8 lines that loads and saves text files.
class TStrings {
 public:
  // Files larger than this are refused rather than read into memory.
  static constexpr std::uintmax_t MaxFileSize = 256u * 1024u * 1024u;

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Strings(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  void SetStrings(int index, std::string line) { lines_.at(static_cast<std::size_t>(index)) = std::move(line); }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear();

  // The lines joined with CR LF after each, as a file holds them.
  std::string Text() const;
  // Splits on CR LF, LF or CR; a final line break does not start a new line.
  void SetText(std::string_view text);

  // UTF-8 (with or without a byte-order mark) when the bytes are valid UTF-8,
  // else Arabic code page 1256. The list is unchanged when reading fails.
  void LoadFromFile(const std::string& fileName);
  // Writes in the encoding the text came from (UTF-8 for new text, or when
  // the code page cannot hold it), through a temporary file renamed over the
  // target only after a complete, flushed write: on failure an existing file
  // is left untouched.
  void SaveToFile(const std::string& fileName) const;

  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }

 private:
  std::vector<std::string> lines_;
  TTextEncoding encoding_ = TTextEncoding::Utf8;
};
