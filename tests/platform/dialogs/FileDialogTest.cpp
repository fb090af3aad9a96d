/*
 * Drives the open and save file dialogs through the headless backend and checks what they show and
 * what they answer. SetUp builds a small folder tree in the temporary folder and fills an
 * OPENFILENAME record that points at it, at a filter string and at a marked result buffer. Most
 * tests then hand Play a list of steps and call GetOpenFileName or GetSaveFileName; the steps run
 * while the dialog's modal loop is running, and they press keys, click and read the controls
 * through the fixture's helpers. After the call returns, each test checks the return value, the
 * buffer, CommDlgExtendedError and the owner window. Two tests install a CBT hook to record the
 * order in which windows are created and activated.
 */
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "DialogTestSupport.h"
#include "platform/Dib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogLayout.h"

namespace fs = std::filesystem;

namespace {

// A folder tree in the temporary folder:
//   alpha/inner.key, beta/, notes.key, UPPER.KEY, README.txt,
//   .hidden.key, .secret/
class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    static int counter = 0;
    // The process id and a counter shared across tests give each test its own folder, for example
    // "vx-filedlg-4321-3" for the third test in process 4321, so parallel runs and leftovers from
    // earlier tests cannot collide.
    root = fs::temp_directory_path() / ("vx-filedlg-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(root / "alpha");
    fs::create_directories(root / "beta");
    // The dot-named entries check that hidden names stay out of the list, UPPER.KEY checks
    // case-insensitive matching of *.KEY, and README.txt appears only under the second file type.
    fs::create_directories(root / ".secret");
    for (const char* name : {"alpha/inner.key", "notes.key", "UPPER.KEY", "README.txt", ".hidden.key"})
      std::ofstream(root / name) << "x";
    // The owner is made visible and pumped before any dialog opens, so tests can check that it is
    // disabled while the dialog runs and enabled again afterwards.
    owner = Top("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Pump();
    // The filter is kept in a member because ofn.lpstrFilter points into it for as long as the
    // dialog runs; tests expect it to give two types with "KEY Files (*.KEY)" first.
    filter = FilterFromFramework("KEY Files (*.KEY)|*.KEY|All Files (*.*)|*.*");
    // The buffer is zeroed and marked "untouched" so a cancelled dialog can be shown to have left
    // it alone.
    std::memset(file, 0, sizeof file);
    std::strcpy(file, "untouched");
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    // Type indices start at 1, so this selects the KEY filter; after the combo test picks the
    // second type, the dialog reports 2 here.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    // The whole 512-byte buffer is offered; the buffer-size test shrinks this to 8.
    ofn.nMaxFile = sizeof file;
    // The folder text is copied into a member because lpstrInitialDir keeps only a pointer to it.
    initialDir = root.string();
    ofn.lpstrInitialDir = initialDir.c_str();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(root, ec);
    DialogTest::TearDown();
  }

  // This is whichever window is active, so while a message box sits over the file dialog, Dlg()
  // and Item() refer to the box.
  static HWND Dlg() { return GetActiveWindow(); }
  static HWND Item(int id) { return GetDlgItem(Dlg(), id); }
  static std::vector<std::string> ListItems() {
    std::vector<std::string> out;
    HWND list = Item(IDC_FILEDLG_LIST);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXTLEN excludes the terminator, so one byte is added for it; the resize below then
      // trims the string back to the characters the list copied.
      std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::strlen(text.c_str()));
      out.push_back(text);
    }
    return out;
  }
  static std::string Folder() { return GetWindowTextString(Item(IDC_FILEDLG_FOLDER)); }
  static std::string Name() { return GetWindowTextString(Item(IDC_FILEDLG_NAME)); }
  // Screen centre of list item `index`.
  static POINT ItemPoint(int index) {
    HWND list = Item(IDC_FILEDLG_LIST);
    RECT r;
    // LB_GETITEMRECT gives list-client coordinates, and the backend clicks at screen points, so
    // the centre is converted.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  }
  static int IndexOf(const std::string& text) {
    const std::vector<std::string> items = ListItems();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == text)
        return static_cast<int>(i);
    // -1 means the text is not in the list.
    return -1;
  }
  // Plays `steps` while a dialog runs. Should a dialog still be open when they
  // are used up, it fails the test and ends every open dialog rather than
  // letting the caret's timer run the modal loops on for ever.
  void Play(std::vector<std::function<void()>> steps) {
    // stepsPlanned counts only the caller's steps, and the wrapper counts each one as it starts,
    // so AllStepsRan is false when the dialog closed before the script ended.
    stepsRun = 0;
    stepsPlanned = steps.size();
    for (auto& step : steps)
      step = [this, inner = std::move(step)] {
        ++stepsRun;
        inner();
      };
    // This last step is not counted; it only runs when every planned step has run and a dialog is
    // still open.
    steps.push_back([this] {
      ADD_FAILURE() << "still open after the script: " << GetWindowTextString(GetActiveWindow());
      // The loop walks from the active window up its owners while each one is a dialog-class
      // window, so a message box is ended first and then the file dialog under it.
      for (HWND h = GetActiveWindow(); h && GetClassNameString(h) == "#32770"; h = GetWindow(h, GW_OWNER))
        EndDialog(h, IDCANCEL);
    });
    Script(std::move(steps));
  }
  bool AllStepsRan() const { return stepsRun == stepsPlanned; }
  void DoubleClick(POINT p) {
    // Two clicks at one point in a row serve as the double click the tests need.
    backend.Click(p);
    backend.Click(p);
  }
  // Each typed entry is committed with Enter, as a user would do in the name field.
  void Type(const std::string& text) {
    backend.Text(text);
    backend.KeyPress(VK_RETURN);
  }

  fs::path root;
  std::string initialDir;
  std::string filter;
  // ofn.lpstrFile points here, so the dialog writes the chosen path into this array;
  // FNERR_BUFFERTOOSMALL writes the needed size into its first two bytes instead.
  char file[512];
  OPENFILENAME ofn;
  HWND owner;
  std::size_t stepsRun = 0;
  std::size_t stepsPlanned = 0;
};

