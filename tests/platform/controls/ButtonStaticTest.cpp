/*
 * Checks the push, check, radio, owner-drawn and group box button styles and the static control,
 * driving them with injected mouse and key input. Each injected event is followed by
 * system->PumpPending so the control has handled it before its state is read. Tests clear log
 * before the step they check, so Codes(WM_COMMAND) holds only that step's notification codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ControlsTestSupport.h"
#include "platform/controls/StaticMessages.h"
#include "platform/gdi/Icon.h"
#include "platform/menu/Menu.h"

namespace {
using ButtonTest = ControlsTest;

TEST_F(ButtonTest, ClickNeedsPressAndReleaseInside) {
  HWND b = Make("Button", BS_PUSHBUTTON, "&OK", {10, 10, 90, 34}, 11);
  log.clear();
  // Pressed: looks pushed while the mouse is held inside, with the capture.
  backend.Input().MouseDown(At(b, 5, 5));
  system->PumpPending();
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_FOCUS);
  backend.Input().MouseMove(At(b, 200, 5));
  system->PumpPending();
  // Dragging outside drops the pushed look while the capture stays until release.
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  backend.Input().MouseUp(At(b, 200, 5));
  system->PumpPending();
  EXPECT_TRUE(Codes(WM_COMMAND).empty());  // released outside: no click
  EXPECT_EQ(GetCapture(), HWND());

  backend.Click(At(b, 5, 5));
  system->PumpPending();
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{BN_CLICKED});
  // Exactly one logged entry, the click, and nothing else.
  ASSERT_EQ(log.size(), 1u);

  // Space does the same from the keyboard, BM_CLICK from the program.
  log.clear();
  backend.KeyPress(VK_SPACE);
  system->PumpPending();
  SendMessage(b, BM_CLICK, 0, 0);
  // One click came from the space key and one from BM_CLICK.
  EXPECT_EQ(Codes(WM_COMMAND), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  // Making it the default push button changes its dialog code from UNDEF to DEF.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

  // A disabled button takes no clicks.
  EnableWindow(b, false);
  log.clear();
  backend.Click(At(b, 5, 5));
  system->PumpPending();
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_TRUE(Codes(WM_COMMAND).empty());
}

TEST_F(ButtonTest, CheckStatesByKind) {
  struct Case {
    DWORD Style;
    std::vector<LRESULT> AfterClicks;  // BM_GETCHECK after each of three clicks
  };
  // Auto three-state cycles checked (1), indeterminate (2), unchecked (0); the plain check box and
  // push button never change on their own.
  const Case cases[] = {
      {BS_CHECKBOX, {0, 0, 0}},  // the program checks a plain check box
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_PUSHBUTTON, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", c.Style, "Box", {10, 10, 120, 30});
    for (LRESULT expected : c.AfterClicks) {
      backend.Click(At(b, 3, 5));
      system->PumpPending();
      EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), expected) << "style " << c.Style;
    }
    // Destroyed so the next case's button, at the same rectangle, gets the clicks.
    DestroyWindow(b);
  }
  HWND box = Make("Button", BS_CHECKBOX, "Box", {10, 10, 120, 30});
  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Two-state boxes have no third state.
  SendMessage(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, AutomaticRadioButtonsClearTheirGroupOnly) {
  // WS_GROUP starts a group, so a, b and c form one group and other starts the next; clicking c
  // clears a but leaves other checked.
  HWND a = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, "A", {10, 10, 100, 30});
  HWND b = Make("Button", BS_AUTORADIOBUTTON, "B", {10, 40, 100, 60});
  HWND c = Make("Button", BS_AUTORADIOBUTTON, "C", {10, 70, 100, 90});
  HWND other = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, "Other", {10, 100, 100, 120});
  SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
  log.clear();
  backend.Click(At(c, 3, 5));
  system->PumpPending();
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(SendMessage(c, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

// Globals, because OwnerProc is a plain window procedure that cannot reach the fixture; the test
// resets drawn before use.
struct Drawn {
  UINT Type = 0;
  UINT State = 0;
  int Calls = 0;
};
Drawn drawn;
LRESULT OwnerProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    drawn.Type = d->CtlType;
    drawn.State = d->itemState;
    ++drawn.Calls;
    // WM_DRAWITEM is answered here; every other message goes to ParentProc.
    return 1;
  }
  return ParentProc(h, msg, wParam, lParam);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentWithItsState) {
  // The parent is subclassed so the child's WM_DRAWITEM reaches OwnerProc.
  SubclassWindow(parent, OwnerProc);
  drawn = {};
  HWND b = Make("Button", BS_OWNERDRAW, "", {10, 10, 90, 34}, 3);
  // Paints at once, so the first draw request has arrived before the checks.
  UpdateWindow(b);
  EXPECT_GE(drawn.Calls, 1);
  EXPECT_EQ(drawn.Type, ODT_BUTTON);
  EXPECT_EQ(drawn.State, 0u);
  backend.Input().MouseDown(At(b, 5, 5));
  system->PumpPending();
  UpdateWindow(b);
  // The press sets both selected and focus in the state handed to the parent.
  EXPECT_EQ(drawn.State, ODS_SELECTED | ODS_FOCUS);
  // Releases the capture the press took, as the first test shows a release does.
  backend.Input().MouseUp(At(b, 5, 5));
  system->PumpPending();
}

TEST_F(ButtonTest, GroupBoxAndStaticTextLetClicksThrough) {
  // A group box and a plain static are passed over by hit testing, so the parent is found;
  // SS_NOTIFY makes a static take the click and send STN_CLICKED.
  HWND group = Make("Button", BS_GROUPBOX, "Group", {0, 0, 200, 150});
  HWND label = Make("Static", SS_LEFT, "Label", {10, 20, 100, 40});
  HWND notify = Make("Static", SS_LEFT | SS_NOTIFY, "Notify", {10, 50, 100, 70}, 4);
  EXPECT_EQ(WindowFromPoint(At(group, 150, 100)), parent);
  EXPECT_EQ(WindowFromPoint(At(label, 5, 5)), parent);
  EXPECT_EQ(WindowFromPoint(At(notify, 5, 5)), notify);
  log.clear();
  backend.Click(At(notify, 5, 5));
  system->PumpPending();
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{STN_CLICKED});
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  HWND image = Make("Static", SS_ICON, "", {120, 20, 160, 60});
  // STM_SETICON returns the previous icon, which is none for a new static.
  EXPECT_EQ(SendMessage(image, STM_SETICON, static_cast<WPARAM>(icon.Bits()), 0), 0);
  EXPECT_EQ(SendMessage(image, STM_GETICON, 0, 0), static_cast<LRESULT>(icon.Bits()));
}
}  // namespace
