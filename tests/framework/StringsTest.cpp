/*
 * Tests TStrings, a list of lines. The tests cover how SetText splits text into lines, how
 * LoadFromFile detects a file's encoding and SaveToFile writes the same bytes back, and how a save
 * fails when the list holds text its encoding cannot represent. They also check that failed loads
 * leave the list unchanged and that failed saves leave the old file, no stray files and the file
 * mode untouched. TempFolder gives each test a fresh directory, and WriteBytes and ReadBytes move
 * raw bytes in and out of it.
 */
#include "framework/Strings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // The pid and a per-process counter keep folders apart across test processes and across tests
    // within one run.
    path_ = fs::temp_directory_path() / ("vx-strings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The notice text of the editor in code page 1256.
const std::string Arabic1256 = " ! \xca\xe3\xca \xc7\xe1\xda\xe3\xe1\xed\xc9 \xc8\xe4\xcc\xc7\xcd";

}  // namespace

TEST(Strings, SetTextSplitsOnEveryLineBreak) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // "\r\n", "\n" and "\r" each end a line, but "\n\r" counts as two breaks. A final break adds no
  // empty line, so "\n" gives one empty line and "" gives none.
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\nb", {"a", "b"}}, Case{"a\nb\n", {"a", "b"}},
                        Case{"a\rb\r", {"a", "b"}}, Case{"a\r\n\r\nb", {"a", "", "b"}}, Case{"\n", {""}},
                        Case{"a\n\rb", {"a", "", "b"}}}) {
    TStrings s;
    s.SetText(c.text);
    std::vector<std::string> got;
    for (int i = 0; i < s.Count(); ++i) {
      got.push_back(s.Strings(i));
    }
    EXPECT_EQ(got, c.lines) << c.text;
  }
  TStrings s;
  s.SetText("x\ny");
  // Text ends every line, including the last one, with "\r\n".
  EXPECT_EQ(s.Text(), "x\r\ny\r\n");
}

TEST(Strings, EncodingsRoundTrip) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    TTextEncoding encoding;
    std::string firstLine;
  };
  // The in-memory lines are UTF-8. The last case expects bytes in code page 1256 to be detected as
  // such, decoded to UTF-8 on load, and encoded back to the same bytes on save.
  const Case cases[] = {
      {"plain\r\nsecond\r\n", TTextEncoding::Utf8, "plain"},
      {"\xEF\xBB\xBFwith bom\r\n", TTextEncoding::Utf8WithBom, "with bom"},
      {"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7\r\n", TTextEncoding::Utf8, "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"},
      {Arabic1256 + "\r\n", TTextEncoding::Arabic1256,
       " ! \xd8\xaa\xd9\x85\xd8\xaa \xd8\xa7\xd9\x84\xd8\xb9\xd9\x85\xd9\x84\xd9\x8a\xd8\xa9 "
       "\xd8\xa8\xd9\x86\xd8\xac\xd8\xa7\xd8\xad"},
  };
  for (const Case& c : cases) {
    const std::string in = folder.File("in.key");
    const std::string out = folder.File("out.key");
    WriteBytes(in, c.bytes);
    TStrings s;
    s.LoadFromFile(in);
    EXPECT_EQ(s.Encoding(), c.encoding);
    ASSERT_GE(s.Count(), 1);
    EXPECT_EQ(s.Strings(0), c.firstLine);
    s.SaveToFile(out);
    EXPECT_EQ(ReadBytes(out), c.bytes);
  }
}

TEST(Strings, TextTheCodePageCannotHoldIsSavedOnlyInAnEncodingChosenForIt) {
  TempFolder folder;
  WriteBytes(folder.File("a.key"), Arabic1256);
  TStrings s;
  s.LoadFromFile(folder.File("a.key"));
  s.Add("\xe4\xb8\xad");  // a character outside code page 1256
  EXPECT_EQ(s.Unrepresentable(), 1u);
  EXPECT_THROW(s.SaveToFile(folder.File("b.key")), EFCreateError);
  EXPECT_FALSE(fs::exists(folder.File("b.key")));
  s.SaveToFile(folder.File("b.key"), TTextEncoding::Utf8);
  TStrings back;
  back.LoadFromFile(folder.File("b.key"));
  EXPECT_EQ(back.Encoding(), TTextEncoding::Utf8);
  EXPECT_EQ(back.Strings(1), "\xe4\xb8\xad");
}

TEST(Strings, ReadErrorsLeaveTheListAlone) {
  TempFolder folder;
  const std::string big = folder.File("big.key");
  WriteBytes(big, "");
  fs::resize_file(big, TStrings::MaxFileSize + 1);  // sparse: costs no disk
  // A missing file, an empty path and a file one byte over MaxFileSize must all raise EFOpenError
  // before the list is touched.
  for (const std::string& path : {folder.File("missing.key"), folder.File(""), big}) {
    TStrings s;
    s.Add("kept");
    EXPECT_THROW(s.LoadFromFile(path), EFOpenError) << path;
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Strings(0), "kept");
  }
}

TEST(Strings, FailedSaveLeavesTheOldFileAndNoLitter) {
  TempFolder folder;
  const std::string target = folder.File("notes.key");
  WriteBytes(target, "old contents\r\n");
  ::chmod(target.c_str(), 0640);
  TStrings s;
  s.SetText(std::string(4096, 'x'));

  // Writes beyond 100 bytes fail, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // Ignoring SIGXFSZ turns a write past the size limit into a failed write instead of a killed
  // process. The old limit is restored right after the save.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(s.SaveToFile(target), EFCreateError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_EQ(ReadBytes(target), "old contents\r\n");
  // Exactly one entry is left in the folder, so a failed save leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(target).parent_path()), fs::directory_iterator{}), 1);
  EXPECT_THROW(s.SaveToFile(folder.File("no-such-folder/x.key")), EFCreateError);

  s.SaveToFile(target);
  struct stat st {};
  ::stat(target.c_str(), &st);
  // A successful save keeps the target's 0640 mode. The size 4098 is the 4096 x's plus the "\r\n"
  // after the only line.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadBytes(target).size(), 4098u);
}
