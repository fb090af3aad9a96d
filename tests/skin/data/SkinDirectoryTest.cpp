/*
 * Tests how a stored skin folder string turns into a full backslash path against the program
 * folder, how the program folder comes from the running executable, and how such paths map onto
 * native paths under the user's data folder, which comes from XDG_DATA_HOME or else HOME.
 */
#include "skin/data/SkinDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A result always ends in a backslash; relative names join the program folder, ".." climbs one
// level, a single letter or letter-colon becomes a drive root, and a forward-slash absolute path
// keeps its slashes.
TEST(SkinDirectory, ResolvesAsTheStoredFormWritesIt) {
  const std::string program = "C:\\Program\\Vexlor\\";
  struct Case {
    const char* Value;
    const char* Expected;
  };
  for (const Case& c : {
           Case{"c:\\Skins", "c:\\Skins\\"},
           Case{"c:\\Skins\\", "c:\\Skins\\"},
           Case{"Skins", "C:\\Program\\Vexlor\\Skins\\"},
           Case{"..\\Skins", "C:\\Program\\Skins\\"},
           Case{".\\Skins", "C:\\Program\\Vexlor\\Skins\\"},
           Case{"./Skins", "C:\\Program\\Vexlor\\Skins\\"},
           Case{"d", "d:\\"},
           Case{"e:", "e:\\"},
           Case{"Skins/", "C:\\Program\\Vexlor\\Skins\\"},
           Case{"\\\\server\\skins", "\\\\server\\skins\\"},
           Case{"/srv/skins", "/srv/skins\\"},
       }) {
    EXPECT_EQ(ResolveSkinDirectory(c.Value, program), c.Expected) << c.Value;
  }
}

TEST(SkinDirectory, ProgramFolderIsTheExecutablesFolderInTheStoredForm) {
  // Reads the executable's path from /proc, then turns its separators into backslashes to match
  // the stored form.
  std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  for (char& ch : expected) {
    ch = ch == '/' ? '\\' : ch;
  }
  EXPECT_EQ(ProgramFolder(), expected + "\\");
}

TEST(SkinDirectory, DrivesMapIntoTheUserDataFolder) {
  setenv("XDG_DATA_HOME", "/data/home", 1);
  // A drive letter becomes a lower-case drive_ folder under the data folder, a rooted path without
  // a drive stays at the file system root, and a relative path stays relative.
  EXPECT_EQ(NativeSkinPath("c:\\Skins\\"), std::filesystem::path("/data/home/vexlor-editor/drive_c/Skins/"));
  EXPECT_EQ(NativeSkinPath("D:\\a\\b.asz"), std::filesystem::path("/data/home/vexlor-editor/drive_d/a/b.asz"));
  EXPECT_EQ(NativeSkinPath("\\opt\\vexlor\\Skins\\"), std::filesystem::path("/opt/vexlor/Skins/"));
  EXPECT_EQ(NativeSkinPath("Skins\\x"), std::filesystem::path("Skins/x"));
  unsetenv("XDG_DATA_HOME");
  // HOME is saved so it can be put back, since the environment is shared by every test in the
  // process.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/someone", 1);
  // With XDG_DATA_HOME unset, the data folder falls back to .local/share under HOME.
  EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/someone/.local/share/vexlor-editor"));
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
