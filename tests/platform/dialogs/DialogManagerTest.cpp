#include <map>

#include "DialogTestSupport.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Control ids used by Form and read back in the checks. IDOK and IDCANCEL come from the platform
// headers.
constexpr int IdName = 10, IdField = 11, IdOff = 12, IdRadioA = 20, IdRadioB = 21, IdRadioC = 22, IdApply = 30;

// Controls as the dialog manager sees them: they answer WM_GETDLGCODE as the
// standard ones do and keep what they receive for the test to inspect.
struct ControlLog {
  std::map<int, std::string> Typed;  // characters received, by control id
  std::vector<int> Clicks;           // BM_CLICK, by control id
};
// Set in SetUp to the fixture's log. RadioProc and FieldProc write through it, so they may only
// run while a fixture is alive.
ControlLog* controls = nullptr;

LRESULT PushProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  const auto style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  switch (msg) {
    case WM_GETDLGCODE:
      // For example, a button whose low style nibble equals BS_DEFPUSHBUTTON answers DLGC_BUTTON |
      // DLGC_DEFPUSHBUTTON. Any other nibble yields DLGC_UNDEFPUSHBUTTON.
      return DLGC_BUTTON | ((style & 0xF) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      // Only the low four bits of wParam replace the style's low four bits. Bits such as
      // WS_TABSTOP and WS_VISIBLE are kept.
      SetWindowLongPtr(h, GWL_STYLE, (style & ~0xFu) | (w & 0xF));
      return 0;
    case BM_CLICK:
      SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(h)), BN_CLICKED),
                  static_cast<LPARAM>(h.Bits()));
      return 0;
    default:
      return DefWindowProc(h, msg, w, l);
  }
}
LRESULT RadioProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_GETDLGCODE)
    return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (msg == BM_CLICK) {
    controls->Clicks.push_back(GetDlgCtrlID(h));
    return 0;
  }
  return DefWindowProc(h, msg, w, l);
}
LRESULT LabelProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  return msg == WM_GETDLGCODE ? DLGC_STATIC : DefWindowProc(h, msg, w, l);
}
LRESULT FieldProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_GETDLGCODE)
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (msg == WM_CHAR) {
    controls->Typed[GetDlgCtrlID(h)] += static_cast<char>(w);
    return 0;
  }
  return DefWindowProc(h, msg, w, l);
}

// Filled by TestDialogProc. Commands holds every WM_COMMAND id in order. InitParam and InitFocus
// come from WM_INITDIALOG, Answers holds the message box results, and the bool fields steer the
// procedure.
struct Outcome {
  std::vector<int> Commands;
  LPARAM InitParam = 0;
  HWND InitFocus;
  bool FocusOnInit = true;
  bool EndOnCommand = true;
  bool AskOnApply = false;  // Apply asks with a message box instead of ending
  std::vector<int> Answers;
};
// Set in SetUp to the fixture's result, as controls is set to its log.
Outcome* outcome = nullptr;

INT_PTR TestDialogProc(HWND dlg, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_INITDIALOG:
      // lParam carries the value that Run passes to DialogBoxIndirectParam.
      outcome->InitParam = l;
      // wParam names the control the dialog manager proposes for the first focus.
      outcome->InitFocus = HWND::FromBits(w);
      // Nonzero lets the dialog manager focus that control. The FocusOnInit=false test then moves
      // the focus itself with WM_NEXTDLGCTL.
      return outcome->FocusOnInit;
    case WM_COMMAND:
      outcome->Commands.push_back(LOWORD(w));
      // With AskOnApply set, Apply opens a nested message box and keeps the dialog open. The box's
      // answer is stored in Answers.
      if (outcome->AskOnApply && LOWORD(w) == IdApply) {
        outcome->Answers.push_back(MessageBox(dlg, "Apply now?", "Form", MB_OKCANCEL));
        return 1;
      }
      // Every other command ends the dialog with the command's id, so Run returns the id of
      // whichever button or key ended it.
      if (outcome->EndOnCommand)
        EndDialog(dlg, LOWORD(w));
      return 1;
    default:
      return 0;
  }
}

class DialogManagerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    controls = &log;
    outcome = &result;
    for (auto [name, proc] :
         {std::pair{"TPush", &PushProc}, {"TRadio", &RadioProc}, {"TLabel", &LabelProc}, {"TField", &FieldProc}}) {
      WNDCLASS wc;
      wc.lpfnWndProc = proc;
      wc.lpszClassName = name;
      ASSERT_NE(RegisterClass(&wc), 0);
    }
    // Run passes this window as the owner, so tests can check that it is disabled during the modal
    // run and enabled and active again afterwards.
    owner = Top("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Pump lets the owner settle before any dialog starts.
    Pump();
  }

  // A label with a mnemonic, a field, a disabled field, three radio buttons
  // in a group, and Apply, OK (the default) and Cancel.
  DialogTemplate Form(bool withCancel = true) const {
    DialogTemplate t;
    t.Title = "Form";
    t.Style |= DS_CENTER;
    t.Size = {300, 200};
    // WS_GROUP marks the field, Red and Apply as group starts. This makes the three radios one
    // group that the arrow keys cycle within.
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    t.Items = {
        {"TLabel", "&Name:", WS_VISIBLE, 0, IdName, {10, 10, 60, 30}},
        {"TField", "", tab | WS_GROUP, 0, IdField, {70, 10, 200, 30}},
        {"TField", "", tab | WS_DISABLED, 0, IdOff, {70, 40, 200, 60}},
        {"TRadio", "&Red", tab | WS_GROUP, 0, IdRadioA, {10, 70, 90, 90}},
        {"TRadio", "Green", WS_VISIBLE, 0, IdRadioB, {10, 95, 90, 115}},
        {"TRadio", "Blue", WS_VISIBLE, 0, IdRadioC, {10, 120, 90, 140}},
        {"TPush", "&Apply", tab | WS_GROUP, 0, IdApply, {10, 160, 85, 183}},
        {"TPush", "OK", tab | BS_DEFPUSHBUTTON, 0, IDOK, {130, 160, 205, 183}},
    };
    // Without Cancel, Escape still ends the dialog with IDCANCEL, as DefaultIdIsFound checks.
    if (withCancel)
      t.Items.push_back({"TPush", "Cancel", tab, 0, IDCANCEL, {215, 160, 290, 183}});
    return t;
  }

  INT_PTR Run(const DialogTemplate& t, LPARAM init = 0) {
    return DialogBoxIndirectParam(nullptr, t, owner, &TestDialogProc, init);
  }
  // While a dialog runs, this is the dialog. While the nested message box is up, it is the box.
  HWND Dialog() const { return GetActiveWindow(); }
  int FocusId() const { return GetDlgCtrlID(GetFocus()); }
  // Reads the same low four style bits that PushProc rewrites on BM_SETSTYLE.
  bool LooksDefault(int id) const {
    return (GetWindowLongPtr(GetDlgItem(Dialog(), id), GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
  }

  HWND owner;
  ControlLog log;
  Outcome result;
};

TEST_F(DialogManagerTest, TabArrowsAndMnemonicsMoveTheFocusThroughTheControls) {
  std::vector<int> focusPath;
  // Each step records the focus at its start, which is after the previous step's keys have been
  // handled.
  auto note = [&] { focusPath.push_back(FocusId()); };
  Script({
      [&] {
        // While the dialog is modal, its owner is disabled.
        EXPECT_FALSE(IsWindowEnabled(owner));
        // Class name given to a dialog created from a template.
        EXPECT_EQ(GetClassNameString(Dialog()), "#32770");
        note();
        backend.KeyPress(VK_TAB);  // the disabled field is skipped
      },
      [&] {
        note();
        backend.KeyPress(VK_DOWN);  // arrows stay in the radio group and click
      },
      [&] {
        note();
        backend.KeyPress(VK_DOWN);
      },
      [&] {
        note();
        backend.KeyPress(VK_DOWN);  // wraps to the group's first
      },
      [&] {
        note();
        // Up from Red wraps back to Blue. This is the sixth entry of the path and the fourth
        // click.
        backend.KeyPress(VK_UP);
      },
      [&] {
        // Blue has the focus, so the two Tabs leave the radio group for Apply and then OK.
        note();
        backend.KeyPress(VK_TAB);
        backend.KeyPress(VK_TAB);  // Apply, then OK
      },
      [&] {
        note();
        backend.KeyPress(VK_TAB);  // Cancel
      },
      [&] {
        note();
        EXPECT_TRUE(LooksDefault(IDCANCEL));  // the focused push button is the default for now
        EXPECT_FALSE(LooksDefault(IDOK));
        ShiftTab();
        ShiftTab();
        ShiftTab();  // OK, Apply, Red
      },
      [&] {
        note();
        // Once the focus leaves the push buttons, the default look returns to the dialog's
        // default, OK.
        EXPECT_TRUE(LooksDefault(IDOK));  // back to the dialog's default off the buttons
        EXPECT_FALSE(LooksDefault(IDCANCEL));
        Alt('N');  // the label's mnemonic focuses the control after it
      },
      [&] {
        // Records IdField, the control after the "&Name:" label.
        note();
        backend.Text("r");  // in a field the letter is typed, not a mnemonic
      },
      [&] {
        EXPECT_EQ(log.Typed[IdField], "r");
        ShiftTab();
        ShiftTab();         // Cancel, OK
        backend.Text("r");  // off a field the letter alone is a mnemonic
      },
      [&] {
        // Records IdRadioA: the "r" mnemonic for "&Red" focused Red and clicked it, giving the
        // last entry of log.Clicks.
        note();
        backend.KeyPress(VK_ESCAPE);
      },
  });
  EXPECT_EQ(Run(Form()), IDCANCEL);
  EXPECT_TRUE(ScriptDone());
  // The initial focus is the field, the first enabled tab stop. Shift+Tab onto Red records
  // IdRadioA but logs no click.
  EXPECT_EQ(focusPath, (std::vector<int>{IdField, IdRadioA, IdRadioB, IdRadioC, IdRadioA, IdRadioC, IDOK, IDCANCEL,
                                         IdRadioA, IdField, IdRadioA}));
  // Five clicks: three from Down, one from Up and one from the "r" mnemonic. Tab and Shift+Tab add
  // none.
  EXPECT_EQ(log.Clicks, (std::vector<int>{IdRadioB, IdRadioC, IdRadioA, IdRadioC, IdRadioA}));
  // Ending the run re-enables the owner and activates it again.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogManagerTest, EnterPressesTheFocusedPushButtonOrTheDefault) {
  struct Case {
    const char* Name;
    std::function<void()> Keys;
    std::vector<int> Commands;
  };
  const std::vector<Case> cases = {
      {"enter in a field", [this] { backend.KeyPress(VK_RETURN); }, {IDOK}},
      {"enter on a push button",
       [this] {
         // From the field, Shift+Tab wraps to Cancel and then reaches OK.
         ShiftTab();
         ShiftTab();
         backend.KeyPress(VK_RETURN);
       },
       {IDOK}},
      {"enter on Apply",
       [this] {
         // A third Shift+Tab reaches Apply.
         ShiftTab();
         ShiftTab();
         ShiftTab();
         backend.KeyPress(VK_RETURN);
       },
       {IdApply}},
      {"default moved with DM_SETDEFID",
       [this] {
         // DM_SETDEFID moves both the default id and the default look, so Enter in the field now
         // goes to Apply.
         SendMessage(Dialog(), DM_SETDEFID, IdApply, 0);
         EXPECT_TRUE(LooksDefault(IdApply));
         EXPECT_FALSE(LooksDefault(IDOK));
         backend.KeyPress(VK_RETURN);
       },
       {IdApply}},
      {"Alt and a push button's mnemonic", [this] { Alt('A'); }, {IdApply}},
      {"close box", [this] { SendMessage(Dialog(), WM_CLOSE, 0, 0); }, {IDCANCEL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // result is shared across cases, so it is cleared before each run.
    result = {};
    Script({[&] { c.Keys(); }});
    // Each command ends the dialog, so the last expected command is also Run's result.
    EXPECT_EQ(Run(Form()), c.Commands.back());
    EXPECT_EQ(result.Commands, c.Commands);
  }
}

TEST_F(DialogManagerTest, DefaultIdIsFoundFromTheDefaultStyleAndEscWorksWithoutCancelButton) {
  Script({[&] {
    const LRESULT def = SendMessage(Dialog(), DM_GETDEFID, 0, 0);
    // DM_GETDEFID packs DC_HASDEFID in the high word and the default id in the low word. Here OK's
    // id is found from its BS_DEFPUSHBUTTON style.
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(def)), DC_HASDEFID);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(def)), IDOK);
    backend.KeyPress(VK_ESCAPE);
  }});
  // Form(false) has no Cancel button, yet Escape still ends the dialog with IDCANCEL.
  EXPECT_EQ(Run(Form(false)), IDCANCEL);
}

