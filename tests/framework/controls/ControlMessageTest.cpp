/*
 * Tests how controls handle messages: WindowProc hooks chaining, property setters sending CM_
 * notifications only on a real change, children following the parent's colour and font, the parent
 * reflecting child notifications back as CN_ messages, and a control on the platform's button
 * class. Watch hooks a control's WindowProc to log CM_ messages and passes every message on.
 */
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/GraphicControl.h"
#include "platform/controls/ButtonMessages.h"

namespace {

// Records the framework notifications a control receives.
void Watch(TControl& control, std::vector<UINT>& seen) {
  // The previous procedure is captured by value so every message still reaches the rest of the
  // chain.
  TWndMethod previous = control.WindowProc;
  control.WindowProc = [previous, &seen](TMessage& m) {
    // The CM_ range is taken as CM_BASE up to CN_BASE, so reflected CN_ messages are not logged.
    if (m.Msg >= CM_BASE && m.Msg < CN_BASE) {
      seen.push_back(m.Msg);
    }
    previous(m);
  };
}

class ControlMessageTest : public FrameworkTest {};

TEST_F(ControlMessageTest, ReplacedWindowProcsChainNewestFirstAndSeeWindowMessages) {
  TForm* form = NewForm();
  auto* child = new TWinControl(form);
  child->SetParent(form);
  std::vector<std::string> order;
  TWndMethod original = child->WindowProc;
  child->WindowProc = [&, original](TMessage& m) {
    if (m.Msg == WM_USER + 1) {
      order.push_back("first");
      m.LParam += 1;
    }
    original(m);
  };
  TWndMethod first = child->WindowProc;
  // The newest hook runs first. For LParam 4, "second" calls "first", which raises it to 5 before
  // the original runs; "second" then answers 5 * 10 = 50. Perform with 1 gives 2 * 10 = 20.
  child->WindowProc = [&, first](TMessage& m) {
    if (m.Msg == WM_USER + 1) {
      order.push_back("second");
      first(m);
      m.Result = m.LParam * 10;  // answers after the rest of the chain ran
      return;
    }
    first(m);
  };

  // Through the platform window and straight through Perform alike.
  EXPECT_EQ(SendMessage(child->Handle(), WM_USER + 1, 0, 4), 50);
  EXPECT_EQ(child->Perform(WM_USER + 1, 0, 1), 20);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "second", "first"}));

  // Unhooking is putting the saved procedure back.
  child->WindowProc = original;
  order.clear();
  child->Perform(WM_USER + 1, 0, 0);
  EXPECT_TRUE(order.empty());
  // What nobody handles reaches the platform's procedure: the window text.
  SetWindowText(child->Handle(), "typed");
  EXPECT_EQ(child->Text(), "typed");
}

TEST_F(ControlMessageTest, PropertyChangesNotifyOnlyWhenTheValueChanges) {
  TForm* form = NewForm();
  auto* windowed = new TWinControl(form);
  windowed->SetParent(form);
  auto* graphic = new TGraphicControl(form);
  graphic->SetParent(form);
  form->Show();

  struct Case {
    const char* Name;
    std::function<void(TControl&)> Change;
    UINT Expected;
  };
  const std::vector<Case> cases = {
      {"Visible", [](TControl& c) { c.SetVisible(false); }, CM_VISIBLECHANGED},
      {"Enabled", [](TControl& c) { c.SetEnabled(false); }, CM_ENABLEDCHANGED},
      {"Caption", [](TControl& c) { c.SetCaption("&Open"); }, CM_TEXTCHANGED},
      {"Color", [](TControl& c) { c.SetColor(clRed); }, CM_COLORCHANGED},
      {"Font", [](TControl& c) { c.Font().SetHeight(-19); }, CM_FONTCHANGED},
      {"Cursor", [](TControl& c) { c.SetCursor(crHandPoint); }, CM_CURSORCHANGED},
      {"ShowHint", [](TControl& c) { c.SetShowHint(true); }, CM_SHOWHINTCHANGED},
  };
  // Both a windowed and a graphic control go through the same cases.
  for (TControl* control : {static_cast<TControl*>(windowed), static_cast<TControl*>(graphic)}) {
    std::vector<UINT> seen;
    Watch(*control, seen);
    // Each change is made twice: the first must send its notification, and the repeat, with the
    // same value, must send nothing.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + " on " + control->ClassName());
      seen.clear();
      c.Change(*control);
      EXPECT_NE(std::find(seen.begin(), seen.end(), c.Expected), seen.end());
      seen.clear();
      if (std::string(c.Name) != "Font") {  // a font assignment always tells
        c.Change(*control);
        EXPECT_TRUE(seen.empty());
      }
    }
  }
  // The window follows its control.
  EXPECT_FALSE(IsWindowVisible(windowed->Handle()));
  EXPECT_FALSE(IsWindowEnabled(windowed->Handle()));
  EXPECT_EQ(GetWindowTextString(windowed->Handle()), "&Open");
}

