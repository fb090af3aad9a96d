#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/ControlsTestSupport.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ScrollBar.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLoop.h"

namespace {

// An edit on the headless screen with the menus installed, so its context
// menu runs the real popup loop. Steps run whenever the input runs dry.
class EditMenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    InstallMenus(*system);
  }
  // Runs `open`, which opens the menu, then `steps` each time the input runs
  // dry inside the menu's loop. A menu still open after them fails the test
  // and is closed, rather than the caret's timer keeping the loop alive.
  void WithMenu(const std::function<void()>& open, std::vector<std::function<void()>> steps) {
    steps.push_back([this] {
      ADD_FAILURE() << "the menu is still open";
      backend.KeyPress(VK_ESCAPE);
    });
    std::size_t next = 0;
    backend.Input().SetIdleHandler([&] {
      if (next >= steps.size())
        return false;
      steps[next++]();
      return true;
    });
    open();
    system->PumpPending();
    backend.Input().SetIdleHandler(nullptr);
  }
  static HWND OpenPopup() {
    HWND found;
    EnumWindows(
        [](HWND h, LPARAM out) {
          if (IsWindowVisible(h) && GetWindowTextString(h).empty()) {
            char name[16] = {};
            GetClassName(h, name, sizeof name);
            if (std::string(name) == PopupMenuClassName) {
              *reinterpret_cast<HWND*>(out) = h;
              return false;
            }
          }
          return true;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  // The enabled items of the open context menu, by their captions' letters.
  static std::string EnabledItems() {
    HMENU menu = HMENU::FromBits(static_cast<std::uintptr_t>(SendMessage(OpenPopup(), MN_GETHMENU, 0, 0)));
    std::string out;
    const std::vector<std::pair<UINT, char>> items = {{WM_UNDO, 'U'},  {WM_CUT, 'T'},   {WM_COPY, 'C'},
                                                      {WM_PASTE, 'P'}, {WM_CLEAR, 'D'}, {EM_SETSEL, 'A'}};
    for (const auto& [id, letter] : items) {
      const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
      if (state == static_cast<UINT>(-1))
        return "missing";
      if (!(state & MF_GRAYED))
        out += letter;
    }
    return out;
  }
  POINT Centre(HWND h) const {
    RECT r;
    GetWindowRect(h, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(EditMenuTest, ContextMenuGreysWhatCannotBeDone) {
  struct Case {
    const char* Name;
    DWORD Style;
    const char* Text;
    bool Typed;  // type one character first, so there is something to undo
    int SelStart, SelEnd;
    const char* Clipboard;
    std::string Enabled;
  };
  const std::vector<Case> cases = {
      {"empty, empty clipboard", 0, "", false, 0, 0, "", ""},
      {"empty, text to paste", 0, "", false, 0, 0, "x", "P"},
      {"typed, part selected", 0, "hello", true, 1, 3, "x", "UTCPDA"},
      {"all selected", 0, "hello", false, 0, -1, "", "TCD"},
      {"read-only keeps copy and select all", ES_READONLY, "hello", false, 1, 3, "x", "CA"},
      {"password hides its text", ES_PASSWORD, "hello", false, 1, 3, "", "DA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HWND edit = MakeEdit(c.Style, c.Text, {10, 10, 200, 32});
    if (c.Typed) {
      SetFocus(edit);
      backend.Text("!");
      system->PumpPending();
    }
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.SelStart), c.SelEnd);
    system->Backend().SetClipboardText(c.Clipboard);
    std::string enabled = "not shown";
    WithMenu([&] { backend.Click(Centre(edit), InputEvent::Right); }, {[&] {
               EXPECT_TRUE(OpenPopup());
               enabled = EnabledItems();
               backend.KeyPress(VK_ESCAPE);
             }});
    EXPECT_EQ(enabled, c.Enabled);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_FALSE(OpenPopup());
    DestroyWindow(edit);
  }
}

TEST_F(EditMenuTest, ContextMenuFromMouseAndKeysDoesItsItems) {
  HWND edit = MakeEdit(0, "hello world", {10, 10, 200, 32});
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, 0);
  auto shiftF10 = [this] {
    backend.Input().KeyDown(VK_SHIFT);
    backend.KeyPress(VK_F10);
    backend.Input().KeyUp(VK_SHIFT);
  };
  auto apps = [this] { backend.KeyPress(VK_APPS); };
  auto rightClick = [&] { backend.Click(Centre(edit), InputEvent::Right); };
  auto pick = [this](char letter) {
    return [this, letter] {
      EXPECT_TRUE(OpenPopup());
      backend.Text(std::string(1, letter));
    };
  };
  struct Case {
    std::function<void()> Open;
    char Letter;
    const char* Text;  // the edit's text after the item
  };
  const std::vector<Case> cases = {
      {shiftF10, 'a', "hello world"},  // Select All
      {apps, 't', ""},                 // Cut
      {rightClick, 'p', "hello world"},
      {apps, 'p', "hello worldhello world"},
      {apps, 'u', "hello world"},  // Undo takes back the last paste
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Letter);
    WithMenu(c.Open, {pick(c.Letter)});
    EXPECT_EQ(GetWindowTextString(edit), c.Text);
  }
  EXPECT_EQ(system->Backend().GetClipboardText().value_or(""), "hello world");
  // A greyed item's letter does nothing: nothing is selected, so no Delete.
  WithMenu(apps, {pick('d'), [&] {
                    EXPECT_TRUE(OpenPopup());
                    backend.KeyPress(VK_ESCAPE);
                  }});
  EXPECT_EQ(GetWindowTextString(edit), "hello world");
  // Shift+F10 left the menu bar alone: the edit still has the focus and no
  // popup is open.
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_FALSE(OpenPopup());
}

TEST_F(ControlsTest, HorizontalScrollBarFollowsTextAndCaretAndMovesTheView) {
  const std::string text(200, 'w');
  HWND edit = MakeEdit(WS_HSCROLL | ES_AUTOHSCROLL | ES_MULTILINE, "short", {10, 10, 210, 80});
  auto bar = [&] {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(edit, SB_HORZ, &si);
    return si;
  };
  auto firstCharX = [&] { return static_cast<int>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0))); };
  const int home = firstCharX();
  // Short text: nothing to scroll, the range is the view.
  SCROLLINFO si = bar();
  EXPECT_EQ(si.nPos, 0);
  EXPECT_EQ(si.nMax + 1, static_cast<int>(si.nPage));

  // Long text, caret at its end: the bar shows the view at the end.
  SetWindowText(edit, text.c_str());
  SetFocus(edit);
  backend.KeyPress(VK_END);
  system->PumpPending();
  si = bar();
  EXPECT_GT(si.nPos, 0);
  EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), si.nMax + 1);
  EXPECT_EQ(firstCharX(), static_cast<WORD>(home - si.nPos));

  // The bar moves the view both ways; the caret stays where it was.
  struct Step {
    WORD Code;
    std::function<void(const SCROLLINFO& before, const SCROLLINFO& after)> Check;
  };
  const std::vector<Step> steps = {
      {SB_LEFT, [](const SCROLLINFO&, const SCROLLINFO& a) { EXPECT_EQ(a.nPos, 0); }},
      {SB_LINERIGHT, [](const SCROLLINFO& b, const SCROLLINFO& a) { EXPECT_GT(a.nPos, b.nPos); }},
      {SB_PAGERIGHT,
       [](const SCROLLINFO& b, const SCROLLINFO& a) { EXPECT_EQ(a.nPos, b.nPos + static_cast<int>(b.nPage)); }},
      {SB_RIGHT,
       [](const SCROLLINFO&, const SCROLLINFO& a) { EXPECT_EQ(a.nPos, a.nMax + 1 - static_cast<int>(a.nPage)); }},
      {SB_PAGERIGHT, [](const SCROLLINFO& b, const SCROLLINFO& a) { EXPECT_EQ(a.nPos, b.nPos); }},  // at the end
      {SB_PAGELEFT,
       [](const SCROLLINFO& b, const SCROLLINFO& a) { EXPECT_EQ(a.nPos, b.nPos - static_cast<int>(b.nPage)); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Code);
    const SCROLLINFO before = bar();
    SendMessage(edit, WM_HSCROLL, s.Code, 0);
    const SCROLLINFO after = bar();
    s.Check(before, after);
    EXPECT_EQ(firstCharX(), static_cast<WORD>(home - after.nPos));
  }
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, text.size());

  // A press on the bar's left arrow scrolls through the frame's bar.
  const int before = bar().nPos;
  RECT r;
  GetWindowRect(edit, &r);
  const int arrow = GetSystemMetrics(SM_CXHSCROLL);
  PressAndHold({r.left + arrow / 2 + 1, r.bottom - arrow / 2 - 1}, 10);
  EXPECT_LT(bar().nPos, before);
  EXPECT_EQ(firstCharX(), static_cast<WORD>(home - bar().nPos));

  // Typing at the caret brings the view back to it.
  backend.Text("x");
  system->PumpPending();
  si = bar();
  EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), si.nMax + 1);
}

}  // namespace
