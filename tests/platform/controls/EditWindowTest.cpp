/*
 * Tests of the edit, scroll bar, button, static, list and combo controls on the headless screen.
 * Each test creates controls under the fixture's parent, drives them by messages or backend input,
 * and pumps. It then checks text, selection, scroll state, and the codes the parent logged. Mouse
 * holds go through PressAndHold, so auto-repeat depends on the virtual clock rather than on real
 * time. The last test composes the whole screen, checks one pixel property, and writes a PNG to
 * the test output directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ControlsTestSupport.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/StaticMessages.h"
#include "platform/window/Clock.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace {
std::string LongText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "line " + std::to_string(i) + (i + 1 < lines ? "\r\n" : "");
  return text;
}

TEST_F(ControlsTest, ClassNamesAnswerInLowerCase) {
  HWND edit = MakeEdit(0, "", {0, 0, 100, 20});
  // The bar is created hidden, since only its class name is checked.
  HWND bar = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 16, 100, parent, HMENU(), nullptr, nullptr);
  char name[32];
  ASSERT_GT(GetClassName(edit, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "edit");
  ASSERT_GT(GetClassName(bar, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "scrollbar");
}

TEST_F(ControlsTest, TypingChangesTextAndNotifiesTheParent) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, "ab", {10, 10, 200, 32});
  SetFocus(edit);
  // The log is cleared so that only the typing's notifications are compared.
  log.clear();
  SendMessage(edit, EM_SETSEL, 2, 2);
  backend.Text("cd");
  // "cd" turns "ab" into "abcd" and Backspace removes the d. That makes three changes of two
  // notifications each, hence the six codes below.
  backend.KeyPress(VK_BACK);
  system->PumpPending();
  EXPECT_EQ(GetWindowTextString(edit), "abc");
  EXPECT_EQ(GetWindowTextLength(edit), 3);
  // Each change: EN_UPDATE then EN_CHANGE, through WM_COMMAND with the id.
  const std::vector<WORD> expected{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE};
  EXPECT_EQ(Codes(WM_COMMAND), expected);

  // The limit refuses more and says so.
  log.clear();
  // A limit of 3 equals the current length, so the typed x is refused with EN_MAXTEXT alone, with
  // no EN_UPDATE or EN_CHANGE.
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  backend.Text("x");
  system->PumpPending();
  EXPECT_EQ(GetWindowTextString(edit), "abc");
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{EN_MAXTEXT});

  // Clipboard messages go through the backend's clipboard.
  SendMessage(edit, EM_SETSEL, 0, -1);
  SendMessage(edit, WM_COPY, 0, 0);
  EXPECT_EQ(backend.GetClipboardText().value_or(""), "abc");
  backend.SetClipboardText("Z");
  // Offsets 1 to 2 cover the "b", so the paste replaces it.
  SendMessage(edit, EM_SETSEL, 1, 2);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowTextString(edit), "aZc");

  // A short buffer gets a whole-character prefix.
  SetWindowText(edit, "h\xC3\xA9llo");
  char small[3];
  // The result counts the bytes copied without the terminator.
  EXPECT_EQ(GetWindowText(edit, small, sizeof(small)), 1);
  EXPECT_STREQ(small, "h");
}

TEST_F(ControlsTest, EditMessagesMapToTheController) {
  HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, "one\r\ntwo\r\nthree", {0, 0, 200, 100});
  // In "one\r\ntwo\r\nthree", offsets 5 to 8 are "two": "one" is 0 to 2 and the CRLF is 3 and 4.
  SendMessage(edit, EM_SETSEL, 5, 8);
  DWORD start = 0;
  DWORD end = 0;
  // The same call both fills the two DWORDs and returns start in the low word and end in the high
  // word.
  const LRESULT packed = SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(end, 8u);
  EXPECT_EQ(packed, MAKELONG(5, 8));
  // wParam 1 makes the replacement undoable, which the EM_CANUNDO and EM_UNDO checks below rely
  // on.
  SendMessage(edit, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("TWO"));
  EXPECT_EQ(GetWindowTextString(edit), "one\r\nTWO\r\nthree");
  EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 2, 0), 10);
  // EM_LINELENGTH takes a character index, here the start of "three", rather than a line number.
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 10, 0), 5);
  EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 6, 0), 1);
  EXPECT_EQ(SendMessage(edit, EM_GETMODIFY, 0, 0), 1);
  EXPECT_EQ(SendMessage(edit, EM_CANUNDO, 0, 0), 1);
  EXPECT_EQ(SendMessage(edit, EM_UNDO, 0, 0), 1);
  EXPECT_EQ(GetWindowTextString(edit), "one\r\ntwo\r\nthree");

  char line[16] = {};
  *reinterpret_cast<WORD*>(line) = 4;  // room for four bytes only
  // The first WORD of the buffer gives its room, so only 4 of the 5 characters of "three" come
  // back. That is why the compare below takes exactly 4 bytes.
  EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 4);
  EXPECT_EQ(std::string(line, 4), "thre");

  // Read-only refuses typing but the program still sets text.
  SendMessage(edit, EM_SETREADONLY, 1, 0);
  EXPECT_TRUE(GetWindowLongPtr(edit, GWL_STYLE) & ES_READONLY);
  SetFocus(edit);
  backend.Text("z");
  system->PumpPending();
  EXPECT_EQ(GetWindowTextString(edit), "one\r\ntwo\r\nthree");
}

TEST_F(ControlsTest, EditKeepsItsScrollBarInStepWithTheText) {
  // Forty lines in a 120-pixel-high edit do not all fit, so the vertical bar gets a real range.
  HWND edit = MakeEdit(ES_MULTILINE | WS_VSCROLL, LongText(40).c_str(), {0, 0, 200, 120});
  ASSERT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 40);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  // nMax is the index of the last line, 39 for 40 lines, and nPage is the number of lines that
  // fit.
  EXPECT_EQ(si.nMax, 39);
  EXPECT_GT(si.nPage, 3u);
  EXPECT_EQ(si.nPos, 0);
  const int page = static_cast<int>(si.nPage);

  // Wheel down three lines.
  SetFocus(edit);
  log.clear();
  // One notch down (a negative delta) scrolls three lines and is reported once as EN_VSCROLL.
  backend.Input().Wheel({50, 50}, -WHEEL_DELTA);
  system->PumpPending();
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 3);
  EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{EN_VSCROLL});

  // The caret going to the end scrolls the view and the bar with it.
  SendMessage(edit, EM_SETSEL, -1, -1);
  backend.KeyPress(VK_END);
  system->PumpPending();
  // An offset past the end puts the caret at the end. EM_SCROLLCARET then shows the last page, so
  // the first visible line is 40 - page; for example, 33 when 7 lines fit.
  SendMessage(edit, EM_SETSEL, 9999, 9999);
  SendMessage(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 40 - page);
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 40 - page);

  // Requests through WM_VSCROLL move the view.
  SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  // From the top, a page down puts the position at `page`, and the line up after it gives page -
  // 1.
  SendMessage(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), page);
  SendMessage(edit, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), page - 1);
  SendMessage(edit, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 40 - page);
}

TEST_F(ControlsTest, ClickingTheEditsArrowScrollsAndRepeatsWhileHeld) {
  HWND edit = MakeEdit(ES_MULTILINE | WS_VSCROLL, LongText(60).c_str(), {0, 0, 200, 120});
  SendMessage(edit, EM_GETLINECOUNT, 0, 0);
  RECT wr;
  GetWindowRect(edit, &wr);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // A point half a bar width in from the right and bottom edges falls on the vertical bar's down
  // arrow.
  const POINT downArrow{wr.right - bar / 2, wr.bottom - bar / 2};
  PressAndHold(downArrow, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  // Held: a pause, then one line every interval.
  PressAndHold(downArrow, 1000);
  const int after = static_cast<int>(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  // One second of holding covers the first pause and then several repeats, so only loose bounds
  // are checked rather than an exact count.
  EXPECT_GT(after, 5);
  EXPECT_LT(after, 30);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), after);
  EXPECT_EQ(GetCapture(), HWND());
}

// A plain window with a standard bar and its requests logged.
TEST_F(ControlsTest, StandardBarSendsEveryRequestOfAPressAndADrag) {
  WNDCLASS wc;
  wc.lpfnWndProc = ParentProc;
  wc.lpszClassName = "ScrolledTest";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The window uses ParentProc, so the scroll requests its own bar sends it are logged.
  HWND w = CreateWindowEx(0, "ScrolledTest", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 200, parent, HMENU(),
                          nullptr, nullptr);
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 500;  // clamped to the last page
  // The range 0 to 99 with a page of 10 gives a last position of 99 - 10 + 1 = 90. The position
  // 500 is clamped to that, and SetScrollInfo returns the new position.
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, true), 90);
  // SetScrollPos returns the previous position, 90, and clamps -5 to 0.
  EXPECT_EQ(SetScrollPos(w, SB_VERT, -5, true), 90);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  system->PumpPending();

  RECT wr;
  GetWindowRect(w, &wr);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int x = wr.right - bar / 2;
  struct Case {
    const char* Name;
    POINT At;
    WORD First;
  };
  // Two pixels above the bottom is inside the down arrow. One bar width plus 10 above the bottom
  // is track, below the thumb, which sits at the top at position 0.
  const Case cases[] = {{"down arrow", {x, wr.bottom - 2}, SB_LINEDOWN},
                        {"track below the thumb", {x, wr.bottom - bar - 10}, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    log.clear();
    PressAndHold(c.At, 0);
    // A press without a hold sends one request, then SB_ENDSCROLL on release.
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WORD>{c.First, SB_ENDSCROLL})) << c.Name;
  }

  // The thumb (at the top: position 0) dragged to the bottom of the track.
  log.clear();
  // The press just below the up arrow lands on the thumb. The move goes 40 pixels past the
  // window's bottom, so the drag ends at the last position.
  PressAndHold({x, wr.top + bar + 3}, 0, POINT{x, wr.bottom + 40});
  const std::vector<WORD> codes = Codes(WM_VSCROLL);
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], SB_THUMBTRACK);
  EXPECT_EQ(codes[1], SB_THUMBPOSITION);
  EXPECT_EQ(codes[2], SB_ENDSCROLL);
  // log[1] is the SB_THUMBPOSITION entry, whose Pos is taken from the high word of wParam.
  EXPECT_EQ(log[1].Pos, 90);  // the last page's position
  // The window did not move its position itself: that is the program's job.
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);

  // Disabled arrows take no clicks.
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_DOWN));
  log.clear();
  // With the down arrow disabled, a press there sends nothing, not even SB_ENDSCROLL.
  PressAndHold(cases[0].At, 0);
  EXPECT_TRUE(Codes(WM_VSCROLL).empty());

  // Hiding the bar gives its room to the client area.
  RECT before;
  GetClientRect(w, &before);
  EXPECT_TRUE(ShowScrollBar(w, SB_VERT, false));
  RECT after;
  GetClientRect(w, &after);
  // The client area widens by exactly the bar's width.
  EXPECT_EQ(RectWidth(after), RectWidth(before) + bar);
  EXPECT_FALSE(GetScrollInfo(HWND(), SB_VERT, &si));
}

TEST_F(ControlsTest, ScrollBarControlNotifiesItsParent) {
  HWND bar = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 250, 200, 16, parent, HMENU(),
                            nullptr, nullptr);
  // wParam is the minimum and lParam the maximum, so the range is 0 to 20.
  SendMessage(bar, SBM_SETRANGE, 0, 20);
  // The previous position, 0, comes back. The 1 asks for a redraw.
  EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 5, 1), 0);
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 5);
  system->PumpPending();
  RECT r;
  GetWindowRect(bar, &r);
  log.clear();
  // Four pixels in from the left of a 16-pixel-high horizontal bar falls on its left arrow.
  PressAndHold({r.left + 4, r.top + 8}, 0);
  EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WORD>{SB_LINELEFT, SB_ENDSCROLL}));
}

TEST_F(ControlsTest, PlainLookScreenshot) {
  HWND edit = MakeEdit(ES_MULTILINE | WS_VSCROLL | WS_BORDER, LongText(30).c_str(), {10, 10, 210, 130});
  HWND single = MakeEdit(ES_AUTOHSCROLL | WS_BORDER, "Single line", {10, 140, 210, 162});
  HWND ro = MakeEdit(ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, "Read-only", {10, 170, 210, 192});
  Make("Button", BS_GROUPBOX, "&Options", {225, 5, 390, 130});
  HWND check = Make("Button", BS_AUTOCHECKBOX, "&Wrap lines", {235, 25, 380, 45});
  SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
  Make("Button", BS_AUTOCHECKBOX, "Show &tabs", {235, 47, 380, 67});
  HWND radio = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, "&Left", {235, 72, 380, 92});
  SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
  Make("Button", BS_AUTORADIOBUTTON, "&Right", {235, 96, 380, 116});
  Make("Button", BS_DEFPUSHBUTTON, "OK", {225, 240, 305, 264});
  HWND cancel = Make("Button", BS_PUSHBUTTON, "&Cancel", {310, 240, 390, 264});
  // This draws Cancel in its pushed state for the picture.
  SendMessage(cancel, BM_SETSTATE, 1, 0);
  Make("Static", SS_LEFT, "A &label that wraps onto a second line", {225, 140, 390, 175});
  Make("Static", SS_ETCHEDHORZ, "", {225, 180, 390, 182});
  Make("Static", SS_RIGHT, "Right", {225, 188, 390, 204});
  HWND list = Make("ListBox", WS_BORDER | WS_VSCROLL, "", {10, 232, 110, 296});
  HWND combo = Make("ComboBox", CBS_DROPDOWNLIST, "", {120, 232, 215, 254});
  for (const char* item : {"Courier", "Helvetica", "Times", "Symbol", "Fixed", "Sans"}) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  HWND bar = CreateWindowEx(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 210, 200, 16, parent, HMENU(),
                            nullptr, nullptr);
  SendMessage(bar, SBM_SETRANGE, 0, 10);
  SendMessage(bar, SBM_SETPOS, 3, 1);
  (void)single;
  (void)ro;
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 7, 20);
  // Scrolling one line keeps the picture from starting at the top of the text.
  SendMessage(edit, WM_VSCROLL, SB_LINEDOWN, 0);
  UpdateWindow(parent);
  system->PumpPending();
  // The drop-down is opened after the pump so that the composed screen shows the list open.
  SendMessage(combo, CB_SHOWDROPDOWN, 1, 0);
  system->PumpPending();
  const Dib screen = backend.Compose();
  // The selection shows in the highlight colour inside the edit.
  bool highlighted = false;
  // The scan covers the inside of the edit, which sits at 10,10, looking for any pixel in the
  // highlight colour.
  for (int y = 12; y < 128 && !highlighted; ++y)
    for (int x = 12; x < 190 && !highlighted; ++x)
      highlighted = screen.PixelColor(x, y) == GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_TRUE(highlighted);
  // The output directory may not exist yet, so it is created before the PNG is written.
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  backend.ScreenshotPng(std::string(VX_TEST_OUTPUT_DIR) + "/controls-plain.png");
}
}  // namespace
