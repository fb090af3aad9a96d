#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FileErrors.h"
#include "framework/TextFileCodec.h"

// A list of lines that loads and saves text files. Lines hold UTF-8 with the
// raw-byte and NUL escapes of platform/text/RawBytes.h, so a file's bytes
// come back as they were read.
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

  // The lines joined by CR LF, with one after the last line too unless
  // TrailingLineBreak is off.
  std::string Text() const;
  // Splits on CR LF, LF or CR; a final line break does not start a new line.
  void SetText(std::string_view text);
  bool TrailingLineBreak() const { return trailingLineBreak_; }
  void SetTrailingLineBreak(bool value) { trailingLineBreak_ = value; }

  // Reads the file's encoding (DecodeTextFile) and its lines; whether its last
  // line ends with a break is kept too. The list is unchanged when reading fails.
  void LoadFromFile(const std::string& fileName);
  // Writes in the encoding the text came from (UTF-8 for new text) through
  // ReplaceFileContent: on failure an existing file is left untouched.
  // Text that the encoding cannot hold is refused (EFCreateError) rather than
  // written with stand-ins: callers ask Unrepresentable() first and choose.
  void SaveToFile(const std::string& fileName) const { SaveToFile(fileName, encoding_); }
  void SaveToFile(const std::string& fileName, TTextEncoding encoding) const;
  std::size_t Unrepresentable() const { return CountUnrepresentable(Text(), encoding_); }

  TTextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TTextEncoding encoding) { encoding_ = encoding; }

 private:
  std::vector<std::string> lines_;
  TTextEncoding encoding_ = TTextEncoding::Utf8;
  bool trailingLineBreak_ = true;
};

// The text's bytes in `encoding`; EFCreateError naming fileName when the
// encoding cannot hold every character.
std::string EncodeForSaving(std::string text, TTextEncoding encoding, const std::string& fileName);
