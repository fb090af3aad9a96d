/*
 * Tests the open and save file dialog components in two ways. The first way swaps the platform
 * call for TScriptedDialog or TNestingDialog. Each of these records the OPENFILENAME record that
 * Execute builds from the properties, runs a real modal "#32770" window closed by a queued Esc,
 * and returns a scripted answer. The tests then check how the properties are mapped into the
 * record and how the answer flows back into FileName, Files, FilterIndex and Options. They also
 * check the OnShow and OnClose events, the Handle, and the window hooks, including when one
 * Execute runs inside another. FileDialogEndToEndTest instead drives the real dialogs on a
 * temporary folder by typing names ahead of Execute.
 */
#include "framework/OpenDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "framework/FormReader.h"
#include "framework/PropertyHelpers.h"
#include "framework/SaveDialog.h"
#include "framework/StandardComponents.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/OpenFileName.h"
#include "platform/window/WindowApi.h"

namespace {

using ::testing::ElementsAre;

// What the platform call received, and what it answers.
struct Exchange {
  bool Save = false;
  HWND Owner;
  std::string Filter;  // the double-NUL list as bytes
  DWORD FilterIndex = 0;
  std::string File;
  DWORD MaxFile = 0;
  std::string InitialDir;
  std::string Title;
  std::string DefExt;
  DWORD Flags = 0;
  // The answer: nullopt-like "cancel" when Answer is empty and Error 0.
  std::string Answer;  // may hold NULs (several files)
  DWORD AnswerFilterIndex = 0;
  DWORD AnswerFlags = 0;
  DWORD Error = 0;
  HWND Dialog;
};

std::string Text(LPCSTR s) { return s ? s : ""; }

// Stands in for the platform's file dialog: records the record, runs a real
// modal "#32770" dialog (closed by a queued Esc) so the hook that tracks the
// dialog's window sees real creation and activation, then answers.
template <class Base>
class TScriptedDialog : public Base {
 public:
  explicit TScriptedDialog(Exchange& exchange) : Base(nullptr), exchange_(exchange) {}

 protected:
  // Copies every field Execute filled into the Exchange before answering, so the test can inspect
  // the record after Execute returns. On an empty Answer it returns false with the scripted Error,
  // which is a cancel when Error is 0 and a raised error otherwise.
  bool RunPlatformDialog(OPENFILENAME& record, bool save, DWORD& error) override {
    Exchange& x = exchange_;
    x.Save = save;
    x.Owner = record.hwndOwner;
    if (record.lpstrFilter) {
      const char* p = record.lpstrFilter;
      while (*p) {
        p += std::strlen(p) + 1;
      }
      x.Filter.assign(record.lpstrFilter, p + 1);
    }
    x.FilterIndex = record.nFilterIndex;
    x.File = record.lpstrFile;
    x.MaxFile = record.nMaxFile;
    x.InitialDir = Text(record.lpstrInitialDir);
    x.Title = Text(record.lpstrTitle);
    x.DefExt = Text(record.lpstrDefExt);
    x.Flags = record.Flags;

    DialogTemplate tmpl;
    tmpl.Title = x.Title.empty() ? (save ? "Save As" : "Open") : x.Title;
    tmpl.Style |= WS_VISIBLE;
    tmpl.Items.push_back({"button", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, {10, 10, 80, 33}});
    // The Esc must be queued before DialogBoxIndirectParam, because that call blocks in its modal
    // loop until the Cancel button, IDCANCEL, ends it.
    static_cast<HeadlessBackend&>(WindowSystem::Current()->Backend()).KeyPress(VK_ESCAPE);
    DialogBoxIndirectParam(nullptr, tmpl, record.hwndOwner, nullptr, 0);

    error = x.Error;
    if (x.Answer.empty()) {
      return false;
    }
    // The answer needs room for its terminating NUL as well, so a record buffer of exactly
    // Answer.size() bytes is already too small.
    if (x.Answer.size() + 1 > record.nMaxFile) {
      error = FNERR_BUFFERTOOSMALL;
      return false;
    }
    std::memcpy(record.lpstrFile, x.Answer.c_str(), x.Answer.size() + 1);
    record.nFilterIndex = x.AnswerFilterIndex;
    record.Flags = x.AnswerFlags;
    return true;
  }

 private:
  Exchange& exchange_;
};

class OpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStandardComponents(); }
  HeadlessScreen screen;
};