TEST_F(ControlMessageTest, ChildrenFollowTheParentsColourAndFontUntilTheyHaveTheirOwn) {
  TForm* form = NewForm();
  auto* follower = new TGraphicControl(form);
  follower->SetParent(form);
  // The follower takes the form's colour; `own` stops following the font once it sets a name of
  // its own.
  follower->SetParentColor(true);
  auto* own = new TWinControl(form);
  own->SetParent(form);
  own->Font().SetName("Comic Sans MS");
  EXPECT_FALSE(own->ParentFont());

  form->SetColor(clYellow);
  form->Font().SetHeight(-19);
  EXPECT_EQ(follower->Color(), clYellow);
  EXPECT_EQ(follower->Font().Height(), -19);
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_NE(own->Color(), clYellow);
  EXPECT_EQ(own->Font().Name(), "Comic Sans MS");
  EXPECT_NE(own->Font().Height(), -19);

  // A colour of its own ends following.
  follower->SetColor(clRed);
  form->SetColor(clWhite);
  EXPECT_EQ(follower->Color(), clRed);
}

TEST_F(ControlMessageTest, ReflectedNotificationsComeBackToTheChildAsCnMessages) {
  TForm* form = NewForm();
  auto* child = new TWinControl(form);
  child->SetParent(form);
  std::vector<std::pair<UINT, WPARAM>> got;
  TWndMethod previous = child->WindowProc;
  child->WindowProc = [&, previous](TMessage& m) {
    if (m.Msg >= CN_BASE) {
      got.push_back({m.Msg, m.WParam});
      m.Result = 7;
      return;
    }
    previous(m);
  };
  const HWND h = child->Handle();
  // The child's handle goes in LParam, as the platform passes it for a notification from a child
  // window.
  const auto fromChild = static_cast<LPARAM>(h.Bits());
  // The parent sends each of these back to the child as the matching CN_ message with the same
  // WParam, and the child's result 7 comes back as the answer.
  EXPECT_EQ(SendMessage(form->Handle(), WM_COMMAND, 0x10005, fromChild), 7);
  EXPECT_EQ(SendMessage(form->Handle(), WM_CTLCOLOREDIT, 0, fromChild), 7);
  EXPECT_EQ(SendMessage(form->Handle(), WM_VSCROLL, 3, fromChild), 7);
  // Not from a framework control: the form's default handling answers.
  EXPECT_EQ(SendMessage(form->Handle(), WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{CN_COMMAND, 0x10005}, {CN_CTLCOLOREDIT, 0}, {CN_VSCROLL, 3}}));
}

}  // namespace

namespace {

// A control on the platform's button class.
class TSampleButton : public TWinControl {
 public:
  // Clicks come from the platform's button, not from the framework's own
  // press-and-release tracking.
  explicit TSampleButton(TComponent* owner) : TWinControl(owner) { SetControlStyle(ControlStyle() & ~csClickEvents); }
  // High words of the reflected command WParams, the notification codes.
  std::vector<WPARAM> Codes;

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    // Builds the window on the platform's "button" class.
    CreateSubClass(params, "button");
  }
  // Consumes every reflected command and clicks only for BN_CLICKED; other messages go to the base
  // class.
  void Dispatch(TMessage& m) override {
    if (m.Msg == CN_COMMAND) {
      Codes.push_back(m.WParam >> 16);
      if ((m.WParam >> 16) == BN_CLICKED) {
        Click();
      }
      return;
    }
    TWinControl::Dispatch(m);
  }
};

TEST_F(ControlMessageTest, AStandardButtonsClickComesBackToItsControl) {
  TForm* form = NewForm();
  auto* button = new TSampleButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 24);
  button->SetCaption("OK");
  int clicks = 0;
  button->OnClick = [&](TPersistent*) { ++clicks; };
  form->Show();
  Pump();
  backend.Click(CentreOf(*button));
  Pump();
  // One click gives exactly one BN_CLICKED and one OnClick call, and leaves no mouse capture
  // behind.
  EXPECT_EQ(button->Codes, (std::vector<WPARAM>{BN_CLICKED}));
  EXPECT_EQ(GetCapture(), HWND());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