TEST_F(FileDialogTest, ListsFoldersAndMatchingFilesAndNavigatesWithMouseAndKeys) {
  HWND dialog;
  Play({[&] {
          dialog = Dlg();
          EXPECT_EQ(GetClassNameString(dialog), "#32770");
          EXPECT_EQ(GetWindowTextString(dialog), "Open");
          // While the modal dialog runs, its owner is disabled.
          EXPECT_FALSE(IsWindowEnabled(owner));
          EXPECT_EQ(Folder(), root.string());
          // Hidden names stay hidden; "*.KEY" matches either case.
          EXPECT_EQ(ListItems(), (std::vector<std::string>{"..", "alpha/", "beta/", "notes.key", "UPPER.KEY"}));
          EXPECT_EQ(GetFocus(), Item(IDC_FILEDLG_NAME));
          // Entries that are folders carry a trailing slash, and a double click on one enters it.
          DoubleClick(ItemPoint(IndexOf("alpha/")));
        },
        [&] {
          EXPECT_EQ(Folder(), (root / "alpha").string());
          EXPECT_EQ(ListItems(), (std::vector<std::string>{"..", "inner.key"}));
          // The double click left the focus in the list: ".." with Enter.
          EXPECT_EQ(GetFocus(), Item(IDC_FILEDLG_LIST));
          backend.KeyPress(VK_HOME);
          // Home selects "..", the first entry, and Enter on it goes up one folder.
          backend.KeyPress(VK_RETURN);
        },
        [&] {
          EXPECT_EQ(Folder(), root.string());
          // The folder just left is highlighted, so Enter goes straight back.
          EXPECT_EQ(SendMessage(Item(IDC_FILEDLG_LIST), LB_GETCURSEL, 0, 0), IndexOf("alpha/"));
          backend.KeyPress(VK_DOWN);  // beta/
          backend.KeyPress(VK_RETURN);
        },
        [&] {
          EXPECT_EQ(Folder(), (root / "beta").string());
          // An empty folder lists only "..".
          EXPECT_EQ(ListItems(), (std::vector<std::string>{".."}));
          DoubleClick(ItemPoint(0));
        },
        [&] {
          EXPECT_EQ(Folder(), root.string());
          // The up button does what ".." does.
          backend.Click([&] {
            RECT r;
            GetWindowRect(Item(IDC_FILEDLG_UP), &r);
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
          }());
        },
        [&] {
          // The up button also works from the test root, taking the dialog to the temporary folder
          // that holds it.
          EXPECT_EQ(Folder(), root.parent_path().string());
          backend.KeyPress(VK_ESCAPE);
        }});
  // Escape cancels: the call returns FALSE, CommDlgExtendedError stays 0 so the result is a cancel
  // rather than a failure, and the buffer keeps "untouched".
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(AllStepsRan());
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file, "untouched");
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FileDialogTest, FileTypeComboChangesTheListAndTheAnswer) {
  Play({[&] {
          HWND combo = Item(IDC_FILEDLG_TYPE);
          char text[64] = {};
          // The combo shows the description part of each filter pair, not the pattern.
          SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
          EXPECT_STREQ(text, "KEY Files (*.KEY)");
          EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
          backend.KeyPress(VK_TAB);  // name field to the type combo
          // Down in the combo moves to the second type, All Files, and the list refreshes without
          // Enter.
          backend.KeyPress(VK_DOWN);
        },
        [&] {
          EXPECT_EQ(ListItems(),
                    (std::vector<std::string>{"..", "alpha/", "beta/", "notes.key", "README.txt", "UPPER.KEY"}));
          // A file picked in the list offers its name; Enter in the list opens it.
          ShiftTab();
          ShiftTab();
          // End selects the last entry, UPPER.KEY, and a selected file's name is copied into the
          // name field.
          backend.KeyPress(VK_END);
        },
        [&] {
          EXPECT_EQ(Name(), "UPPER.KEY");
          // Up moves to README.txt, which is listed only because the second type is chosen.
          backend.KeyPress(VK_UP);
          backend.KeyPress(VK_RETURN);
        }});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), (root / "README.txt").string());
  // The type chosen in the combo is written back, 1-based.
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  // nFileOffset indexes the name part of the full path in the buffer.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "README.txt");
}