// The editor's two dialogs as stored.
class TDialogForm : public TComponent {
 public:
  explicit TDialogForm(TComponent* owner) : TComponent(owner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassInfo("TDialogForm", &TComponent::StaticClassInfo());
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Properties left out of the stored form keep their defaults: FilterIndex 1, Options
// ofHideReadOnly plus ofEnableSizing, and an empty DefaultExt and FileName.
TEST_F(OpenDialogTest, StoredDialogsKeepTheirDefaultsAndFilter) {
  TDialogForm form(nullptr);
  ReadComponent(form, R"(object Form1: TDialogForm
  object OpenDialog1: TOpenDialog
    Filter = 'KEY Files (*.KEY)|*.KEY'
  end
  object SaveDialog1: TSaveDialog
    Filter = 'KEY Files (*.KEY)|*.KEY'
  end
  object Other: TOpenDialog
    DefaultExt = 'key'
    FilterIndex = 2
    Options = [ofOverwritePrompt, ofFileMustExist]
    Title = 'Pick one'
  end
end
)",
                "Unit1");
  auto* open = dynamic_cast<TOpenDialog*>(form.FindComponent("OpenDialog1"));
  auto* save = dynamic_cast<TSaveDialog*>(form.FindComponent("SaveDialog1"));
  auto* other = dynamic_cast<TOpenDialog*>(form.FindComponent("Other"));
  ASSERT_TRUE(open && save && other);
  for (TOpenDialog* d : {static_cast<TOpenDialog*>(open), static_cast<TOpenDialog*>(save)}) {
    EXPECT_EQ(d->Filter(), "KEY Files (*.KEY)|*.KEY");
    EXPECT_EQ(d->FilterIndex(), 1);
    EXPECT_EQ(d->Options(), TOpenOptions(ofHideReadOnly | ofEnableSizing));
    EXPECT_EQ(d->DefaultExt(), "");
    EXPECT_EQ(d->FileName(), "");
  }
  EXPECT_EQ(other->Options(), TOpenOptions(ofOverwritePrompt | ofFileMustExist));
  EXPECT_EQ(other->FilterIndex(), 2);
  EXPECT_EQ(other->Title(), "Pick one");
  EXPECT_EQ(OpenOptionsToFlags(other->Options()), OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST);
  EXPECT_EQ(OpenOptionsToFlags(ofOldStyleDialog | ofReadOnly), OFN_READONLY);
}

TEST_F(OpenDialogTest, ExecuteFillsTheRecordFromThePropertiesAndTakesTheAnswer) {
  const HWND main = CreateWindowEx(0, "static", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(),
                                   HMENU(), nullptr, nullptr);
  SetActiveWindow(main);
  Exchange x;
  TScriptedDialog<TSaveDialog> dialog(x);
  dialog.SetFilter("KEY Files (*.KEY)|*.KEY|All (*.*)|*.*");
  dialog.SetFileName("draft");
  dialog.SetInitialDir("/tmp");
  dialog.SetDefaultExt("key");
  x.Answer = "/tmp/notes";
  x.AnswerFilterIndex = 2;
  x.AnswerFlags = OFN_READONLY | OFN_EXTENSIONDIFFERENT;
  ASSERT_TRUE(dialog.Execute());

  EXPECT_TRUE(x.Save);
  EXPECT_EQ(x.Owner, main);
  // The filter list is the "|" separated Filter with each bar turned into a NUL and one more NUL
  // at the end.
  constexpr char list[] = "KEY Files (*.KEY)\0*.KEY\0All (*.*)\0*.*\0";  // and the literal's own NUL
  EXPECT_EQ(x.Filter, std::string(list, sizeof(list)));
  EXPECT_EQ(x.FilterIndex, 1u);
  EXPECT_EQ(x.File, "draft");
  // The file buffer must have room for at least 4096 bytes, even though the starting name "draft"
  // is only 5.
  EXPECT_GE(x.MaxFile, 4096u);
  EXPECT_EQ(x.InitialDir, "/tmp");
  EXPECT_EQ(x.Title, "");
  EXPECT_EQ(x.DefExt, "key");
  EXPECT_EQ(x.Flags, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING);

  EXPECT_EQ(dialog.FileName(), "/tmp/notes");
  EXPECT_THAT(dialog.Files(), ElementsAre("/tmp/notes"));
  EXPECT_EQ(dialog.FilterIndex(), 2);
  // The answer's flags are merged into Options on top of the stored defaults, and its filter index
  // replaces FilterIndex.
  EXPECT_EQ(dialog.Options(), TOpenOptions(ofHideReadOnly | ofEnableSizing | ofReadOnly | ofExtensionDifferent));

  // The next run starts from the answer; the flags it gave back are taken
  // away again when it no longer reports them.
  x.AnswerFlags = 0;
  // The second run starts from the first run's answer. Its record still carries OFN_READONLY and
  // OFN_EXTENSIONDIFFERENT from Options, and since this answer returns no flags, both options are
  // cleared again.
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(x.File, "/tmp/notes");
  EXPECT_EQ(x.FilterIndex, 2u);
  EXPECT_EQ(x.Flags & (OFN_READONLY | OFN_EXTENSIONDIFFERENT), OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  EXPECT_EQ(dialog.Options(), TOpenOptions(ofHideReadOnly | ofEnableSizing));
}

TEST_F(OpenDialogTest, CancelChangesNothingAndAPlatformErrorIsRaised) {
  Exchange x;
  TScriptedDialog<TOpenDialog> dialog(x);
  dialog.SetFileName("notes.key");
  dialog.SetFilterIndex(3);
  // A cancel, meaning an empty answer with error 0, returns false and leaves FileName, FilterIndex
  // and the empty Files list as they were.
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(x.Save);
  EXPECT_EQ(dialog.FileName(), "notes.key");
  EXPECT_EQ(dialog.FilterIndex(), 3);
  EXPECT_TRUE(dialog.Files().empty());

  x.Error = FNERR_INVALIDFILENAME;
  try {
    dialog.Execute();
    FAIL() << "no error raised";
  } catch (const EDialogError& e) {
    // The raised message must carry the error code as the hex text 0x3002.
    EXPECT_NE(std::string(e.what()).find("0x3002"), std::string::npos) << e.what();
  }
  EXPECT_EQ(dialog.FileName(), "notes.key");
}

TEST_F(OpenDialogTest, SeveralChosenFilesAreJoinedToTheirFolder) {
  Exchange x;
  TScriptedDialog<TOpenDialog> dialog(x);
  dialog.SetOptions(dialog.Options() | ofAllowMultiSelect);
  // The length 20 is needed because the literal holds NULs: 8 bytes of folder, 1 NUL, 5 bytes for
  // a.key, 1 NUL and 5 bytes for b.key. The first part is the folder, and each later part is
  // joined to it with "/".
  x.Answer = std::string("/home/me\0a.key\0b.key", 20);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(x.Flags & OFN_ALLOWMULTISELECT, OFN_ALLOWMULTISELECT);
  EXPECT_THAT(dialog.Files(), ElementsAre("/home/me/a.key", "/home/me/b.key"));
  EXPECT_EQ(dialog.FileName(), "/home/me/a.key");
}

TEST_F(OpenDialogTest, HandleOnShowAndOnCloseFollowTheDialogWindow) {
  Exchange x;
  TScriptedDialog<TOpenDialog> dialog(x);
  dialog.SetTitle("Open a key file");
  std::vector<std::string> log;
  // OnShow fires while the dialog's window exists, so Handle is live and carries the title. The
  // handle is saved in x.Dialog to prove that the window is destroyed once Execute returns.
  dialog.SetOnShow([&](TPersistent*) {
    x.Dialog = dialog.Handle();
    log.push_back("show " + GetWindowTextString(dialog.Handle()) + (IsWindow(dialog.Handle()) ? " live" : ""));
  });
  dialog.SetOnClose([&](TPersistent*) { log.push_back("close"); });
  EXPECT_EQ(dialog.Handle(), HWND());
  EXPECT_FALSE(dialog.Execute());
  EXPECT_THAT(log, ElementsAre("show Open a key file live", "close"));
  EXPECT_EQ(dialog.Handle(), HWND());
  EXPECT_FALSE(IsWindow(x.Dialog));
}

// A file dialog whose window is a plain modal "#32770" closed by Esc; while
// the outermost one is open, a timer runs `nested` from its modal loop, as
// input reaching another dialog's button would.
class TNestingDialog : public TOpenDialog {
 public:
  // Both static members are shared by every instance. depth counts the nested Execute calls
  // currently running, and nested is what the outermost timer runs.
  TNestingDialog() : TOpenDialog(nullptr) {}
  static inline std::function<void()> nested;
  static inline int depth = 0;

 protected:
  bool RunPlatformDialog(OPENFILENAME& record, bool, DWORD& error) override {
    error = 0;
    ++depth;
    auto& backend = static_cast<HeadlessBackend&>(WindowSystem::Current()->Backend());
    // Only the outermost level defers its Esc to a one-shot timer that fires from inside its own
    // modal loop. There the timer first runs nested and then queues the Esc that closes level 1.
    // Queuing that Esc up front would close the outer window before nested could run.
    if (depth == 1) {
      SetTimer(HWND(), 0, 10, [](HWND, UINT, std::uintptr_t id, DWORD) {
        KillTimer(HWND(), id);
        nested();
        static_cast<HeadlessBackend&>(WindowSystem::Current()->Backend()).KeyPress(VK_ESCAPE);
      });
    } else {
      // Inner levels queue their Esc at once, so each one closes as soon as its own modal loop
      // starts.
      backend.KeyPress(VK_ESCAPE);
    }
    DialogTemplate tmpl;
    tmpl.Title = "level " + std::to_string(depth);
    tmpl.Style |= WS_VISIBLE;
    tmpl.Items.push_back({"button", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, {10, 10, 80, 33}});
    DialogBoxIndirectParam(nullptr, tmpl, record.hwndOwner, nullptr, 0);
    --depth;
    return false;
  }
};

// Runs the nesting twice, once re-entering the same dialog object and once using a second one.
// Each pass checks the order of the events, that the outer run gets its own window back once the
// inner one ends, and that every hook added during Execute is removed again.
TEST_F(OpenDialogTest, AnExecuteStartedWhileAnotherRunsTracksItsOwnWindowAndLeavesNoHook) {
  const std::size_t hooks = screen.System->HookCount();
  for (const bool sameDialog : {true, false}) {
    TNestingDialog outer;
    TNestingDialog other;
    // When sameDialog is true, inner is an alias of outer, so the nested Execute re-enters the
    // object that is still running.
    TNestingDialog& inner = sameDialog ? outer : other;
    std::vector<std::string> log;
    auto track = [&](TNestingDialog& dialog, const char* name) {
      dialog.SetOnShow([&log, &dialog, name](TPersistent*) {
        log.push_back(std::string(name) + " shows " + GetWindowTextString(dialog.Handle()));
      });
      dialog.SetOnClose([&log, name](TPersistent*) { log.push_back(std::string(name) + " closes"); });
    };
    track(outer, "outer");
    if (!sameDialog) {
      track(other, "other");
    }
    std::string outerHandleAfter;
    TNestingDialog::nested = [&] {
      EXPECT_FALSE(inner.Execute());
      outerHandleAfter = GetWindowTextString(outer.Handle());
    };
    EXPECT_FALSE(outer.Execute());
    const char* innerName = sameDialog ? "outer" : "other";
    EXPECT_THAT(log, ElementsAre("outer shows level 1", std::string(innerName) + " shows level 2",
                                 std::string(innerName) + " closes", "outer closes"))
        << (sameDialog ? "the same dialog" : "another dialog");
    // This text is read inside nested right after the inner Execute returns, while level 1 is
    // still open.
    EXPECT_EQ(outerHandleAfter, "level 1") << "the outer run has its window back";
    EXPECT_EQ(outer.Handle(), HWND());
    EXPECT_EQ(screen.System->HookCount(), hooks);
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The real dialogs on a temporary folder, driven by typed names.
class FileDialogEndToEndTest : public OpenDialogTest {
 protected:
  // Each process gets its own folder holding notes.key. Main becomes the active window, so the
  // dialogs have an owner to disable. PumpPending then delivers the messages that window creation
  // left queued.
  void SetUp() override {
    OpenDialogTest::SetUp();
    root = fs::temp_directory_path() / ("vx-components-" + std::to_string(getpid()));
    fs::create_directories(root);
    std::ofstream(root / "notes.key") << "x";
    main = CreateWindowEx(0, "static", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, HWND(), HMENU(),
                          nullptr, nullptr);
    SetActiveWindow(main);
    screen.System->PumpPending();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(root, ec);
  }
  // Queues the text and an Enter ahead of Execute, so the real dialog's modal loop reads them as
  // typed input.
  void Type(const std::string& text) {
    screen.Backend.Text(text);
    screen.Backend.KeyPress(VK_RETURN);
  }
  fs::path root;
  HWND main;
};

TEST_F(FileDialogEndToEndTest, OpenAndSaveByTypingANameAndCancelByEscape) {
  TOpenDialog open(nullptr);
  open.SetFilter("KEY Files (*.KEY)|*.KEY");
  open.SetInitialDir(root.string());
  std::string shown;
  open.SetOnShow([&](TPersistent*) {
    shown = GetWindowTextString(open.Handle()) + (IsWindowEnabled(main) ? " owner enabled" : " owner disabled");
  });
  Type("notes.key");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(shown, "Open owner disabled");
  EXPECT_EQ(open.FileName(), (root / "notes.key").string());
  EXPECT_EQ(open.FilterIndex(), 1);
  EXPECT_TRUE(IsWindowEnabled(main));

  TSaveDialog save(nullptr);
  save.SetFilter("KEY Files (*.KEY)|*.KEY");
  save.SetInitialDir(root.string());
  Type("draft");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), (root / "draft").string()) << "no default extension: the name as typed";

  screen.Backend.KeyPress(VK_ESCAPE);
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), (root / "draft").string());
  EXPECT_FALSE(fs::exists(root / "draft"));
}

}  // namespace
