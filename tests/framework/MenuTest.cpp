/*
 * Exercises the menu components end to end. A menu read from a stored form definition becomes the
 * window's platform menu bar, and item changes are mirrored into the platform menus. Commands,
 * popup handles, shortcuts and accelerator characters reach the right items, and menus opened by
 * mouse and keyboard input run the items' handlers. The fixture's window procedure forwards
 * messages to the menu under test through HandleMenuMessage. It also treats WM_ENTERIDLE, which
 * arrives while a menu's modal loop waits, as the cue to run the next queued step. A test
 * therefore queues input, pushes follow-up steps, then pumps until the loop ends. The static
 * current pointer links that plain procedure to the running fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessScreen.h"
#include "framework/FormReader.h"
#include "framework/MainMenu.h"
#include "framework/MenuMessages.h"
#include "framework/PopupMenu.h"
#include "framework/PropertyHelpers.h"
#include "framework/StandardComponents.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/SysColors.h"
#include "platform/menu/MenuLayout.h"
#include "platform/window/WindowApi.h"

namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

// Senders that are not components log as "?".
std::string NameOf(TPersistent* sender) {
  auto* c = dynamic_cast<TComponent*>(sender);
  return c ? c->Name() : "?";
}

// The editor's window as far as menus go: published handlers that log.
class TMenuForm : public TComponent {
 public:
  explicit TMenuForm(TComponent* owner) : TComponent(owner) {}
  Strings Clicks;
  void Clicked(TPersistent* sender) { Clicks.push_back(NameOf(sender)); }
  // All five published names bind to the one Clicked method. The stored OnClick references
  // therefore resolve, and each click logs its sender's name. The class info is built once, on
  // first use.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TMenuForm", &TComponent::StaticClassInfo());
      for (const char* name : {"New1Click", "Open1Click", "SaveAs1Click", "Exit1Click", "About1Click"}) {
        c.AddMethod(name, PublishedMethod<TNotifyEvent>(&TMenuForm::Clicked));
      }
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Reading this owns nine components under Form1: the main menu and its eight items. SaveAs1 starts
// disabled, and its stored shortcut is the one the tests look up as Ctrl+S.
constexpr const char* EditorMenu = R"(object Form1: TMenuForm
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object New1: TMenuItem
        Caption = '&New'
        OnClick = New1Click
      end
      object Open1: TMenuItem
        Caption = '&Open...'
        OnClick = Open1Click
      end
      object SaveAs1: TMenuItem
        Caption = 'Save &As...'
        Enabled = False
        ShortCut = 16467
        OnClick = SaveAs1Click
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = Exit1Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object About1: TMenuItem
        Caption = '&About...'
        OnClick = About1Click
      end
    end
  end
end
)";

// A top-level window whose procedure hands menu messages to the menu under
// test; WM_ENTERIDLE runs the next scripted step while a menu is open.
class MenuTest : public ::testing::Test {
 protected:
  // The window procedure is a plain function, so it reaches the fixture through this pointer.
  static MenuTest* current;

  // Steps run before the menu sees anything. A step pushed from inside a step goes to the back of
  // the queue and waits for the next idle message, which lets nested steps follow an open menu
  // level by level.
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MenuTest* t = current;
    if (t && msg == WM_ENTERIDLE && !t->steps.empty()) {
      auto step = std::move(t->steps.front());
      t->steps.pop_front();
      step();
      return 0;
    }
    LRESULT result = 0;
    // Messages reach the menu only while menu is set. A test clears it before freeing the menu.
    if (t && t->menu && HandleMenuMessage(*t->menu, hwnd, msg, wParam, lParam, result)) {
      return result;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }

  // The window is created visible with the class's window-colour background, so captured pixels
  // show the menu bar against a known window.
  void SetUp() override {
    current = this;
    RegisterStandardComponents();
    WNDCLASS wc;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "MenuTestWindow";
    wc.hbrBackground = HBRUSH::FromBits(COLOR_WINDOW + 1);
    ASSERT_TRUE(RegisterClass(&wc));
    window = CreateWindowEx(0, "MenuTestWindow", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300, HWND(),
                            HMENU(), nullptr, nullptr);
    ASSERT_TRUE(window);
  }

  // Afterwards the procedure sees no fixture and passes everything to DefWindowProc.
  void TearDown() override { current = nullptr; }

  // Reads the editor's menu and puts it on the window.
  TMainMenu& LoadEditorMenu() {
    // menu must be set before the pump, so that messages caused by attaching the bar reach it. The
    // pump settles the bar before the test measures or clicks it.
    ReadComponent(form, EditorMenu, "Unit1");
    auto* mainMenu = dynamic_cast<TMainMenu*>(form.FindComponent("MainMenu1"));
    EXPECT_TRUE(mainMenu);
    menu = mainMenu;
    mainMenu->SetWindowHandle(window);
    screen.System->PumpPending();
    return *mainMenu;
  }
  // Assumes the name exists and is a menu item.
  TMenuItem& Item(const char* name) { return *dynamic_cast<TMenuItem*>(form.FindComponent(name)); }

  // GetMenuItemRect gives screen coordinates, which is what the backend's mouse input takes.
  POINT CentreOf(HMENU m, UINT item) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(window, m, item, &r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Declared before form, so the form and its menus are destroyed while the window system still
  // exists.
  HeadlessScreen screen;
  TMenuForm form{nullptr};
  TMenu* menu = nullptr;
  HWND window;
  std::deque<std::function<void()>> steps;
};

MenuTest* MenuTest::current = nullptr;

// Reads by position into a 64-byte buffer. Separators read as an empty string.
std::string CaptionAt(HMENU m, UINT position) {
  char text[64] = {};
  GetMenuString(m, position, text, sizeof(text), MF_BYPOSITION);
  return text;
}

TEST_F(MenuTest, TheStoredMenuBecomesThePlatformsBarInStoredOrder) {
  TMainMenu& mainMenu = LoadEditorMenu();
  EXPECT_EQ(GetMenu(window), mainMenu.Handle());
  TMenuItem& file = Item("File1");
  ASSERT_EQ(mainMenu.Items()->Count(), 2);
  EXPECT_EQ(mainMenu.Items()->Items(0), &file);
  EXPECT_EQ(file.Parent(), mainMenu.Items());
  EXPECT_EQ(file.Count(), 5);
  EXPECT_EQ(Item("Exit1").MenuIndex(), 4);
  // Find ignores case and the ampersand, matching "Save &As...".
  EXPECT_EQ(file.Find("save as..."), &Item("SaveAs1"));
  EXPECT_EQ(Item("Help1").Items(0), &Item("About1"));

  const HMENU bar = mainMenu.Handle();
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(CaptionAt(bar, 0), "&File");
  EXPECT_EQ(GetSubMenu(bar, 0), file.Handle());
  EXPECT_EQ(GetSubMenu(bar, 1), Item("Help1").Handle());

  struct Row {
    const char* Caption;
    UINT State;  // type and state bits of GetMenuState
    UINT Id;
  };
  // The shortcut's text is appended to the caption after a tab, and the disabled item maps to
  // MF_GRAYED.
  const Row rows[] = {
      {"&New", 0, Item("New1").Command()},
      {"&Open...", 0, Item("Open1").Command()},
      {"Save &As...\tCtrl+S", MF_GRAYED, Item("SaveAs1").Command()},
      {"", MF_SEPARATOR, Item("N2").Command()},
      {"E&xit", 0, Item("Exit1").Command()},
  };
  const HMENU fileMenu = file.Handle();
  ASSERT_EQ(GetMenuItemCount(fileMenu), 5);
  for (UINT i = 0; i < 5; ++i) {
    EXPECT_EQ(CaptionAt(fileMenu, i), rows[i].Caption) << i;
    EXPECT_EQ(GetMenuState(fileMenu, i, MF_BYPOSITION) & (MF_GRAYED | MF_SEPARATOR | MF_CHECKED), rows[i].State) << i;
    EXPECT_EQ(GetMenuItemID(fileMenu, static_cast<int>(i)), rows[i].Id) << i;
  }
  // Every item has its own command.
  std::vector<UINT> ids;
  for (const char* n : {"File1", "New1", "Open1", "SaveAs1", "N2", "Exit1", "Help1", "About1"}) {
    ids.push_back(Item(n).Command());
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
  // Commands are unique, nonzero and fit in the 16-bit word that a command message carries.
  EXPECT_EQ(ids.front() > 0 && ids.back() <= 0xFFFF, true);
}

TEST_F(MenuTest, ChecksRadioGroupsBreaksDefaultsAndHiddenItemsReachThePlatformMenu) {
  TPopupMenu popup(nullptr);
  auto add = [&](const std::string& caption) {
    auto* item = new TMenuItem(&popup);
    item->SetCaption(caption);
    popup.Items()->Add(item);
    return item;
  };
  // Taken before any item exists. Later changes rebuild the same platform menu in place, which the
  // equality check below confirms.
  const HMENU handle = popup.Handle();  // built first: later changes rebuild it in place
  TMenuItem* wrap = add("&Wrap");
  TMenuItem* left = add("&Left");
  TMenuItem* right = add("&Right");
  TMenuItem* other = add("&Other group");
  TMenuItem* hidden = add("Hidden");
  TMenuItem* column = add("Column");
  TMenuItem* bar = add("Bar column");
  wrap->SetChecked(true);
  for (TMenuItem* r : {left, right, other}) {
    r->SetRadioItem(true);
  }
  left->SetGroupIndex(1);
  right->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetChecked(true);
  left->SetChecked(true);
  // Checking a radio item unchecks the others with the same GroupIndex only, so Left (group 1)
  // goes off while Other (group 2) stays.
  right->SetChecked(true);  // turns Left off, not Other
  hidden->SetVisible(false);
  column->SetBreak(mbBreak);
  bar->SetBreak(mbBarBreak);
  wrap->SetDefault(true);

  EXPECT_FALSE(left->Checked());
  EXPECT_TRUE(right->Checked());
  EXPECT_TRUE(other->Checked());
  ASSERT_EQ(popup.Handle(), handle);
  // Hidden items are left out of the platform menu, so positions shift: Column is at 4, not 5.
  ASSERT_EQ(GetMenuItemCount(handle), 6) << "the hidden item is left out";
  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  struct Row {
    UINT Type;
    UINT State;
  };
  const Row rows[] = {{MFT_STRING, MFS_CHECKED | MFS_DEFAULT}, {MFT_RADIOCHECK, 0}, {MFT_RADIOCHECK, MFS_CHECKED},
                      {MFT_RADIOCHECK, MFS_CHECKED},           {MFT_MENUBREAK, 0},  {MFT_MENUBARBREAK, 0}};
  for (UINT i = 0; i < 6; ++i) {
    ASSERT_TRUE(GetMenuItemInfo(handle, i, true, &info));
    EXPECT_EQ(info.fType, rows[i].Type) << i;
    EXPECT_EQ(info.fState, rows[i].State) << i;
  }
  EXPECT_EQ(CaptionAt(handle, 4), "Column");

  // A new default replaces the old one.
  right->SetDefault(true);
  EXPECT_FALSE(wrap->Default());
  EXPECT_EQ(GetMenuDefaultItem(handle, true, 0), 2u);
}

TEST_F(MenuTest, ItemsAddInsertMoveAndFreeWithoutLeakingPlatformMenus) {
  // Comparing the live menu count before and after the block proves that every platform menu made
  // inside it was destroyed.
  const int before = LiveMenuCount();
  {
    TMainMenu mainMenu(nullptr);
    auto* edit = new TMenuItem(&mainMenu);
    edit->SetCaption("&Edit");
    auto* cut = new TMenuItem(&mainMenu);
    cut->SetCaption("Cu&t");
    auto* copy = new TMenuItem(&mainMenu);
    copy->SetCaption("&Copy");
    mainMenu.Items()->Add(edit);
    const HMENU bar = mainMenu.Handle();
    // An item without sub-items is a plain command entry with no submenu handle.
    EXPECT_EQ(GetSubMenu(bar, 0), HMENU()) << "an item without sub-items is a command";
    edit->Add(copy);
    edit->Insert(0, cut);
    EXPECT_EQ(GetSubMenu(bar, 0), edit->Handle()) << "it opens a submenu once it has items";
    EXPECT_EQ(CaptionAt(edit->Handle(), 0), "Cu&t");
    cut->SetMenuIndex(1);
    EXPECT_EQ(CaptionAt(edit->Handle(), 0), "&Copy");
    EXPECT_EQ(edit->IndexOf(cut), 1);

    // Each of these is refused with EMenuError: adding an item already present, making a parent
    // its own child's child, reading past the end, and inserting at 5 in a list of 2.
    EXPECT_THROW(edit->Add(cut), EMenuError) << "inserted twice";
    EXPECT_THROW(cut->Add(edit), EMenuError) << "a parent under its own child";
    EXPECT_THROW(edit->Items(2), EMenuError);
    EXPECT_THROW(edit->Insert(5, new TMenuItem(&mainMenu)), EMenuError);

    // Remove only detaches the item. Deleting an item, by contrast, takes it out of its parent,
    // and Clear frees the children.
    edit->Remove(copy);  // taken out, not freed
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(GetMenuItemCount(edit->Handle()), 1);
    delete cut;
    EXPECT_EQ(edit->Count(), 0);
    EXPECT_EQ(GetSubMenu(bar, 0), HMENU()) << "back to a command";
    edit->Add(copy);
    edit->Clear();  // frees
    EXPECT_EQ(edit->Count(), 0);
    // The item from the refused insert is still owned by mainMenu, so it counts with the root and
    // Edit.
    EXPECT_EQ(mainMenu.ComponentCount(), 3) << "root, Edit and the item inserted at a bad index";
  }
  EXPECT_EQ(LiveMenuCount(), before);
}

TEST_F(MenuTest, DispatchCommandAndPopupReachTheItems) {
  TMainMenu& mainMenu = LoadEditorMenu();
  Strings opened;
  Item("File1").SetOnClick([&](TPersistent* s) { opened.push_back(NameOf(s)); });
  // DispatchCommand returns true for any item it finds. SaveAs1 is found but disabled, so no click
  // is logged for it.
  EXPECT_TRUE(mainMenu.DispatchCommand(static_cast<WORD>(Item("Open1").Command())));
  EXPECT_TRUE(mainMenu.DispatchCommand(static_cast<WORD>(Item("SaveAs1").Command()))) << "found, though disabled";
  EXPECT_FALSE(mainMenu.DispatchCommand(0));
  // Dispatching File's popup handle runs File's OnClick. A handle no item owns returns false.
  EXPECT_TRUE(mainMenu.DispatchPopup(Item("File1").Handle()));
  EXPECT_FALSE(mainMenu.DispatchPopup(HMENU::FromBits(0x7777)));
  EXPECT_THAT(form.Clicks, ElementsAre("Open1"));
  EXPECT_THAT(opened, ElementsAre("File1"));
  EXPECT_EQ(mainMenu.FindItem(Item("About1").Command(), fkCommand), &Item("About1"));
  EXPECT_EQ(mainMenu.FindItem(Item("Help1").Handle().Bits(), fkHandle), &Item("Help1"));
  EXPECT_EQ(mainMenu.FindItem(TextToShortCut("Ctrl+S"), fkShortCut), &Item("SaveAs1"));
}

TEST_F(MenuTest, ShortCutsConvertToAndFromText) {
  struct Case {
    TShortCut Value;
    const char* Text;
  };
  // Text lists modifiers as Shift, Ctrl, Alt before the key. F keys run up to F24.
  const Case cases[] = {{scCtrl | 'S', "Ctrl+S"},
                        {scAlt | VK_F4, "Alt+F4"},
                        {VK_F1, "F1"},
                        {scShift | scCtrl | VK_DELETE, "Shift+Ctrl+Del"},
                        {scCtrl | '0', "Ctrl+0"},
                        {VK_F1 + 23, "F24"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.Value), c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.Value) << c.Text;
  }
  // Parsing ignores case and modifier order, but the key must come last and be known, so "S+Ctrl"
  // and "F25" give scNone.
  EXPECT_EQ(TextToShortCut("ctrl+alt+s"), scCtrl | scAlt | 'S');
  EXPECT_EQ(TextToShortCut("Alt+Ctrl+S"), scCtrl | scAlt | 'S');
  for (const char* bad : {"", "Ctrl+", "Ctrl+Nothing", "S+Ctrl", "F25"}) {
    EXPECT_EQ(TextToShortCut(bad), scNone) << bad;
  }
  EXPECT_EQ(ShortCutToText(scNone), "");
  EXPECT_EQ(ShortCut('S', ssCtrl | ssShift), scCtrl | scShift | 'S');
  // Keys above one byte cannot form a shortcut.
  EXPECT_EQ(ShortCut(0x100, ssCtrl), scNone);
}

TEST_F(MenuTest, IsShortCutClicksTheEnabledItemAfterItsMenusUpdateIt) {
  TMainMenu& mainMenu = LoadEditorMenu();
  // IsShortCut clicks only an enabled item and reports false otherwise.
  EXPECT_FALSE(mainMenu.IsShortCut('S', ssCtrl)) << "Save As is disabled";
  EXPECT_FALSE(mainMenu.IsShortCut('S', 0)) << "no item has plain S";
  EXPECT_TRUE(form.Clicks.empty());

  // File's OnClick runs first, as when File opens, and may enable the item.
  Item("File1").SetOnClick([&](TPersistent*) { Item("SaveAs1").SetEnabled(true); });
  EXPECT_TRUE(mainMenu.IsShortCut('S', ssCtrl));
  EXPECT_THAT(form.Clicks, ElementsAre("SaveAs1"));

  // Not through a disabled menu.
  Item("File1").SetOnClick({});
  // A disabled parent blocks its items' shortcuts even though SaveAs1 is still enabled.
  Item("File1").SetEnabled(false);
  EXPECT_FALSE(mainMenu.IsShortCut('S', ssCtrl));
  EXPECT_THAT(form.Clicks, ElementsAre("SaveAs1"));
}

TEST_F(MenuTest, FileOpenByMouseAndByKeyboard) {
  TMainMenu& mainMenu = LoadEditorMenu();
  const HMENU bar = mainMenu.Handle();
  const HMENU file = Item("File1").Handle();

  // Clicking the bar's File entry opens its menu in a modal loop. The first idle message then
  // clicks Open, at position 1 of File, and the pump returns once the loop ends.
  screen.Backend.Click(CentreOf(bar, 0));
  steps.push_back([&] { screen.Backend.Click(CentreOf(file, 1)); });
  screen.System->PumpPending();
  EXPECT_THAT(form.Clicks, ElementsAre("Open1"));

  // Alt, F, O.
  screen.Backend.KeyPress(VK_MENU);
  steps.push_back([&] {
    screen.Backend.Text("f");
    steps.push_back([&] { screen.Backend.Text("o"); });
  });
  screen.System->PumpPending();
  EXPECT_THAT(form.Clicks, ElementsAre("Open1", "Open1"));
  EXPECT_TRUE(steps.empty());

  // A disabled item cannot be chosen: the mnemonic only selects it.
  screen.Backend.KeyPress(VK_MENU);
  steps.push_back([&] {
    screen.Backend.Text("f");
    steps.push_back([&] {
      screen.Backend.Text("a");
      steps.push_back([&] {
        screen.Backend.KeyPress(VK_ESCAPE);
        screen.Backend.KeyPress(VK_ESCAPE);
        screen.Backend.KeyPress(VK_ESCAPE);
      });
    });
  });
  screen.System->PumpPending();
  EXPECT_THAT(form.Clicks, ElementsAre("Open1", "Open1"));
  EXPECT_TRUE(steps.empty());
}

TEST_F(MenuTest, OpeningAMenuLetsItsOnClickUpdateItsItemsFirst) {
  LoadEditorMenu();
  // The File menu's OnClick enables Save As just before the popup is laid
  // out, so the click on it works.
  Item("File1").SetOnClick([&](TPersistent*) { Item("SaveAs1").SetEnabled(true); });
  screen.Backend.KeyPress(VK_MENU);
  steps.push_back([&] {
    screen.Backend.Text("f");
    steps.push_back([&] { screen.Backend.Text("a"); });
  });
  screen.System->PumpPending();
  EXPECT_THAT(form.Clicks, ElementsAre("SaveAs1"));
}

TEST_F(MenuTest, ChangingAnItemAfterTheBarIsShownUpdatesTheBar) {
  TMainMenu& mainMenu = LoadEditorMenu();
  const HMENU bar = mainMenu.Handle();
  const HMENU file = Item("File1").Handle();
  screen.System->PumpPending();

  // Enabling rebuilds File's platform menu in place and keeps its handle.
  Item("SaveAs1").SetEnabled(true);
  EXPECT_EQ(Item("File1").Handle(), file) << "rebuilt in place";
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED, 0u);

  RECT help{};
  ASSERT_TRUE(GetMenuItemRect(window, bar, 1, &help));
  RECT frame{};
  GetWindowRect(window, &frame);
  // Copies the pixels of Help's bar rectangle, converting screen coordinates to window-capture
  // coordinates with the window's corner.
  auto helpPixels = [&] {
    const Dib shot = HeadlessBackend::CaptureWindow(window);
    std::vector<std::uint32_t> pixels;
    for (int y = help.top - frame.top; y < help.bottom - frame.top; ++y) {
      for (int x = help.left - frame.left; x < help.right - frame.left; ++x) {
        pixels.push_back(shot.PixelColor(x, y));
      }
    }
    return pixels;
  };
  const auto enabled = helpPixels();
  Item("Help1").SetEnabled(false);
  screen.System->PumpPending();
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
  EXPECT_NE(helpPixels(), enabled) << "the bar shows Help grey";

  // A caption long enough to wrap the bar makes it taller.
  RECT clientBefore{};
  GetClientRect(window, &clientBefore);
  // Eighty W's are too long for one row, so the bar wraps and grows taller, and the client area
  // shrinks.
  Item("Help1").SetCaption(std::string(80, 'W'));
  screen.System->PumpPending();
  RECT clientAfter{};
  GetClientRect(window, &clientAfter);
  EXPECT_LT(clientAfter.bottom, clientBefore.bottom);
}

// One owner-draw call: which item, its state flags and the rectangle it was given.
struct Drawn {
  std::string Name;
  TOwnerDrawState State;
  RECT Rect;
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnThroughTheirEvents) {
  TMainMenu& mainMenu = LoadEditorMenu();
  Strings measured;
  std::vector<Drawn> drawn;
  // About1 gets no handlers. Every other item measures 90 wide and 20 high, except separator N2 at
  // 2.
  for (const char* n : {"File1", "New1", "Open1", "SaveAs1", "N2", "Exit1", "Help1"}) {
    Item(n).SetOnMeasureItem([&](TPersistent* s, TCanvas* canvas, int& w, int& h) {
      ASSERT_TRUE(canvas);
      measured.push_back(NameOf(s));
      w = 90;
      h = NameOf(s) == "N2" ? 2 : 20;
    });
    Item(n).SetOnAdvancedDrawItem([&](TPersistent* s, TCanvas* canvas, const RECT& r, TOwnerDrawState state) {
      canvas->Brush().SetColor(clRed);
      canvas->FillRect(r);
      drawn.push_back({NameOf(s), state, r});
    });
  }
  mainMenu.SetOwnerDraw(true);
  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(Item("File1").Handle(), 3, true, &info));
  // The separator stays a separator while becoming owner-drawn.
  EXPECT_EQ(info.fType, MFT_OWNERDRAW | MFT_SEPARATOR);
  screen.System->PumpPending();

  // Returns the most recent state drawn for the name, or all bits set when it was never drawn.
  auto stateOf = [&](const std::string& name) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
      if (it->Name == name) {
        return it->State;
      }
    }
    return TOwnerDrawState(0xFFFFFFFF);
  };
  EXPECT_EQ(stateOf("File1"), TOwnerDrawState(odNoAccel)) << "the bar item at rest";

  RECT fileRect{};
  // Opened by the mouse: accelerators hidden; Save As grey; New selected
  // once hovered.
  screen.Backend.Click(CentreOf(mainMenu.Handle(), 0));
  // The first step records File's bar rectangle and hovers New, at position 0 of File. The second
  // checks the drawn states, then closes both menu levels.
  steps.push_back([&] {
    GetMenuItemRect(window, mainMenu.Handle(), 0, &fileRect);
    screen.Backend.MouseMove(CentreOf(Item("File1").Handle(), 0));
  });
  steps.push_back([&] {
    EXPECT_EQ(stateOf("File1"), odSelected | odNoAccel);
    EXPECT_EQ(stateOf("New1"), odSelected | odNoAccel);
    EXPECT_EQ(stateOf("Open1"), TOwnerDrawState(odNoAccel));
    EXPECT_EQ(stateOf("SaveAs1"), odGrayed | odDisabled | odNoAccel);
    screen.Backend.KeyPress(VK_ESCAPE);
    screen.Backend.KeyPress(VK_ESCAPE);
  });
  screen.System->PumpPending();
  EXPECT_TRUE(steps.empty());
  for (const char* n : {"File1", "New1", "SaveAs1", "N2", "Exit1"}) {
    EXPECT_NE(std::find(measured.begin(), measured.end(), n), measured.end()) << n;
  }
  // The bar item takes exactly the width its measure handler returned.
  EXPECT_EQ(fileRect.right - fileRect.left, 90) << "the bar item is as wide as measured";
  for (const Drawn& d : drawn) {
    if (d.Name == "New1") {
      EXPECT_EQ(d.Rect.bottom - d.Rect.top, 20);
    }
  }

  // By keyboard the accelerators show; a checked default item says so.
  Item("Open1").SetChecked(true);
  Item("Open1").SetDefault(true);
  drawn.clear();
  screen.Backend.KeyPress(VK_MENU);
  steps.push_back([&] {
    screen.Backend.Text("f");
    steps.push_back([&] {
      EXPECT_EQ(stateOf("Open1"), odChecked | odDefault);
      EXPECT_EQ(stateOf("New1"), TOwnerDrawState(odSelected));
      screen.Backend.KeyPress(VK_ESCAPE);
      screen.Backend.KeyPress(VK_ESCAPE);
      screen.Backend.KeyPress(VK_ESCAPE);
    });
  });
  screen.System->PumpPending();
  EXPECT_TRUE(steps.empty());
}

TEST_F(MenuTest, OwnerDrawnItemsWithoutHandlersGetThePlainLook) {
  TMainMenu& mainMenu = LoadEditorMenu();
  mainMenu.SetOwnerDraw(true);
  screen.System->PumpPending();
  RECT file{};
  ASSERT_TRUE(GetMenuItemRect(window, mainMenu.Handle(), 0, &file));
  // Without a measure handler, the width comes from the caption.
  EXPECT_GT(file.right - file.left, 12) << "measured from the caption";
  RECT frame{};
  GetWindowRect(window, &frame);
  const Dib shot = HeadlessBackend::CaptureWindow(window);
  // Some text pixels in the item.
  bool ink = false;
  // The pixel one in from the item's corner serves as the background. Any differing pixel inside
  // the item counts as caption ink.
  const std::uint32_t background = shot.PixelColor(file.left - frame.left + 1, file.top - frame.top + 1);
  for (int y = file.top - frame.top; y < file.bottom - frame.top; ++y) {
    for (int x = file.left - frame.left; x < file.right - frame.left; ++x) {
      ink = ink || shot.PixelColor(x, y) != background;
    }
  }
  EXPECT_TRUE(ink);
}

TEST_F(MenuTest, MenuCharFindsTheVisibleItemWithThatAccelerator) {
  TMainMenu& mainMenu = LoadEditorMenu();
  const HMENU file = Item("File1").Handle();
  // The result packs the matched position with MNC_EXECUTE. "x" finds Exit at 4.
  EXPECT_EQ(mainMenu.ProcessMenuChar('x', file), static_cast<LRESULT>(MAKELONG(4, MNC_EXECUTE)));
  Item("New1").SetVisible(false);
  // Hidden items are skipped, so Exit moves to 3. Matching ignores case.
  EXPECT_EQ(mainMenu.ProcessMenuChar('X', file), static_cast<LRESULT>(MAKELONG(3, MNC_EXECUTE)));
  // No match returns 0. On the bar, "h" finds Help at 1.
  EXPECT_EQ(mainMenu.ProcessMenuChar('q', file), 0);
  EXPECT_EQ(mainMenu.ProcessMenuChar('h', mainMenu.Handle()), static_cast<LRESULT>(MAKELONG(1, MNC_EXECUTE)));
}

TEST_F(MenuTest, APopupMenuRunsOnPopupThenTheChosenItemsClick) {
  TPopupMenu popup(nullptr);
  Strings log;
  popup.SetOnPopup([&](TPersistent* s) { log.push_back("popup " + NameOf(s)); });
  popup.SetName("Popup1");
  for (const char* caption : {"&Cut", "C&opy", "&Paste"}) {
    auto* item = new TMenuItem(&popup);
    item->SetCaption(caption);
    item->SetOnClick([&log, caption](TPersistent*) { log.push_back(caption); });
    popup.Items()->Add(item);
  }
  auto* target = new TComponent(nullptr);
  popup.SetPopupComponent(target);
  // The keys are queued before Popup, so its menu loop reads them. The log shows that OnPopup ran
  // first, with the popup as sender, and that the two Downs and Return chose C&opy.
  screen.Backend.KeyPress(VK_DOWN);
  screen.Backend.KeyPress(VK_DOWN);
  screen.Backend.KeyPress(VK_RETURN);
  popup.Popup(100, 100);
  screen.System->PumpPending();
  EXPECT_THAT(log, ElementsAre("popup Popup1", "C&opy"));
  // Freeing the popup component clears the popup's reference to it.
  delete target;
  EXPECT_EQ(popup.PopupComponent(), nullptr);
}

}  // namespace

namespace {

TEST_F(MenuTest, AnItemWithABitmapIsOwnerDrawnAndShowsItOnTheBar) {
  // The glyph comes from a stored definition, as a form keeps it.
  TBitmap glyph;
  glyph.SetSize(12, 12);
  glyph.Canvas().Brush().SetColor(clRed);
  glyph.Canvas().FillRect({0, 0, 12, 12});
  // The bitmap's stored bytes are written as uppercase hex, the form a stored definition uses for
  // Bitmap.Data.
  std::string hex;
  for (std::uint8_t b : glyph.WriteData()) {
    static const char* digits = "0123456789ABCDEF";
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  std::string text = EditorMenu;
  const std::string anchor = "      Caption = '&File'\n";
  // Inserted right after File's caption line, so the data becomes a File1 property.
  text.insert(text.find(anchor) + anchor.size(), "      Bitmap.Data = {" + hex + "}\n");
  ReadComponent(form, text, "Unit1");
  auto* mainMenu = dynamic_cast<TMainMenu*>(form.FindComponent("MainMenu1"));
  ASSERT_TRUE(mainMenu);
  menu = mainMenu;
  ASSERT_TRUE(Item("File1").HasBitmap());
  EXPECT_EQ(Item("File1").Bitmap().Width(), 12);

  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(mainMenu->Handle(), 0, true, &info));
  // An item with a bitmap becomes owner-drawn, and Help, without one, stays plain.
  EXPECT_EQ(info.fType & MFT_OWNERDRAW, MFT_OWNERDRAW);
  ASSERT_TRUE(GetMenuItemInfo(mainMenu->Handle(), 1, true, &info));
  EXPECT_EQ(info.fType & MFT_OWNERDRAW, 0u) << "Help has no bitmap";

  mainMenu->SetWindowHandle(window);
  screen.System->PumpPending();
  RECT file{};
  ASSERT_TRUE(GetMenuItemRect(window, mainMenu->Handle(), 0, &file));
  RECT frame{};
  GetWindowRect(window, &frame);
  const Dib shot = HeadlessBackend::CaptureWindow(window);
  int red = 0;
  for (int y = file.top - frame.top; y < file.bottom - frame.top; ++y) {
    for (int x = file.left - frame.left; x < file.right - frame.left; ++x) {
      red += shot.PixelColor(x, y) == RGB(255, 0, 0);
    }
  }
  // Exactly 144 red pixels means the whole 12 by 12 glyph is drawn once, unscaled, within File's
  // bar rectangle.
  EXPECT_EQ(red, 12 * 12);
}

}  // namespace

namespace {

TEST_F(MenuTest, FreeingAnItemOrTheMenuTakesTheirItemsAlongAndLeavesTheOwnerConsistent) {
  const int menusBefore = LiveMenuCount();
  TMainMenu& mainMenu = LoadEditorMenu();
  const HMENU bar = mainMenu.Handle();
  // Form1 owns the main menu and all eight items.
  ASSERT_EQ(form.ComponentCount(), 9);

  // Deleting Help1 also frees About1, removes both from the form's components and takes Help off
  // the bar, while the bar stays on the window.
  delete &Item("Help1");  // About1 goes with it
  EXPECT_EQ(form.ComponentCount(), 7);
  EXPECT_EQ(form.FindComponent("About1"), nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetMenu(window), bar);

  // Cleared first, so the window procedure never forwards to the freed menu.
  menu = nullptr;
  delete &mainMenu;  // the bar leaves the window; File and its items are freed
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(GetMenu(window), HMENU());
  EXPECT_EQ(LiveMenuCount(), menusBefore);
  // Any messages left by the teardown are processed with no menu attached.
  screen.System->PumpPending();
}

}  // namespace
