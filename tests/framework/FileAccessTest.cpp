/*
 * Tests ReadRegularFile and ReplaceFileContent in a fresh temporary folder per process. Anything
 * but a regular file is refused with EFOpenError or EFCreateError without blocking, and read-only
 * targets are refused and kept. Symbolic links are followed with the target's permission bits
 * kept, names at the length limit work, and reads honour a size limit and extra capacity. Entries
 * counts the folder to show no temporary file is left.
 */
#include "framework/FileAccess.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;

class FileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test processes apart; TearDown removes the
    // folder.
    folder = fs::temp_directory_path() / ("vx-files-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string File(const std::string& name) const { return (folder / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
  }

  fs::path folder;
};

// Runs f on a thread of its own and fails, instead of hanging the suite,
// when it does not return promptly (the blocked thread is left behind).
template <class F>
void ReturnsPromptly(F f) {
  // The promise is shared with the detached thread so it stays alive if the thread outlasts this
  // call.
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> done = finished->get_future();
  std::thread([f, finished] {
    f();
    finished->set_value();
  }).detach();
  // A fatal assertion here ends only this helper, so the caller's later checks still run.
  ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "blocked";
}

}  // namespace

// A FIFO, a folder, a device and a socket are refused at once on both paths,
// and nothing is left behind.
TEST_F(FileAccessTest, OnlyRegularFilesAreReadOrWritten) {
  // Opening a FIFO normally waits for the other end, which is why each call runs under
  // ReturnsPromptly.
  ASSERT_EQ(::mkfifo(File("pipe.key").c_str(), 0644), 0);
  fs::create_directory(File("folder.key"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, File("socket.key").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Counted after the special files exist, so the final count shows the refused calls added
  // nothing.
  const int before = Entries();
  // /dev/null is a character device outside the folder.
  for (const std::string& path : {File("pipe.key"), File("folder.key"), File("socket.key"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    bool readRefused = false;
    bool writeRefused = false;
    ReturnsPromptly([path, &readRefused] {
      try {
        ReadRegularFile(path, 1000);
      } catch (const EFOpenError&) {
        readRefused = true;
      }
    });
    ReturnsPromptly([path, &writeRefused] {
      try {
        ReplaceFileContent(path, "x");
      } catch (const EFCreateError&) {
        writeRefused = true;
      }
    });
    EXPECT_TRUE(readRefused);
    EXPECT_TRUE(writeRefused);
  }
  ::close(sock);
  EXPECT_EQ(Entries(), before);
}

TEST_F(FileAccessTest, AReadOnlyFileIsRefusedAndKept) {
  Write(File("ro.key"), "old");
  ::chmod(File("ro.key").c_str(), 0444);
  try {
    ReplaceFileContent(File("ro.key"), "new");
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Read(File("ro.key")), "old");
  // Only ro.key remains: no temporary file was left.
  EXPECT_EQ(Entries(), 1);
}

// The link stays a link; the file it points at (through a chain, or not yet
// existing) gets the content with its permission bits kept.
TEST_F(FileAccessTest, SymbolicLinksAreFollowedAndPermissionsKept) {
  fs::create_directory(File("real"));
  Write(File("real/target.key"), "old");
  ::chmod(File("real/target.key").c_str(), 0604);
  // Link targets are relative to the link's folder: link2 resolves to link1, then to
  // real/target.key.
  fs::create_symlink("real/target.key", File("link1.key"));
  fs::create_symlink("link1.key", File("link2.key"));
  ReplaceFileContent(File("link2.key"), "new");
  EXPECT_TRUE(fs::is_symlink(File("link1.key")));
  EXPECT_TRUE(fs::is_symlink(File("link2.key")));
  EXPECT_EQ(Read(File("real/target.key")), "new");
  struct stat st {};
  ::stat(File("real/target.key").c_str(), &st);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  // Only target.key is in real: no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(File("real")), fs::directory_iterator{}), 1);

  fs::create_symlink("real/fresh.key", File("dangling.key"));
  ReplaceFileContent(File("dangling.key"), "created");
  EXPECT_TRUE(fs::is_symlink(File("dangling.key")));
  EXPECT_EQ(Read(File("real/fresh.key")), "created");

  // A link to itself never resolves, so the write is refused.
  fs::create_symlink("loop.key", File("loop.key"));
  EXPECT_THROW(ReplaceFileContent(File("loop.key"), "x"), EFCreateError);
}

// The temporary name does not grow with the target's: a name at the file
// name limit is written.
TEST_F(FileAccessTest, NamesAtTheLengthLimitAreWritten) {
  // 251 'n's plus ".key" make 255 characters; the second call replaces an existing file of that
  // name.
  const std::string longName = std::string(255 - 4, 'n') + ".key";
  ReplaceFileContent(File(longName), "long");
  EXPECT_EQ(Read(File(longName)), "long");
  ReplaceFileContent(File(longName), "again");
  EXPECT_EQ(Read(File(longName)), "again");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileAccessTest, ReadingKeepsRoomAndRefusesTooLargeFiles) {
  Write(File("a.key"), "0123456789");
  // The limit 10 admits this 10-byte file, and the third argument asks for 100 bytes of spare
  // room, so capacity is at least 110; a limit of 9, or a missing file, gives EFOpenError.
  const std::string bytes = ReadRegularFile(File("a.key"), 10, 100);
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_GE(bytes.capacity(), 110u);
  EXPECT_THROW(ReadRegularFile(File("a.key"), 9), EFOpenError);
  EXPECT_THROW(ReadRegularFile(File("missing.key"), 9), EFOpenError);
}
