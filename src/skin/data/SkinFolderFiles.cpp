#include "skin/data/SkinFolderFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "skin/data/AsciiUpper.h"

namespace fs = std::filesystem;

namespace {

// The entry of folder named `part` as written, or else the first one whose
// name differs only in letter case.
std::optional<fs::path> FindPart(const fs::path& folder, const std::string& part) {
  std::error_code error;
  const fs::path exact = folder / part;
  if (fs::exists(exact, error)) {
    return exact;
  }
  const std::string wanted = AsciiUpper(part);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (AsciiUpper(it->path().filename().string()) == wanted) {
      return it->path();
    }
  }
  return std::nullopt;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// SkinPath and the names in a skin may use "\\" between folders.
std::string WithSlashes(std::string text) {
  for (char& c : text) {
    if (c == '\\') {
      c = '/';
    }
  }
  return text;
}

}  // namespace

std::optional<fs::path> FindSkinFile(const fs::path& folder, std::string_view name) {
  const std::string text = WithSlashes(std::string(name));
  if (text.find(':') != std::string::npos) {
    std::error_code error;
    return fs::exists(text, error) ? std::optional<fs::path>(text) : std::nullopt;
  }
  fs::path at = folder.empty() ? fs::path(".") : fs::path(WithSlashes(folder.string()));
  std::size_t start = 0;
  bool any = false;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") {
      continue;  // a leading, doubled or trailing separator
    }
    if (part == "..") {
      return std::nullopt;  // a skin's names never reach outside its folder
    }
    const auto found = FindPart(at, part);
    if (!found) {
      return std::nullopt;
    }
    at = *found;
    any = true;
  }
  return any ? std::optional<fs::path>(at) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const fs::path& path, std::uintmax_t maxSize) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > maxSize) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return std::nullopt;
    }
    if (got == 0) {
      break;  // the file shrank since it was measured: what is there is all there is
    }
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}
