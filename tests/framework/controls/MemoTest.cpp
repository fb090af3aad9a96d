/*
 * Checks TMemo on a shown form: Lines and Text stay in step, lines set before the window exists
 * reach it, files load and save with their encoding detected and their bytes kept, and style
 * properties reach the window. It also checks that typing obeys MaxLength and ReadOnly, that a
 * click moves the caret, and that selections count characters. The fixture places a 300x200 memo
 * on a shown form, counts OnChange calls, and creates a per-process temporary folder that TearDown
 * removes. Typing goes through Type, which focuses the memo before sending text through the
 * backend.
 */
#include <filesystem>
#include <fstream>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Memo.h"
#include "platform/controls/EditMessages.h"

namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes with no newline translation, so saved files can be compared exactly.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MemoTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = new TForm(app.get());
    form->SetBounds(100, 100, 400, 300);
    memo = new TMemo(form);
    memo->SetParent(form);
    memo->SetBounds(0, 0, 300, 200);
    memo->OnChange = [this](TPersistent*) { ++changes; };
    form->Show();
    Pump();
    // The process id in the folder name keeps parallel test runs from sharing files.
    folder = fs::temp_directory_path() / ("vx-memo-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    fs::remove_all(folder);
    FrameworkTest::TearDown();
  }
  void Type(const std::string& text) {
    memo->SetFocus();
    backend.Text(text);
    Pump();
  }
  // Reads the style bits from the live window, so the checks see what the window really has, not
  // the stored property values.
  DWORD Style() { return static_cast<DWORD>(GetWindowLongPtr(memo->Handle(), GWL_STYLE)); }

  TForm* form = nullptr;
  TMemo* memo = nullptr;
  int changes = 0;
  fs::path folder;
};

TEST_F(MemoTest, LinesAndTextFollowEachOtherBothWays) {
  // Input mixes CR LF and bare LF. Text normalises both to CR LF, giving three lines.
  memo->Lines().SetText("one\r\ntwo\nthree");
  EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
  ASSERT_EQ(memo->Lines().Count(), 3);
  EXPECT_EQ(memo->Lines().Strings(1), "two");

  memo->Lines().Add("four");
  memo->Lines().Delete(0);
  // Add("four") appends and Delete(0) drops "one", leaving two, three, four.
  EXPECT_EQ(memo->Text(), "two\r\nthree\r\nfour");

  // What the user types is what the lines hold.
  memo->SetSelStart(static_cast<int>(memo->Text().size()));
  Type("!");
  EXPECT_EQ(memo->Lines().Strings(2), "four!");
  // Lines().Text ends with CR LF after the last line, while the memo's Text does not.
  EXPECT_EQ(memo->Lines().Text(), "two\r\nthree\r\nfour!\r\n");
  EXPECT_GT(changes, 0);
  EXPECT_TRUE(memo->Modified());

  memo->Clear();
  EXPECT_EQ(memo->Text(), "");
  EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(MemoTest, LinesBeforeTheWindowExistsReachIt) {
  auto* late = new TMemo(form);
  late->Lines().Add("first");
  late->Lines().Add("second");
  EXPECT_FALSE(late->HandleAllocated());
  late->SetParent(form);
  // The lines added while no handle existed are written into the window when SetParent creates it.
  EXPECT_EQ(GetWindowTextString(late->Handle()), "first\r\nsecond");
}

TEST_F(MemoTest, LoadAndSaveGoThroughFilesAndAFailedLoadKeepsTheText) {
  memo->SetText("keep me");
  EXPECT_THROW(memo->Lines().LoadFromFile((folder / "missing.key").string()), EFOpenError);
  EXPECT_EQ(memo->Text(), "keep me");

  std::ofstream((folder / "in.key").string(), std::ios::binary) << "alpha\r\nbeta\r\n";
  memo->Lines().LoadFromFile((folder / "in.key").string());
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta\r\n");
  // A trailing line break does not count as an extra empty line, yet Text keeps it.
  EXPECT_EQ(memo->Lines().Count(), 2);

  memo->Lines().SaveToFile((folder / "out.key").string());
  EXPECT_EQ(ReadBytes(folder / "out.key"), "alpha\r\nbeta\r\n");

  EXPECT_THROW(memo->Lines().SaveToFile((folder / "no-such-dir" / "x.key").string()), EFCreateError);
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta\r\n");
}

TEST_F(MemoTest, StylePropertiesReachTheWindowAndKeepTheText) {
  memo->SetText("text survives");
  EXPECT_TRUE(Style() & ES_MULTILINE);
  EXPECT_TRUE(Style() & ES_WANTRETURN);
  EXPECT_FALSE(Style() & (WS_VSCROLL | WS_HSCROLL));
  // These are the style bits of a freshly created memo: multiline and accepting Enter, with no
  // scroll bars and no horizontal auto-scroll.
  EXPECT_FALSE(Style() & ES_AUTOHSCROLL);  // word wrap is on by default

  memo->SetScrollBars(ssVertical);
  EXPECT_EQ(Style() & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
  memo->SetScrollBars(ssBoth);
  EXPECT_EQ(Style() & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
  memo->SetWordWrap(false);
  EXPECT_TRUE(Style() & ES_AUTOHSCROLL);
  memo->SetAlignment(taRightJustify);
  EXPECT_TRUE(Style() & ES_RIGHT);
  EXPECT_EQ(memo->Text(), "text survives");
}

TEST_F(MemoTest, ReadOnlyAndMaxLengthBindTyping) {
  memo->SetMaxLength(3);
  Type("abcdef");
  EXPECT_EQ(memo->Text(), "abc");

  // A limit of 0 lifts the restriction: after read-only is cleared, "d" makes the text four
  // characters long, past the earlier limit of 3.
  memo->SetMaxLength(0);
  memo->SetReadOnly(true);
  Type("zz");
  EXPECT_EQ(memo->Text(), "abc");
  memo->SetReadOnly(false);
  Type("d");
  EXPECT_EQ(memo->Text(), "abcd");
}

TEST_F(MemoTest, TheMousePlacesTheCaret) {
  memo->SetText("hello world\r\nsecond line");
  memo->SetSelStart(20);
  // The point (3, 5) lies before the first character, so the caret moves from 20 to 0 and the
  // selection collapses.
  backend.Click(memo->ClientToScreen({3, 5}));
  Pump();
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->SelStart(), 0);
  EXPECT_EQ(memo->SelLength(), 0);
}

TEST_F(MemoTest, SelectionCountsCharactersAndLineBreaks) {
  // Arabic letters are two bytes each in UTF-8; a line break counts two.
  memo->SetText("one\r\n\xd8\xaa\xd9\x85\xd8\xaa ok");
  // Offset 5 skips "one" (3) and the CR LF (2), so three characters are selected even though they
  // occupy six bytes.
  memo->SetSelStart(5);
  memo->SetSelLength(3);
  EXPECT_EQ(memo->SelStart(), 5);
  EXPECT_EQ(memo->SelLength(), 3);
  EXPECT_EQ(memo->SelText(), "\xd8\xaa\xd9\x85\xd8\xaa");
  memo->SetSelText("done");
  EXPECT_EQ(memo->Text(), "one\r\ndone ok");
  memo->SelectAll();
  EXPECT_EQ(memo->SelText(), "one\r\ndone ok");
}

}  // namespace

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The editor's notice in code page 1256.
const std::string Arabic1256 = " ! \xca\xe3\xca \xc7\xe1\xda\xe3\xe1\xed\xc9 \xc8\xe4\xcc\xc7\xcd";
using namespace std::string_literals;

}  // namespace

