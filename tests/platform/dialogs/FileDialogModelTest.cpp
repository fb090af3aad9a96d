/*
 * Tests the file dialog's model and its helpers without any windows. FileDialogModel is built over
 * a temporary folder tree and checked as it lists, filters and navigates, and as it resolves typed
 * text into Outcome results: Stay, Done, Refused or ConfirmOverwrite. It is also checked reading
 * and answering OPENFILENAME records within their buffer sizes. Free-function tests cover
 * converting and parsing filter strings, case-insensitive wildcard matching and natural ordering
 * of names. A final test checks the geometry from FileDialogLayout::Compute. The fixture builds a
 * fresh tree for each test and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogModel.h"

namespace fs = std::filesystem;

namespace {

using Outcome = FileDialogModel::Outcome;

// Filter indexes are 1-based here: Open passes 1 for the KEY filter, and SelectFilter(2) picks All
// files.
const std::vector<FileFilter> KeyFilters{{"KEY Files (*.KEY)", {"*.KEY"}}, {"All files (*.*)", {"*.*"}}};

// root/
//   Docs/ (inner.key)  docs2/  .hidden/
//   a.key  B.KEY  c.txt  file2.key  file10.key  .secret.key  bad<0xFF>.key
class FileDialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs and tests from sharing a folder.
    root = fs::temp_directory_path() / ("vx-filedialog-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left behind by an earlier run under the same name.
    fs::remove_all(root);
    for (const char* d : {"Docs", "docs2", ".hidden"}) {
      fs::create_directories(root / d);
    }
    for (const char* f : {"a.key", "B.KEY", "c.txt", "file2.key", "file10.key", ".secret.key", "Docs/inner.key"}) {
      Touch(root / f);
    }
    // A name with a byte that is not valid UTF-8. Its content lets the odd-bytes test confirm that
    // the right file was opened.
    Touch(root / std::string("bad\xff.key"), "odd bytes");
  }
  void TearDown() override { fs::remove_all(root); }

  // Creates or truncates the file and writes content into it.
  static void Touch(const fs::path& p, const std::string& content = "x") { std::ofstream(p) << content; }

  // Adds "/" to folders other than "..", so the expected lists can tell folders from files.
  static std::vector<std::string> Names(const FileDialogModel& m) {
    std::vector<std::string> out;
    for (const auto& e : m.Entries()) {
      out.push_back(e.IsFolder && !e.IsParent ? e.Display + "/" : e.Display);
    }
    return out;
  }

  // An Open model over root, starting at the KEY filter, with no file name.
  FileDialogModel Open(DWORD flags = 0) {
    return FileDialogModel(FileDialogModel::Kind::Open, KeyFilters, 1, root, "", flags);
  }

  fs::path root;
};

TEST_F(FileDialogModelTest, ListsFoldersFirstThenMatchingFilesNaturallyWithoutHiddenOnes) {
  FileDialogModel m = Open();
  EXPECT_EQ(m.Folder(), root);
  // ".." comes first, then folders, then files compared ignoring case and with numbers by value
  // (file2 before file10). The KEY filter drops c.txt, the dot names are hidden, and the odd byte
  // is shown as U+FFFD.
  const std::vector<std::string> expected{"..",    "Docs/",         "docs2/",    "a.key",
                                          "B.KEY", "bad\uFFFD.key", "file2.key", "file10.key"};
  EXPECT_EQ(Names(m), expected);

  m.SelectFilter(2);
  EXPECT_EQ(m.FilterIndex(), 2);
  EXPECT_NE(std::find(Names(m).begin(), Names(m).end(), "c.txt"), Names(m).end());
  m.SelectFilter(7);  // out of range: unchanged
  EXPECT_EQ(m.FilterIndex(), 2);

  // OFN_FORCESHOWHIDDEN lists the dot-named folder and file.
  FileDialogModel all = Open(OFN_FORCESHOWHIDDEN);
  std::vector<std::string> names = Names(all);
  EXPECT_NE(std::find(names.begin(), names.end(), ".hidden/"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), ".secret.key"), names.end());
}

TEST_F(FileDialogModelTest, NavigatingByEntriesAndUp) {
  FileDialogModel m = Open();
  // Index 0 is "..", so Docs is at index 1.
  ASSERT_EQ(m.Entries()[1].Display, "Docs");
  EXPECT_EQ(m.Choose(1).Result, Outcome::Stay);
  EXPECT_EQ(m.Folder(), root / "Docs");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"..", "inner.key"}));
  ASSERT_TRUE(m.Entries()[0].IsParent);
  // Choosing ".." goes up to root.
  EXPECT_EQ(m.Choose(0).Result, Outcome::Stay);
  EXPECT_EQ(m.Folder(), root);
  // Choosing a file answers it; out of range does nothing.
  Outcome chosen = m.Choose(3);
  EXPECT_EQ(chosen.Result, Outcome::Done);
  EXPECT_EQ(chosen.Path, root / "a.key");
  EXPECT_EQ(m.Choose(1000).Result, Outcome::Stay);
  // At the root there is nothing above.
  ASSERT_TRUE(m.Navigate("/"));
  // At "/" no ".." entry is offered, and GoUp fails.
  EXPECT_TRUE(m.Entries().empty() || !m.Entries()[0].IsParent);
  EXPECT_FALSE(m.GoUp());
}

TEST_F(FileDialogModelTest, TypedTextIsResolvedAgainstTheCurrentFolder) {
  FileDialogModel m = Open();
  struct Step {
    std::string Typed;
    Outcome::Action Result;
    fs::path Folder;  // afterwards
    fs::path Path;    // the answer, for Done
  };
  // The steps run in order on one model, each from the folder the previous one left. A relative
  // name with a folder part, such as "../a.key", answers the file without leaving docs2. Absolute
  // paths are taken as given, and spaces around a name are trimmed.
  const Step steps[] = {
      {"  ", Outcome::Stay, root, {}},
      {"Docs", Outcome::Stay, root / "Docs", {}},
      {"../", Outcome::Stay, root, {}},
      {"Docs/../docs2/", Outcome::Stay, root / "docs2", {}},
      {"../a.key", Outcome::Done, root / "docs2", root / "a.key"},
      {(root / "B.KEY").string(), Outcome::Done, root / "docs2", root / "B.KEY"},
      {(root / "Docs").string(), Outcome::Stay, root / "Docs", {}},
      {" inner.key ", Outcome::Done, root / "Docs", root / "Docs" / "inner.key"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Typed);
    Outcome o = m.Accept(s.Typed);
    EXPECT_EQ(o.Result, s.Result) << o.Message;
    EXPECT_EQ(m.Folder(), s.Folder);
    if (s.Result == Outcome::Done) {
      EXPECT_EQ(o.Path, s.Path);
    }
  }
}

TEST_F(FileDialogModelTest, TypedPatternsRefilterUntilATypeIsChosen) {
  FileDialogModel m = Open();
  // A typed wildcard replaces the filter for the listing and answers Stay.
  EXPECT_EQ(m.Accept("*.txt").Result, Outcome::Stay);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"..", "Docs/", "docs2/", "c.txt"}));
  // ";" separates patterns, each matched ignoring case.
  EXPECT_EQ(m.Accept("*.TXT;a.*").Result, Outcome::Stay);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"..", "Docs/", "docs2/", "a.key", "c.txt"}));
  // Entering Docs applies "*.key" there.
  EXPECT_EQ(m.Accept("Docs/*.key").Result, Outcome::Stay);  // a folder part is entered first
  EXPECT_EQ(m.Folder(), root / "Docs");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"..", "inner.key"}));
  // Choosing a type again and then moving up lists root with the KEY filter: 8 names, as in the
  // first test.
  m.SelectFilter(1);
  m.Accept("..");
  EXPECT_EQ(Names(m).size(), 8u);  // back to the KEY filter
}

TEST_F(FileDialogModelTest, OpenRefusesMissingFilesSaveAcceptsNewNamesInExistingFolders) {
  FileDialogModel open = Open();
  Outcome missing = open.Accept("nothere.key");
  // The refusal message names the file and says it was not found, and the folder is unchanged.
  EXPECT_EQ(missing.Result, Outcome::Refused);
  EXPECT_NE(missing.Message.find("nothere.key"), std::string::npos);
  EXPECT_NE(missing.Message.find("File not found"), std::string::npos);
  EXPECT_EQ(open.Folder(), root);
  EXPECT_EQ(open.Accept("nofolder/x.key").Result, Outcome::Refused);

  // A Save model takes a new name in an existing folder as it is, with no extension added when
  // none is set.
  FileDialogModel save(FileDialogModel::Kind::Save, KeyFilters, 1, root);
  Outcome fresh = save.Accept("new name");
  EXPECT_EQ(fresh.Result, Outcome::Done);
  EXPECT_EQ(fresh.Path, root / "new name");
  Outcome noFolder = save.Accept("nofolder/x.key");
  EXPECT_EQ(noFolder.Result, Outcome::Refused);
  EXPECT_NE(noFolder.Message.find("Path does not exist"), std::string::npos);
  EXPECT_EQ(save.Accept("a.key").Result, Outcome::Done);  // no overwrite prompt asked for

  // OFN_OVERWRITEPROMPT asks before an existing file is answered, and ".key" is the default
  // extension.
  FileDialogModel prompt(FileDialogModel::Kind::Save, KeyFilters, 1, root, "", OFN_OVERWRITEPROMPT, ".key");
  Outcome over = prompt.Accept("a");  // the default extension makes it a.key, which exists
  EXPECT_EQ(over.Result, Outcome::ConfirmOverwrite);
  EXPECT_EQ(over.Path, root / "a.key");
  EXPECT_NE(over.Message.find("already exists"), std::string::npos);
  // "z" does not exist, yet it still gets the default extension.
  EXPECT_EQ(prompt.Accept("z").Path, root / "z.key");
  EXPECT_EQ(prompt.Accept("z.txt").Path, root / "z.txt");  // an extension of its own is kept
}

TEST_F(FileDialogModelTest, OddBytesAreShownReplacedButOpenedAsTheyAre) {
  FileDialogModel m = Open();
  std::size_t index = 0;
  // Looks the entry up by its shown name, with the replacement character.
  while (index < m.Entries().size() && m.Entries()[index].Display != "bad\uFFFD.key") {
    ++index;
  }
  ASSERT_LT(index, m.Entries().size());
  Outcome o = m.Choose(index);
  ASSERT_EQ(o.Result, Outcome::Done);
  // Opening the answered path reads "odd bytes", so the path kept the original byte.
  std::ifstream in(o.Path);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "odd bytes");
}

TEST_F(FileDialogModelTest, UnreadableOrMissingFoldersAreRefusedAndTheListingStays) {
  FileDialogModel m = Open();
  const std::size_t before = m.Entries().size();
  // A failed Navigate sets ListingError and leaves both the folder and the entries as they were.
  EXPECT_FALSE(m.Navigate(root / "a.key"));  // a file, not a folder
  EXPECT_FALSE(m.ListingError().empty());
  EXPECT_FALSE(m.Navigate(root / "gone"));
  EXPECT_NE(m.ListingError().find("does not exist"), std::string::npos);
  EXPECT_EQ(m.Folder(), root);
  EXPECT_EQ(m.Entries().size(), before);
  if (::geteuid() != 0) {  // permissions do not stop the super-user
    // With no permissions docs2 cannot be listed. It is restored afterwards so that TearDown can
    // remove it.
    fs::permissions(root / "docs2", fs::perms::none);
    Outcome o = m.Accept("docs2");
    EXPECT_EQ(o.Result, Outcome::Refused);
    EXPECT_NE(o.Message.find("Access is denied"), std::string::npos);
    fs::permissions(root / "docs2", fs::perms::owner_all);
  }
  // A start folder that cannot be listed falls back to the working folder.
  FileDialogModel elsewhere(FileDialogModel::Kind::Open, KeyFilters, 1, root / "gone");
  // root/gone cannot be listed, so the model starts in the process's working folder.
  EXPECT_EQ(elsewhere.Folder(), fs::current_path());
}

TEST_F(FileDialogModelTest, TenThousandFilesInNaturalOrder) {
  fs::path big = root / "big";
  fs::create_directory(big);
  for (int i = 1; i <= 10000; ++i) {
    std::ofstream(big / ("f" + std::to_string(i) + ".key"));
  }
  FileDialogModel m(FileDialogModel::Kind::Open, KeyFilters, 1, big);
  // 10000 files plus the ".." entry.
  ASSERT_EQ(m.Entries().size(), 10001u);
  EXPECT_EQ(m.Entries()[1].Display, "f1.key");
  EXPECT_EQ(m.Entries()[2].Display, "f2.key");
  // Numbers compare by value, so f10 is the tenth file, at index 10.
  EXPECT_EQ(m.Entries()[10].Display, "f10.key");
  EXPECT_EQ(m.Entries().back().Display, "f10000.key");
}

TEST_F(FileDialogModelTest, TheRecordIsReadAndAnsweredWithinItsBuffers) {
  const std::string filter = FilterFromFramework("KEY Files (*.KEY)|*.KEY");
  char file[64];
  std::memset(file, 'q', sizeof(file));  // no terminator: the name is read only up to nMaxFile
  std::memcpy(file, "Docs/in", 7);
  OPENFILENAME record;
  record.lpstrFilter = filter.c_str();
  record.lpstrFile = file;
  // nMaxFile limits the name to its first 7 bytes, "Docs/in".
  record.nMaxFile = 7;
  std::string dir = root.string();
  record.lpstrInitialDir = dir.c_str();
  FileDialogModel m(FileDialogModel::Kind::Open, record);
  // The folder part of the name is joined to lpstrInitialDir, and only "in" stays as the file
  // name.
  EXPECT_EQ(m.Folder(), root / "Docs");  // the name's folder part
  EXPECT_EQ(m.FileName(), "in");
  EXPECT_EQ(m.FilterIndex(), 1);
  ASSERT_EQ(m.Filters().size(), 1u);
  EXPECT_EQ(m.Filters()[0].Description, "KEY Files (*.KEY)");

  const fs::path answer = root / "Docs" / "inner.key";
  const std::string full = answer.string();
  DWORD error = 0;
  std::vector<char> small(full.size(), 'z');  // one byte short of the terminator
  record.lpstrFile = small.data();
  record.nMaxFile = static_cast<DWORD>(small.size());
  // The buffer is one byte short, so Store fails with FNERR_BUFFERTOOSMALL. It writes the size
  // needed, counting the terminator, into the first two bytes as a WORD.
  EXPECT_FALSE(m.Store(answer, record, &error));
  EXPECT_EQ(error, FNERR_BUFFERTOOSMALL);
  WORD needed;
  std::memcpy(&needed, small.data(), sizeof(needed));
  EXPECT_EQ(needed, full.size() + 1);

  // Exactly the path plus its terminator.
  std::vector<char> enough(full.size() + 1);
  char title[16];
  record.lpstrFile = enough.data();
  record.nMaxFile = static_cast<DWORD>(enough.size());
  record.lpstrFileTitle = title;
  record.nMaxFileTitle = sizeof(title);
  ASSERT_TRUE(m.Store(answer, record, &error));
  EXPECT_EQ(std::string(enough.data()), full);
  // nFileOffset and nFileExtension are offsets into lpstrFile: the name starts at the first, and
  // the extension after the dot starts at the second.
  EXPECT_EQ(std::string(enough.data() + record.nFileOffset), "inner.key");
  EXPECT_EQ(std::string(enough.data() + record.nFileExtension), "key");
  // lpstrFileTitle receives the name alone.
  EXPECT_EQ(std::string(title), "inner.key");
  EXPECT_EQ(record.nFilterIndex, 1u);
}

TEST(FileFilterTest, FrameworkFormBecomesTheDoubleNulList) {
  using namespace std::string_literals;
  // Each "|" becomes a NUL, and one more NUL ends the list.
  EXPECT_EQ(FilterFromFramework("KEY Files (*.KEY)|*.KEY"), "KEY Files (*.KEY)\0*.KEY\0\0"s);
  EXPECT_EQ(FilterFromFramework("A|*.a;*.b|B|*.b"), "A\0*.a;*.b\0B\0*.b\0\0"s);
  EXPECT_EQ(FilterFromFramework("A|*.a|Dangling"), "A\0*.a\0\0"s);  // a description without patterns is dropped
  // Empty input still yields the two terminating NULs.
  EXPECT_EQ(FilterFromFramework(""), "\0\0"s);

  // Patterns are split on ";" and trimmed of spaces.
  std::vector<FileFilter> parsed = ParseFilterList(FilterFromFramework("A|*.a; *.b |B|*.c").c_str());
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].Description, "A");
  EXPECT_EQ(parsed[0].Patterns, (std::vector<std::string>{"*.a", "*.b"}));
  EXPECT_EQ(parsed[1].Patterns, (std::vector<std::string>{"*.c"}));
  // Cut short: no read past the bytes given.
  EXPECT_EQ(ParseFilterList(std::string_view("A\0*.a\0B", 7)).size(), 1u);
  // A null list parses to no filters.
  EXPECT_TRUE(ParseFilterList(static_cast<LPCSTR>(nullptr)).empty());
}

TEST(FileFilterTest, PatternsMatchIgnoringCase) {
  struct Case {
    const char* Name;
    const char* Pattern;
    bool Matches;
  };
  // "*" must carry the match through to the end, so ".bak" fails. "*.*" also matches a name
  // without a dot. "?" matches exactly one character. Against "*a*a*a*c" the name has no "c", so
  // it fails despite the stars.
  const Case cases[] = {
      {"notes.key", "*.KEY", true},
      {"NOTES.KEY", "*.key", true},
      {"notes.key.bak", "*.KEY", false},
      {"key", "*.KEY", false},
      {"README", "*.*", true},
      {"a.b", "?.?", true},
      {"ab.b", "?.?", false},
      {"x.tar.gz", "*.gz", true},
      {"aaaaaaaaaaaaaaaab", "*a*a*a*c", false},
      {"", "*", true},
      {"", "?", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
  }
}

TEST(NaturalOrderTest, NumbersCompareByValueLettersIgnoringCase) {
  std::vector<std::string> names{"file10", "File2", "file1", "file01", "a", "B", "file2b", "file"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  // "file" comes before "file1" as the shorter prefix. "file1" and "file01" have equal numbers, so
  // the expected order relies on NaturalLess deciding between them, since std::sort is not stable.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "file", "file1", "file01", "File2", "file2b", "file10"}));
}

TEST(FileDialogLayoutTest, SizingKeepsButtonsAtTheCornerAndGrowsTheList) {
  const FileDialogLayout small = FileDialogLayout::Compute(SIZE{400, 260}, true);
  const FileDialogLayout large = FileDialogLayout::Compute(SIZE{700, 500}, true);
  EXPECT_EQ(large.CancelButton.right, 700 - FileDialogLayout::Margin);
  EXPECT_EQ(large.CancelButton.bottom, 500 - FileDialogLayout::Margin);
  // The size grows by 300 by 240 (700-400, 500-260), and the list grows by exactly that.
  EXPECT_EQ(large.FileList.right - large.FileList.left, small.FileList.right - small.FileList.left + 300);
  EXPECT_EQ(large.FileList.bottom - large.FileList.top, small.FileList.bottom - small.FileList.top + 240);
  // Cancel sits Gap below OK.
  EXPECT_EQ(large.OkButton.bottom + FileDialogLayout::Gap, large.CancelButton.top);
  EXPECT_EQ(large.SizeGrip.right, 700);
  // Nothing overlaps: the list ends above the name row, fields end before the buttons.
  for (const FileDialogLayout& l : {small, large}) {
    EXPECT_LT(l.FileList.bottom, l.NameEdit.top);
    EXPECT_LT(l.NameEdit.right, l.OkButton.left);
    EXPECT_LT(l.TypeCombo.right, l.CancelButton.left);
    EXPECT_LT(l.FolderLine.right, l.UpButton.left);
    EXPECT_LT(l.NameEdit.bottom, l.TypeCombo.top);
  }
  // Smaller than the minimum lays out as the minimum; no grip unless sizable.
  const FileDialogLayout tiny = FileDialogLayout::Compute(SIZE{10, 10}, false);
  EXPECT_EQ(tiny.CancelButton.right, FileDialogLayout::MinimumClient.cx - FileDialogLayout::Margin);
  EXPECT_GT(tiny.FileList.bottom, tiny.FileList.top);
  EXPECT_TRUE(IsRectEmpty(tiny.SizeGrip));
}

}  // namespace
