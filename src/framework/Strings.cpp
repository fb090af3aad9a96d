#include "framework/Strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/text/CodePage.h"
#include "platform/text/Utf8.h"

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

std::string SystemReason(int error) { return std::strerror(error); }

bool IsValidUtf8(std::string_view bytes) { return FindInvalidUtf8(bytes) == std::string_view::npos; }

std::string ReadWholeFile(const std::string& fileName) {
  const auto fail = [&](const std::string& reason) -> EFOpenError {
    return EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
  };
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec)) {
    throw fail("It is a folder.");
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    throw fail(SystemReason(errno));
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) {
    throw fail("Its size cannot be read.");
  }
  if (static_cast<std::uintmax_t>(size) > TStrings::MaxFileSize) {
    throw fail("The file is larger than " + std::to_string(TStrings::MaxFileSize / (1024 * 1024)) + " MB.");
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  if (in.gcount() != size) {
    throw fail("It could not be read to the end.");
  }
  return bytes;
}

// Writes all of data to fd, retrying short writes.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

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
  encoding_ = TTextEncoding::Utf8;
}

std::string TStrings::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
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
  const std::string bytes = ReadWholeFile(fileName);
  std::string_view view = bytes;
  TTextEncoding encoding = TTextEncoding::Utf8;
  std::string utf8;
  if (view.substr(0, Bom.size()) == Bom && IsValidUtf8(view.substr(Bom.size()))) {
    encoding = TTextEncoding::Utf8WithBom;
    utf8 = std::string(view.substr(Bom.size()));
  } else if (IsValidUtf8(view)) {
    utf8 = bytes;
  } else {
    encoding = TTextEncoding::Arabic1256;
    utf8 = CodePageToUtf8(view, CP_ARABIC);
  }
  SetText(utf8);
  encoding_ = encoding;
}

void TStrings::SaveToFile(const std::string& fileName) const {
  const auto fail = [&](const std::string& reason) -> EFCreateError {
    return EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
  };
  std::string bytes = Text();
  if (encoding_ == TTextEncoding::Arabic1256) {
    int replaced = 0;
    std::string encoded = Utf8ToCodePage(bytes, CP_ARABIC, &replaced);
    if (replaced == 0) {
      bytes = std::move(encoded);
    }  // else: the code page cannot hold the text; UTF-8 keeps every character
  } else if (encoding_ == TTextEncoding::Utf8WithBom) {
    bytes.insert(0, Bom);
  }

  const std::filesystem::path target(fileName);
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) {
    throw fail("It is a folder.");
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    throw fail(SystemReason(errno));
  }
  struct stat existing {};
  const mode_t mode = ::stat(fileName.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), fileName.c_str()) != 0) {
    const int error = !written ? writeError : errno;
    ::unlink(temp.c_str());
    throw fail(SystemReason(error));
  }
}