TEST_F(FileDialogTest, TypedNamesEnterFoldersOrAnswer) {
  struct Case {
    const char* Name;
    std::vector<std::string> Typed;  // each followed by Enter
    fs::path Answer;
  };
  const std::vector<Case> cases = {
      {"file in the folder", {"notes.key"}, root / "notes.key"},
      {"relative path", {"alpha/inner.key"}, root / "alpha" / "inner.key"},
      {"absolute path", {(root / "alpha" / "inner.key").string()}, root / "alpha" / "inner.key"},
      {"folder, then a file in it", {"alpha", "inner.key"}, root / "alpha" / "inner.key"},
      {"absolute folder, then up and a file", {(root / "beta").string(), "../UPPER.KEY"}, root / "UPPER.KEY"},
      {"pattern re-filters, a file still answers", {"*.txt", "README.txt"}, root / "README.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The buffer is cleared so each case's answer cannot come from the previous case.
    std::strcpy(file, "");
    std::vector<std::function<void()>> steps;
    for (std::size_t i = 0; i < c.Typed.size(); ++i)
      steps.push_back([&, i] {
        if (i > 0) {
          // The dialog stayed: what the earlier text led to shows.
          if (c.Typed[0] == "*.txt")
            EXPECT_EQ(ListItems(), (std::vector<std::string>{"..", "alpha/", "beta/", "README.txt"}));
          else
            EXPECT_EQ(Name(), "");
          EXPECT_EQ(GetFocus(), Item(IDC_FILEDLG_NAME));
        }
        Type(c.Typed[i]);
      });
    Play(steps);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_TRUE(AllStepsRan());
    EXPECT_EQ(std::string(file), c.Answer.string());
    EXPECT_EQ(CommDlgExtendedError(), 0u);
  }
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileWithAMessageAndStays) {
  HWND dialog;
  Play({[&] {
          dialog = Dlg();
          Type("missing.key");
        },
        [&] {
          // The refusal comes as a message box owned by the file dialog, which is disabled while
          // the box is up.
          HWND box = Dlg();
          ASSERT_NE(box, dialog);
          EXPECT_EQ(GetClassNameString(box), "#32770");
          EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
          EXPECT_FALSE(IsWindowEnabled(dialog));
          // Enter dismisses the box and hands control back to the file dialog.
          backend.KeyPress(VK_RETURN);
        },
        [&] {
          EXPECT_EQ(Dlg(), dialog);
          EXPECT_TRUE(IsWindowVisible(dialog));
          EXPECT_EQ(GetFocus(), Item(IDC_FILEDLG_NAME));
          Type("notes.key");
        }});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), (root / "notes.key").string());
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingOnlyWhenTold) {
  struct Case {
    const char* Name;
    DWORD Flags;
    const char* Typed;
    std::vector<UINT> BoxKeys;  // answers to the question, one box each; empty: no box may show
    bool Ok;
  };
  const std::vector<Case> cases = {
      {"no prompt: replaces silently", 0, "notes.key", {}, true},
      {"prompt, yes", OFN_OVERWRITEPROMPT, "notes.key", {'Y'}, true},
      {"prompt, no, then cancel", OFN_OVERWRITEPROMPT, "notes.key", {'N'}, false},
      {"prompt, new name needs none", OFN_OVERWRITEPROMPT, "fresh.key", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Flags is reset for each case, so no flag carries over from the case before.
    ofn.Flags = c.Flags;
    HWND dialog;
    std::vector<std::function<void()>> steps = {[&] {
      dialog = Dlg();
      EXPECT_EQ(GetWindowTextString(dialog), "Save As");
      Type(c.Typed);
    }};
    // One step is added for each box expected; if an unexpected box appears, the next step's
    // ASSERT_NE or the closing step catches it.
    for (UINT key : c.BoxKeys)
      steps.push_back([&, key] {
        ASSERT_NE(Dlg(), dialog);
        // BoxKeys hold uppercase letters such as 'Y'; typing the lowercase letter alone answers
        // the box, as a plain letter does in the message box tests.
        backend.Text(std::string(1, static_cast<char>(std::tolower(static_cast<int>(key)))));
      });
    // After "No" the dialog stays open, so Escape ends it and the call returns FALSE.
    if (!c.Ok)
      steps.push_back([&] {
        EXPECT_EQ(Dlg(), dialog);
        backend.KeyPress(VK_ESCAPE);
      });
    Play(steps);
    EXPECT_EQ(GetSaveFileName(&ofn), c.Ok);
    EXPECT_TRUE(AllStepsRan());
    if (c.Ok) {
      EXPECT_EQ(std::string(file), (root / c.Typed).string());
    }
  }
}

TEST_F(FileDialogTest, AnAnswerTooLongForTheBufferFails) {
  // Eight bytes cannot hold the full path of notes.key under the temporary folder, so the call
  // fails after Enter instead of answering.
  ofn.nMaxFile = 8;
  Play({[&] { Type("notes.key"); }});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // The size needed, in the first two bytes.
  WORD needed = 0;
  std::memcpy(&needed, file, sizeof needed);
  // The size counts the terminator, so a 30-character path needs 31.
  EXPECT_EQ(needed, (root / "notes.key").string().size() + 1);
  // A failed answer still re-enables the owner.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FileDialogTest, BadRecordFailsWithoutAWindow) {
  // 12 is not a valid size for the record, so the call fails before any window is made, and a null
  // record fails the same way.
  ofn.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  EXPECT_FALSE(GetSaveFileName(nullptr));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  // No Play was called, so both counters keep their initial 0 and this holds.
  EXPECT_TRUE(AllStepsRan());
}

TEST_F(FileDialogTest, StartsInTheInitialFolderElseTheFileFolderElseTheWorkingFolder) {
  const fs::path saved = fs::current_path();
  // The working folder is moved to beta for the last case and restored at the end of the test.
  fs::current_path(root / "beta");
  const std::string alphaFile = (root / "alpha" / "inner.key").string();
  struct Case {
    const char* Name;
    const char* InitialDir;
    std::string File;
    const char* Title;
    fs::path Folder;
    std::string Caption;
    std::string ShownName;
  };
  const std::string rootText = root.string();
  const std::vector<Case> cases = {
      {"initial folder wins", rootText.c_str(), alphaFile, nullptr, root, "Open", alphaFile},
      {"folder of an absolute name", nullptr, alphaFile, "Pick a key", root / "alpha", "Pick a key", "inner.key"},
      {"working folder", nullptr, "", "", root / "beta", "Open", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ofn.lpstrInitialDir = c.InitialDir;
    ofn.lpstrTitle = c.Title;
    std::strcpy(file, c.File.c_str());
    Play({[&] {
      EXPECT_EQ(GetWindowTextString(Dlg()), c.Caption);
      EXPECT_EQ(Folder(), c.Folder.string());
      EXPECT_EQ(Name(), c.ShownName);
      backend.KeyPress(VK_ESCAPE);
    }});
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(AllStepsRan());
    // Cancelling leaves whatever the buffer held, including the empty string.
    EXPECT_EQ(std::string(file), c.File);
  }
  fs::current_path(saved);
}

TEST_F(FileDialogTest, SizingLaysTheControlsOutAgain) {
  // Child rectangles are converted to dialog-client coordinates so they can be compared with the
  // layout computed from the client size.
  auto childRect = [](int id) {
    RECT r;
    GetWindowRect(Item(id), &r);
    POINT tl{r.left, r.top};
    POINT br{r.right, r.bottom};
    ScreenToClient(Dlg(), &tl);
    ScreenToClient(Dlg(), &br);
    return RECT{tl.x, tl.y, br.x, br.y};
  };
  auto expectLaidOut = [&] {
    RECT client;
    GetClientRect(Dlg(), &client);
    const FileDialogLayout l = FileDialogLayout::Compute({client.right, client.bottom}, true);
    EXPECT_EQ(childRect(IDC_FILEDLG_LIST), l.FileList);
    EXPECT_EQ(childRect(IDOK), l.OkButton);
    EXPECT_EQ(childRect(IDC_FILEDLG_TYPE), l.TypeCombo);
    EXPECT_EQ(childRect(IDC_FILEDLG_GRIP), l.SizeGrip);
  };
  ofn.Flags = OFN_ENABLESIZING;
  RECT before{};
  Play({[&] {
          expectLaidOut();
          GetWindowRect(Dlg(), &before);
          RECT grip;
          GetWindowRect(Item(IDC_FILEDLG_GRIP), &grip);
          // The press lands 5 pixels inside the grip's top-left corner, so it hits the grip and
          // not the list next to it.
          const POINT from{grip.left + 5, grip.top + 5};
          backend.MouseDown(from);
          // A drag of 120 by 90 pixels should grow the frame by exactly that much.
          backend.MouseMove({from.x + 120, from.y + 90});
          backend.MouseUp({from.x + 120, from.y + 90});
        },
        [&] {
          RECT after;
          GetWindowRect(Dlg(), &after);
          EXPECT_EQ(RectWidth(after), RectWidth(before) + 120);
          EXPECT_EQ(RectHeight(after), RectHeight(before) + 90);
          expectLaidOut();
          // Far smaller than allowed: stops at the smallest layout.
          SetWindowPos(Dlg(), HWND(), 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
          RECT grip;
          GetWindowRect(Item(IDC_FILEDLG_GRIP), &grip);
          const POINT from{grip.left + 5, grip.top + 5};
          backend.MouseDown(from);
          backend.MouseMove({from.x - 500, from.y - 500});
          backend.MouseUp({from.x - 500, from.y - 500});
        },
        [&] {
          RECT client;
          GetClientRect(Dlg(), &client);
          EXPECT_EQ(client.right, FileDialogLayout::MinimumClient.cx);
          EXPECT_EQ(client.bottom, FileDialogLayout::MinimumClient.cy);
          expectLaidOut();
          backend.KeyPress(VK_ESCAPE);
        }});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(AllStepsRan());

  // Without the flag the frame is fixed and there is no grip.
  ofn.Flags = 0;
  Play({[&] {
    // Without OFN_ENABLESIZING the frame has no thick border and the grip control is not created.
    EXPECT_FALSE(GetWindowLongPtr(Dlg(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_FALSE(Item(IDC_FILEDLG_GRIP));
    backend.KeyPress(VK_ESCAPE);
  }});
  EXPECT_FALSE(GetOpenFileName(&ofn));
}

// The hook procedure is a plain function, so the hook handle and the log it writes to are kept in
// globals.
HHOOK hook;
std::vector<std::string>* hookLog = nullptr;
LRESULT RecordCbt(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(l);
    // Each creation is logged by class name, with "child " added for child windows, so the log
    // shows the order of the top-level and child controls.
    hookLog->push_back(std::string("create ") + (cbt->lpcs->style & WS_CHILD ? "child " : "") + cbt->lpcs->lpszClass);
  } else if (code == HCBT_ACTIVATE) {
    // w holds the handle of the window being activated.
    hookLog->push_back("activate " + GetClassNameString(HWND::FromBits(w)));
  }
  // CallNextHookEx passes the event on to any other hook in the chain.
  return CallNextHookEx(hook, code, w, l);
}

TEST_F(FileDialogTest, TheHookSeesTheDialogAndEachControlCreatedThenTheActivation) {
  std::vector<std::string> seen;
  hookLog = &seen;
  hook = SetWindowsHookEx(WH_CBT, &RecordCbt, nullptr, GetCurrentThreadId());
  ofn.Flags = OFN_ENABLESIZING;
  Play({[&] { backend.KeyPress(VK_ESCAPE); }});
  EXPECT_FALSE(GetSaveFileName(&ofn));
  // The hook is removed before the log is compared, so windows created later do not add entries.
  UnhookWindowsHookEx(hook);
  hookLog = nullptr;
  // The single ComboLBox entry is the combo's drop-down list, created without WS_CHILD; the grip
  // is the scrollbar created last, because OFN_ENABLESIZING is set; after the dialog closes,
  // activation returns to the Recorder window.
  EXPECT_EQ(seen, (std::vector<std::string>{"create #32770", "create child static", "create child edit",
                                            "create child button", "create child listbox", "create child static",
                                            "create child edit", "create child static", "create child combobox",
                                            "create ComboLBox", "create child button", "create child button",
                                            "create child scrollbar", "activate #32770", "activate Recorder"}));
}

}  // namespace

namespace {

// Renders both dialogs for the docs, and checks that the list and the name
// field actually show their text.
TEST_F(FileDialogTest, PlainLookScreenshots) {
  // Extra files give the list enough entries to show, with names that sort in more than one way.
  for (const char* name : {"Chapter 1.key", "Chapter 2.key", "Chapter 10.key", "licence.key"})
    std::ofstream(root / name) << "x";
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  struct Case {
    bool Save;
    const char* Png;
  };
  for (const Case& c : {Case{false, "/dialogs-open.png"}, Case{true, "/dialogs-save.png"}}) {
    SCOPED_TRACE(c.Png);
    ofn.Flags = OFN_ENABLESIZING | OFN_HIDEREADONLY;
    // The save dialog starts with "notes" in the name field; the open dialog starts empty and gets
    // a name from a click on a list entry.
    std::strcpy(file, c.Save ? "notes" : "");
    Dib shot;
    RECT list{}, edit{};
    Play({[&] {
            if (!c.Save)
              backend.Click(ItemPoint(IndexOf("Chapter 2.key")));
          },
          [&] {
            // Messages are pumped before the capture so the click's effect is painted.
            Pump();
            shot = HeadlessBackend::CaptureWindow(Dlg());
            HeadlessBackend::WindowShotPng(Dlg(), std::string(VX_TEST_OUTPUT_DIR) + c.Png);
            RECT frame;
            GetWindowRect(Dlg(), &frame);
            GetWindowRect(Item(IDC_FILEDLG_LIST), &list);
            GetWindowRect(Item(IDC_FILEDLG_NAME), &edit);
            for (RECT* r : {&list, &edit})
              *r = RECT{r->left - frame.left, r->top - frame.top, r->right - frame.left, r->bottom - frame.top};
            backend.KeyPress(VK_ESCAPE);
          }});
    EXPECT_FALSE(c.Save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn));
    ASSERT_GT(shot.Width(), 0);
    // A pixel counts as dark when its red channel is below 90; the 2-pixel inset keeps control
    // borders out of the count.
    auto darkIn = [&](const RECT& r) {
      int dark = 0;
      for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x)
          dark += GetRValue(shot.PixelColor(x, y)) < 90 ? 1 : 0;
      return dark;
    };
    // More than 100 dark pixels in the list means entries were actually drawn.
    EXPECT_GT(darkIn(list), 100);  // entries
    if (c.Save) {
      EXPECT_GT(darkIn(edit), 10);  // "notes"
    }
  }
}

}  // namespace
