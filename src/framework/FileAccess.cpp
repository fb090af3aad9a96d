#include "framework/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error) { return std::strerror(error); }

// Why a file of this kind cannot be read or written as text, or "" for a
// regular file.
std::string KindProblem(mode_t mode) {
  if (S_ISREG(mode)) {
    return "";
  }
  if (S_ISDIR(mode)) {
    return "It is a folder.";
  }
  if (S_ISFIFO(mode)) {
    return "It is a pipe, not a file.";
  }
  if (S_ISSOCK(mode)) {
    return "It is a socket, not a file.";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "It is a device, not a file.";
  }
  return "It is not a regular file.";
}

// Closes the descriptor on every path.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting whether the close (and the writes it completes) worked.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

// The file a name finally stands for: symbolic links followed, the last one
// possibly dangling (its target is then created).
std::string ResolveLinks(const std::string& fileName, const std::string& reasonPrefix) {
  fs::path path = fileName;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return path.string();
    }
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      throw EFCreateError(reasonPrefix + ec.message());
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw EFCreateError(reasonPrefix + SystemReason(ELOOP));
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::string ReadRegularFile(const std::string& fileName, std::uintmax_t maxSize, std::size_t spare) {
  const auto fail = [&](const std::string& reason) {
    return EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
  };
  // Non-blocking, so that a FIFO that slipped in after the check below does
  // not hang the open; the descriptor's own kind is checked again.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) {
    throw fail(SystemReason(errno));
  }
  if (const std::string problem = KindProblem(st.st_mode); !problem.empty()) {
    throw fail(problem);
  }
  FileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    throw fail(SystemReason(errno));
  }
  if (::fstat(fd.Get(), &st) != 0) {
    throw fail(SystemReason(errno));
  }
  if (const std::string problem = KindProblem(st.st_mode); !problem.empty()) {
    throw fail(problem);
  }
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > maxSize) {
    throw fail("The file is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MB.");
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size) + spare);
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (true) {
    if (got == bytes.size()) {
      // The file may have grown since fstat: read on until its end.
      if (bytes.size() >= maxSize) {
        char probe = 0;
        const ssize_t more = ::read(fd.Get(), &probe, 1);
        if (more == 0) {
          break;
        }
        throw fail("The file is larger than " + std::to_string(maxSize / (1024 * 1024)) + " MB.");
      }
      bytes.resize(std::min<std::size_t>(bytes.size() + 65536, maxSize));
    }
    const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw fail(SystemReason(errno));
    }
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void ReplaceFileContent(const std::string& fileName, std::string_view bytes) {
  const std::string prefix = "Cannot create file \"" + fileName + "\". ";
  const auto fail = [&](const std::string& reason) { return EFCreateError(prefix + reason); };
  const fs::path target = ResolveLinks(fileName, prefix);

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) {
    throw fail(SystemReason(errno));
  }
  mode_t mode = NewFileMode();
  if (exists) {
    if (const std::string problem = KindProblem(existing.st_mode); !problem.empty()) {
      throw fail(problem);
    }
    // No write permission for anyone means read-only, also for a user whom
    // permissions do not bind.
    if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
      throw fail("It is read-only.");
    }
    mode = existing.st_mode & 07777;
  }

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temp = (folder / ".vx-XXXXXX").string();
  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    throw fail(SystemReason(errno));
  }
  const auto discard = [&](int error) {
    ::unlink(temp.c_str());
    return fail(SystemReason(error));
  };
  if (exists) {
    // Only where this user may; otherwise the new file is the user's own.
    [[maybe_unused]] const int ignored = ::fchown(fd.Get(), existing.st_uid, existing.st_gid);
  }
  if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
    const int error = errno;
    throw discard(error);
  }
  if (!fd.Close()) {
    throw discard(errno);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    throw discard(errno);
  }
  // The rename itself reaches the disk with the folder.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) {
    ::fsync(dir.Get());
  }
}
