/*
 * Checks where Enter goes when it is pressed in an edit control inside a modal dialog, for three
 * sets of edit styles. Each case builds a dialog with one edit (id 10), OK as the default button
 * and Cancel. A two-step script types "a" and presses Enter. If the dialog is still up after that,
 * it types "b" and presses Escape. EndOnButtons records the edit's text when either button ends
 * the dialog, so the result shows both what ended it and what the edit held.
 */
#include "DialogTestSupport.h"
#include "platform/controls/EditMessages.h"

namespace {

// Edit text captured by EndOnButtons while the dialog is still running; each case compares it with
// its expected text.
std::string textAtEnd;

// Returns 1 for the OK and Cancel commands it handles and 0 for everything else, which leaves
// those messages to the dialog manager.
INT_PTR EndOnButtons(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    textAtEnd = GetDlgItemTextString(dialog, 10);
    EndDialog(dialog, LOWORD(wParam));
    return 1;
  }
  return 0;
}

// Enter in a multi-line edit: a line break with ES_WANTRETURN, else the
// dialog's default button. A single-line edit always leaves it to the dialog.
TEST_F(DialogTest, EnterInAnEditBreaksTheLineOnlyWithWantReturn) {
  struct Case {
    const char* Name;
    DWORD Style;
    INT_PTR Answer;  // what ended the dialog
    const char* Text;
  };
  const std::vector<Case> cases = {
      {"multi-line, want return", ES_MULTILINE | ES_WANTRETURN, IDCANCEL, "a\r\nb"},
      {"multi-line", ES_MULTILINE, IDOK, "a"},
      {"single-line, want return", ES_WANTRETURN | ES_AUTOHSCROLL, IDOK, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DialogTemplate t;
    t.Style |= WS_VISIBLE;
    t.Size = {240, 120};
    // The edit's id 10 is the one EndOnButtons reads. OK carries BS_DEFPUSHBUTTON, so an Enter the
    // edit does not take ends the dialog with IDOK.
    t.Items = {{"edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | c.Style, 0, 10, {8, 8, 232, 70}},
               {"button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, {80, 80, 155, 103}},
               {"button", "Cancel", WS_VISIBLE | WS_TABSTOP, 0, IDCANCEL, {160, 80, 235, 103}}};
    HWND dialog;
    Script({[&] {
              dialog = GetActiveWindow();
              backend.Text("a");
              backend.KeyPress(VK_RETURN);
            },
            [&] {
              // In the IDOK cases Enter has already ended the dialog, so nothing more is typed.
              // Only in the want-return case is the dialog still visible here: its text becomes
              // "a\r\nb" and Escape ends it with IDCANCEL.
              if (IsWindowVisible(dialog)) {
                backend.Text("b");
                backend.KeyPress(VK_ESCAPE);
              }
            }});
    // HWND() runs the dialog without an owner.
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, t, HWND(), &EndOnButtons, 0), c.Answer);
    EXPECT_EQ(textAtEnd, c.Text);
  }
}

}  // namespace