// Every kind of file comes back byte for byte through the memo, apart from
// line breaks that become CR LF.
TEST_F(MemoTest, FilesComeBackByteForByte) {
  struct Case {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
    // When empty, the saved file must match the loaded bytes exactly.
    std::string saved;  // when line breaks change
  };
  const Case cases[] = {
      {"UTF-8", "plain\r\n\xd8\xb2\xd9\x8a\xd8\xaa\r\n", TTextEncoding::Utf8, ""},
      {"UTF-8 with BOM", "\xEF\xBB\xBF\xd8\xb2 bom\r\n", TTextEncoding::Utf8WithBom, ""},
      {"code page 1256", Arabic1256 + "\r\n" + Arabic1256, TTextEncoding::Arabic1256, ""},
      // An Arabic comma after a letter forms one UTF-8 sequence by chance;
      // the stray bytes still outnumber it.
      {"code page 1256 with a comma", "\xc8\xa1\xc7\xe1\xda\xe3\r\n", TTextEncoding::Arabic1256, ""},
      // Bytes that look like the memo's own escapes are kept as bytes too.
      {"UTF-8 with stray bytes", "d\xc3\xa9j\xc3\xa0 na\xc3\xafve \xe2\x82\xac\xff\r\n\xed\xb2\x80",
       TTextEncoding::Utf8, ""},
      {"UTF-8 BOM with a stray byte", "\xEF\xBB\xBF\xc3\xa9\xff", TTextEncoding::Utf8WithBom, ""},
      {"NUL anywhere", "\0a\0\r\n\0\r\nb\0"s, TTextEncoding::Utf8, ""},
      {"NUL in code page 1256", "\xc7\0\xe1\xda\r\n"s, TTextEncoding::Arabic1256, ""},
      {"UTF-16 LE",
       "\xFF\xFE"
       "a\0\x45\x06\r\0\n\0\0\0\x3d\xd8\x00\xde"s,
       TTextEncoding::Utf16LE, ""},
      {"UTF-16 BE",
       "\xFE\xFF"
       "\0a\x06\x45\0\r\0\n\0\0"s,
       TTextEncoding::Utf16BE, ""},
      {"UTF-16 LE, lone surrogate and odd byte",
       "\xFF\xFE"
       "a\0\x00\xdc"
       "b\0\x7f"s,
       TTextEncoding::Utf16LE, ""},
      {"trailing empty lines", "a\r\n\r\n", TTextEncoding::Utf8, ""},
      {"only line breaks", "\r\n", TTextEncoding::Utf8, ""},
      {"several line breaks", "\r\n\r\n\r\n", TTextEncoding::Utf8, ""},
      {"empty", "", TTextEncoding::Utf8, ""},
      {"no break after the last line", "a\r\nb", TTextEncoding::Utf8, ""},
      {"other line breaks", "a\nb\rc\n\n", TTextEncoding::Utf8, "a\r\nb\r\nc\r\n\r\n"},
      {"UTF-16 LE, LF breaks",
       "\xFF\xFE"
       "a\0\n\0"s,
       TTextEncoding::Utf16LE,
       "\xFF\xFE"
       "a\0\r\0\n\0"s},
  };
  // in.key and out.key are overwritten on each case. The encoding detected on load is checked
  // before saving in that same encoding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder / "in.key", c.bytes);
    memo->Lines().LoadFromFile((folder / "in.key").string());
    EXPECT_EQ(memo->Lines().Encoding(), c.encoding);
    memo->Lines().SaveToFile((folder / "out.key").string());
    // "other line breaks" shows the exception: LF, lone CR and LF LF each become CR LF on save.
    EXPECT_EQ(ReadBytes(folder / "out.key"), c.saved.empty() ? c.bytes : c.saved);
  }
}

