#include <filesystem>
#include <fstream>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Memo.h"
#include "platform/controls/EditMessages.h"

namespace {

namespace fs = std::filesystem;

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
  DWORD Style() { return static_cast<DWORD>(GetWindowLongPtr(memo->Handle(), GWL_STYLE)); }

  TForm* form = nullptr;
  TMemo* memo = nullptr;
  int changes = 0;
  fs::path folder;
};

TEST_F(MemoTest, LinesAndTextFollowEachOtherBothWays) {
  memo->Lines().SetText("one\r\ntwo\nthree");
  EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
  ASSERT_EQ(memo->Lines().Count(), 3);
  EXPECT_EQ(memo->Lines().Strings(1), "two");

  memo->Lines().Add("four");
  memo->Lines().Delete(0);
  EXPECT_EQ(memo->Text(), "two\r\nthree\r\nfour");

  // What the user types is what the lines hold.
  memo->SetSelStart(static_cast<int>(memo->Text().size()));
  Type("!");
  EXPECT_EQ(memo->Lines().Strings(2), "four!");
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
  EXPECT_EQ(GetWindowTextString(late->Handle()), "first\r\nsecond");
}

TEST_F(MemoTest, LoadAndSaveGoThroughFilesAndAFailedLoadKeepsTheText) {
  memo->SetText("keep me");
  EXPECT_THROW(memo->Lines().LoadFromFile((folder / "missing.key").string()), EFOpenError);
  EXPECT_EQ(memo->Text(), "keep me");

  std::ofstream((folder / "in.key").string(), std::ios::binary) << "alpha\r\nbeta\r\n";
  memo->Lines().LoadFromFile((folder / "in.key").string());
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta");
  EXPECT_EQ(memo->Lines().Count(), 2);

  memo->Lines().SaveToFile((folder / "out.key").string());
  EXPECT_EQ(ReadBytes(folder / "out.key"), "alpha\r\nbeta\r\n");

  EXPECT_THROW(memo->Lines().SaveToFile((folder / "no-such-dir" / "x.key").string()), EFCreateError);
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta");
}

TEST_F(MemoTest, StylePropertiesReachTheWindowAndKeepTheText) {
  memo->SetText("text survives");
  EXPECT_TRUE(Style() & ES_MULTILINE);
  EXPECT_TRUE(Style() & ES_WANTRETURN);
  EXPECT_FALSE(Style() & (WS_VSCROLL | WS_HSCROLL));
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
  backend.Click(memo->ClientToScreen({3, 5}));
  Pump();
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->SelStart(), 0);
  EXPECT_EQ(memo->SelLength(), 0);
}

TEST_F(MemoTest, SelectionCountsCharactersAndLineBreaks) {
  // Arabic letters are two bytes each in UTF-8; a line break counts two.
  memo->SetText("one\r\n\xd8\xaa\xd9\x85\xd8\xaa ok");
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