TEST_F(DialogManagerTest, InitDialogGetsItsParameterAndMayKeepTheFocusToItself) {
  result.FocusOnInit = false;
  Script({[&] {
    // The first step runs after WM_INITDIALOG, so the recorded values are already in place.
    EXPECT_EQ(result.InitParam, 1234);
    EXPECT_EQ(result.InitFocus, GetDlgItem(Dialog(), IdField));
    // A nonzero lParam makes wParam the handle of the control to focus.
    SendMessage(Dialog(), WM_NEXTDLGCTL, GetDlgItem(Dialog(), IDOK).Bits(), 1);
    EXPECT_EQ(FocusId(), IDOK);
    // lParam 0 with wParam 0 moves to the next tab stop, from OK to Cancel.
    SendMessage(Dialog(), WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(FocusId(), IDCANCEL);
    // A nonzero wParam moves back to the previous tab stop.
    SendMessage(Dialog(), WM_NEXTDLGCTL, 1, 0);
    EXPECT_EQ(FocusId(), IDOK);
    EXPECT_TRUE(SetDlgItemText(Dialog(), IdName, "&Title:"));
    EXPECT_EQ(GetDlgItemTextString(Dialog(), IdName), "&Title:");
    char small[4];
    // A four-byte buffer takes three characters and the terminator. The returned count of 3 leaves
    // the terminator out.
    EXPECT_EQ(GetDlgItemText(Dialog(), IdName, small, sizeof small), 3u);
    EXPECT_STREQ(small, "&Ti");
    // For an id with no control, the buffer is still terminated and the result is 0.
    EXPECT_EQ(GetDlgItemText(Dialog(), 999, small, sizeof small), 0u);
    EXPECT_STREQ(small, "");
    EXPECT_FALSE(SetDlgItemText(Dialog(), 999, "x"));
    EXPECT_EQ(SendDlgItemMessage(Dialog(), IdField, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    // Sending to a missing control returns 0.
    EXPECT_EQ(SendDlgItemMessage(Dialog(), 999, WM_GETDLGCODE, 0, 0), 0);
    // Ending from the script; 77 becomes Run's result.
    EndDialog(Dialog(), 77);
  }});
  EXPECT_EQ(Run(Form(), 1234), 77);
}

TEST_F(DialogManagerTest, QuitSilenceOrDestructionEndsTheModalRun) {
  Script({[&] {
    // A quit posted during the run ends it with 0, and leaves WM_QUIT with exit code 5 queued for
    // the caller.
    PostQuitMessage(5);
    backend.KeyPress(VK_SHIFT);
  }});
  EXPECT_EQ(Run(Form()), 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_TRUE(IsWindowEnabled(owner));

  // An empty script gives the loop no input, so it gives up and returns -1.
  Script({});
  EXPECT_EQ(Run(Form()), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));

  // A dialog destroyed without EndDialog also returns -1, and the owner is still re-enabled.
  Script({[&] { DestroyWindow(Dialog()); }});
  EXPECT_EQ(Run(Form()), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // EndDialog refuses a window that is not a dialog.
  EXPECT_FALSE(EndDialog(owner, 1));  // not a dialog
}

TEST_F(DialogManagerTest, AMessageBoxFromADialogDisablesTheDialogUntilAnswered) {
  result.AskOnApply = true;
  HWND dialog;
  Script({[&] {
            dialog = Dialog();
            // Alt+A triggers Apply, and with AskOnApply set that opens the message box.
            Alt('A');
          },
          [&] {
            EXPECT_NE(Dialog(), dialog);  // the box is active
            // While the box is up, both the dialog and the owner are disabled.
            EXPECT_FALSE(IsWindowEnabled(dialog));
            EXPECT_FALSE(IsWindowEnabled(owner));
            backend.KeyPress(VK_ESCAPE);  // only the box goes
          },
          [&] {
            EXPECT_EQ(Dialog(), dialog);
            EXPECT_TRUE(IsWindowEnabled(dialog));
            EXPECT_FALSE(IsWindowEnabled(owner));
            // Back in the dialog, this Escape ends it with IDCANCEL.
            backend.KeyPress(VK_ESCAPE);
          }});
  EXPECT_EQ(Run(Form()), IDCANCEL);
  // The Escape in the box answered it with IDCANCEL, and the dialog stayed open.
  EXPECT_EQ(result.Answers, (std::vector<int>{IDCANCEL}));
  EXPECT_EQ(result.Commands, (std::vector<int>{IdApply, IDCANCEL}));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

std::string* okText = nullptr;
// Records the edit's text into okText when OK or Cancel ends the dialog.
INT_PTR FormProc(HWND dlg, UINT msg, WPARAM w, LPARAM) {
  if (msg != WM_COMMAND || (LOWORD(w) != IDOK && LOWORD(w) != IDCANCEL))
    return 0;
  *okText = GetDlgItemTextString(dlg, IdField);
  EndDialog(dlg, LOWORD(w));
  return 1;
}

TEST_F(DialogManagerTest, TheStandardControlsTakePartInTheKeyboardInterface) {
  std::string text;
  okText = &text;
  DialogTemplate t;
  t.Title = "Rename";
  t.Size = {260, 80};
  t.Items = {{StaticClassName, "&Name:", WS_VISIBLE, 0, IdName, {8, 10, 60, 26}},
             {EditClassName, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, IdField, {64, 8, 250, 28}},
             {ButtonClassName, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, {94, 46, 169, 69}},
             {ButtonClassName, "Cancel", WS_VISIBLE | WS_TABSTOP, 0, IDCANCEL, {175, 46, 250, 69}}};
  Script({[&] {
            // The edit, the first tab stop, starts with the focus.
            EXPECT_EQ(FocusId(), IdField);
            backend.Text("abc");
            backend.KeyPress(VK_TAB);
          },
          [&] {
            EXPECT_EQ(FocusId(), IDOK);
            Alt('N');  // the label leads to the edit, whose text is selected
          },
          [&] {
            EXPECT_EQ(FocusId(), IdField);
            // EM_GETSEL packs the selection start in the low word and the end in the high word.
            // Here 0 to 3 covers "abc".
            const auto sel = static_cast<std::uintptr_t>(SendDlgItemMessage(Dialog(), IdField, EM_GETSEL, 0, 0));
            EXPECT_EQ(LOWORD(sel), 0);
            EXPECT_EQ(HIWORD(sel), 3);
            // "x" replaces the selected "abc", and Enter goes to the default OK, so FormProc
            // records "x".
            backend.Text("x");
            backend.KeyPress(VK_RETURN);
          }});
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, t, owner, &FormProc, 0), IDOK);
  EXPECT_EQ(text, "x");
}

// Handle kept for CallNextHookEx while the hook is installed.
HHOOK hook;
std::vector<std::string>* hookLog = nullptr;
// Logs each window creation as its class and title, and each activation as the class of the window
// being activated.
LRESULT RecordCbt(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(l);
    hookLog->push_back(std::string("create ") + cbt->lpcs->lpszClass + " " + cbt->lpcs->lpszName);
  } else if (code == HCBT_ACTIVATE) {
    hookLog->push_back("activate " + GetClassNameString(HWND::FromBits(w)));
  }
  return CallNextHookEx(hook, code, w, l);
}

TEST_F(DialogManagerTest, TheHookSeesTheDialogThenEachControlCreatedThenTheDialogActivated) {
  std::vector<std::string> seen;
  hookLog = &seen;
  // Installs the hook for the current thread only.
  hook = SetWindowsHookEx(WH_CBT, &RecordCbt, nullptr, GetCurrentThreadId());
  DialogTemplate t;
  t.Title = "Hooked";
  t.Items = {{"TLabel", "Text", WS_VISIBLE, 0, 1, {0, 0, 50, 20}},
             {"TPush", "OK", WS_VISIBLE | WS_TABSTOP, 0, IDOK, {0, 30, 75, 53}}};
  Script({[&] { backend.KeyPress(VK_RETURN); }});
  EXPECT_EQ(Run(t), IDOK);
  UnhookWindowsHookEx(hook);
  // The dialog is created first, then each control in template order, then the dialog is
  // activated. The last entry is the activation that follows the dialog's end.
  EXPECT_EQ(seen, (std::vector<std::string>{"create #32770 Hooked", "create TLabel Text", "create TPush OK",
                                            "activate #32770", "activate Recorder"}));
}

}  // namespace

namespace {

// Typing runs on after a mnemonic has ended the dialog: the rest of the text
// belongs to the window that has the focus then, as each keystroke would.
TEST_F(DialogManagerTest, TextTypedPastTheEndOfADialogGoesToTheWindowFocusedAfterIt) {
  std::string ownerTyped;
  // Records only the characters that reach the owner.
  handler = [&](HWND h, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (h == owner && msg == WM_CHAR)
      ownerTyped += static_cast<char>(w);
    return std::nullopt;
  };
  Script({[&] {
    backend.KeyPress(VK_TAB);
    backend.KeyPress(VK_TAB);  // on Apply, off the field: letters are mnemonics
    // "a" is Apply's mnemonic and ends the dialog, which leaves "z" and "y" still queued.
    backend.Text("azy");
  }});
  EXPECT_EQ(Run(Form()), IdApply);
  EXPECT_EQ(result.Commands, (std::vector<int>{IdApply}));
  EXPECT_EQ(log.Typed[IdField], "");
  EXPECT_EQ(ownerTyped, "") << "the ended dialog's loop dispatched no further input";
  // After Run returns, pumping delivers the leftover "zy" to the owner, which has the focus once
  // the dialog is gone.
  Pump();
  EXPECT_EQ(GetFocus(), owner);
  EXPECT_EQ(ownerTyped, "zy");
}

}  // namespace