// Typing keeps every byte the user did not touch, in every encoding.
TEST_F(MemoTest, TypingKeepsTheBytesAroundIt) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string typed;
    std::string saved;
  };
  const Case cases[] = {
      {"stray byte and NUL", "\xc3\xa9\xff\0z"s, "x", "x\xc3\xa9\xff\0z"s},
      {"code page 1256", Arabic1256, "\xd8\xa8", "\xc8" + Arabic1256},
      {"UTF-16 BE", "\xFE\xFF\0a\xd8\x00"s, "\xd8\xa8", "\xFE\xFF\x06\x28\0a\xd8\x00"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder / "in.key", c.bytes);
    memo->Lines().LoadFromFile((folder / "in.key").string());
    // Typing at offset 0 puts the new character first. The expected file holds it in the loaded
    // file's encoding, followed by the original bytes unchanged.
    memo->SetSelStart(0);
    Type(c.typed);
    memo->Lines().SaveToFile((folder / "out.key").string());
    EXPECT_EQ(ReadBytes(folder / "out.key"), c.saved);
  }
}

// A character code page 1256 lacks is not written as a stand-in, nor is the
// file silently re-encoded: the save is refused until the caller chooses.
TEST_F(MemoTest, TextTheCodePageCannotHoldIsNotSavedSilently) {
  WriteFile(folder / "in.key", Arabic1256);
  WriteFile(folder / "out.key", "old");
  memo->Lines().LoadFromFile((folder / "in.key").string());
  // Unrepresentable counts the characters that the current encoding cannot store: 0 after loading
  // and 2 after typing two characters.
  EXPECT_EQ(memo->Lines().Unrepresentable(), 0u);
  memo->SetSelStart(0);
  Type("\xe4\xb8\xad\xe6\x96\x87");  // two Chinese characters
  EXPECT_EQ(memo->Lines().Unrepresentable(), 2u);
  EXPECT_THROW(memo->Lines().SaveToFile((folder / "out.key").string()), EFCreateError);
  // The refused save leaves the existing file as it was.
  EXPECT_EQ(ReadBytes(folder / "out.key"), "old");
  // Naming UTF-8 explicitly lets the save go through, converting the whole text, old part
  // included.
  memo->Lines().SaveToFile((folder / "out.key").string(), TTextEncoding::Utf8);
  EXPECT_EQ(
      ReadBytes(folder / "out.key"),
      "\xe4\xb8\xad\xe6\x96\x87 ! \xd8\xaa\xd9\x85\xd8\xaa \xd8\xa7\xd9\x84\xd8\xb9\xd9\x85\xd9\x84\xd9\x8a\xd8\xa9 "
      "\xd8\xa8\xd9\x86\xd8\xac\xd8\xa7\xd8\xad");
}
