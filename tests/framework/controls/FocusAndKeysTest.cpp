/*
 * Tests focus and keyboard routing on a form: the tab walk, the order of OnEnter and OnExit,
 * typing into a platform edit control, KeyPreview, mnemonics and dialog keys. The fixture puts the
 * edit first, then tab stops A and B, one with TabStop off and one disabled, and every control
 * logs its enter and exit by Name into `log`. TSampleEdit records the notification codes reflected
 * back to it.
 */
#include <string>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/FrameworkTestSupport.h"
#include "platform/controls/EditMessages.h"

namespace {

// A control on the platform's edit class.
class TSampleEdit : public TWinControl {
 public:
  // TabStop makes the edit part of the tab walk.
  explicit TSampleEdit(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
  std::vector<WPARAM> Commands;
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info("TSampleEdit", &TWinControl::StaticClassInfo());
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    CreateSubClass(params, "edit");
    params.Style |= ES_AUTOHSCROLL;
  }
  // Records the high word of each reflected command and consumes it.
  void Dispatch(TMessage& m) override {
    if (m.Msg == CN_COMMAND) {
      Commands.push_back(m.WParam >> 16);
      return;
    }
    TWinControl::Dispatch(m);
  }
};

class TStop : public TWinControl {
 public:
  explicit TStop(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
};

class FocusAndKeysTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = NewForm();
    edit = new TSampleEdit(form);
    edit->SetName("Edit");
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 22);
    a = Stop("A", {10, 40, 60, 60});
    b = Stop("B", {10, 70, 60, 90});
    skipped = Stop("Skipped", {10, 100, 60, 120});
    skipped->SetTabStop(false);
    disabled = Stop("Disabled", {10, 130, 60, 150});
    disabled->SetEnabled(false);
    // Skipped and Disabled log too, so the log would show if focus reached them.
    for (TWinControl* c : std::initializer_list<TWinControl*>{edit, a, b, skipped, disabled}) {
      c->OnEnter = [this](TPersistent* s) { log.push_back(static_cast<TComponent*>(s)->Name() + " enter"); };
      c->OnExit = [this](TPersistent* s) { log.push_back(static_cast<TComponent*>(s)->Name() + " exit"); };
    }
  }
  TStop* Stop(const char* name, RECT r) {
    auto* c = new TStop(form);
    c->SetName(name);
    c->SetParent(form);
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return c;
  }
  void ShiftTab() {
    backend.Input().KeyDown(VK_SHIFT);
    backend.KeyPress(VK_TAB);
    backend.Input().KeyUp(VK_SHIFT);
  }
  TWinControl* FocusedControl() { return FindControl(GetFocus()); }

  TForm* form = nullptr;
  TSampleEdit* edit = nullptr;
  TStop* a = nullptr;
  TStop* b = nullptr;
  TStop* skipped = nullptr;
  TStop* disabled = nullptr;
  std::vector<std::string> log;
};

// Skipped (TabStop off) and Disabled are passed over and the walk wraps: Edit, A, B, Edit, A. Two
// Shift+Tabs from A go to Edit, then wrap back to B.
TEST_F(FocusAndKeysTest, TabWalksTheTabOrderSkippingWhatCannotTakeTheFocus) {
  form->Show();
  Pump();
  EXPECT_EQ(FocusedControl(), edit);  // the first in tab order
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_EQ(Screen().ActiveControl(), edit);
  EXPECT_EQ(Screen().ActiveCustomForm(), form);

  std::vector<std::string> visited;
  for (int i = 0; i < 4; ++i) {
    backend.KeyPress(VK_TAB);
    Pump();
    visited.push_back(FocusedControl() ? FocusedControl()->Name() : "none");
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "Edit", "A"}));
  ShiftTab();
  Pump();
  ShiftTab();
  Pump();
  EXPECT_EQ(FocusedControl(), b);                      // backwards, wrapping
  EXPECT_EQ(GetWindowTextString(edit->Handle()), "");  // the Tab was not typed

  // TabOrder moves a control in the walk.
  b->SetTabOrder(0);
  form->SelectNext(b, true, true);
  EXPECT_EQ(FocusedControl(), edit);
}

TEST_F(FocusAndKeysTest, EnterAndExitFollowTheFocusInOrder) {
  form->Show();
  Pump();
  log.clear();
  a->SetFocus();
  backend.Click(CentreOf(*b));  // a plain window does not take the focus on a click
  b->SetFocus();
  // The click on B changes nothing, so only the two SetFocus calls show: Edit to A, then A to B.
  EXPECT_EQ(log, (std::vector<std::string>{"Edit exit", "A enter", "A exit", "B enter"}));
  // A hidden form remembers the control to focus when it shows.
  form->Hide();
  // Set while the form is hidden, the control is kept and focused when the form shows.
  form->SetActiveControl(a);
  form->Show();
  Pump();
  EXPECT_EQ(FocusedControl(), a);
}

TEST_F(FocusAndKeysTest, TypingReachesTheStandardControlAndItsNotificationsComeBack) {
  form->Show();
  Pump();
  std::vector<std::string> pressed;
  edit->OnKeyPress = [&](TPersistent*, std::string& key) {
    pressed.push_back(key);
    if (key == "x") {
      // Clearing the key stops it reaching the edit, so "axb" leaves "ab".
      key.clear();  // swallowed
    }
  };
  backend.Text("axb");
  Pump();
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_EQ(pressed, (std::vector<std::string>{"a", "x", "b"}));
  // The edit's change notification comes back to it as a reflected command.
  EXPECT_NE(std::find(edit->Commands.begin(), edit->Commands.end(), static_cast<WPARAM>(EN_CHANGE)),
            edit->Commands.end());
}

TEST_F(FocusAndKeysTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
  form->Show();
  Pump();
  std::vector<std::string> order;
  form->OnKeyDown = [&](TPersistent*, unsigned short& key, TShiftState) {
    order.push_back("form " + std::to_string(key));
    if (key == VK_F2) {
      key = 0;
    }
  };
  edit->OnKeyDown = [&](TPersistent*, unsigned short& key, TShiftState) {
    order.push_back("edit " + std::to_string(key));
  };
  backend.KeyPress(VK_F1);
  Pump();
  // F1 arrives as 112; without preview only the focused edit sees it.
  EXPECT_EQ(order, (std::vector<std::string>{"edit 112"}));
  order.clear();
  form->SetKeyPreview(true);
  backend.KeyPress(VK_F1);
  backend.KeyPress(VK_F2);
  Pump();
  // With preview the form sees each key first; F2 (113) is zeroed by the form, so the edit never
  // gets it.
  EXPECT_EQ(order, (std::vector<std::string>{"form 112", "edit 112", "form 113"}));
}

TEST_F(FocusAndKeysTest, MnemonicsAndDialogKeysReachTheFormsControls) {
  // A control that answers its own mnemonic and the Enter key, as buttons do.
  class TKeyed : public TStop {
   public:
    explicit TKeyed(TComponent* owner) : TStop(owner) {}
    int Accel = 0;
    int Enter = 0;

   protected:
    void Dispatch(TMessage& m) override {
      // Result 1 marks the message as handled.
      if (m.Msg == CM_DIALOGCHAR && IsAccel(static_cast<unsigned>(m.WParam), Caption())) {
        ++Accel;
        m.Result = 1;
        return;
      }
      if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
        ++Enter;
        m.Result = 1;
        return;
      }
      TStop::Dispatch(m);
    }
  };
  auto* keyed = new TKeyed(form);
  keyed->SetParent(form);
  keyed->SetCaption("&Save");
  form->Show();
  a->SetFocus();
  Pump();
  // Alt+S reaches the keyed control as CM_DIALOGCHAR although A has the focus, and Enter reaches
  // it as CM_DIALOGKEY.
  backend.Input().KeyDown(VK_MENU);
  backend.KeyPress('S');
  backend.Input().KeyUp(VK_MENU);
  backend.KeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(keyed->Accel, 1);
  EXPECT_EQ(keyed->Enter, 1);
  EXPECT_TRUE(IsAccel('s', "&Save"));
  // "&&" is a literal ampersand, so "S&&ave" has no mnemonic and "S&&a&ve" has v. Matching ignores
  // case: 's' matches "&Save".
  EXPECT_FALSE(IsAccel('a', "S&&ave"));
  EXPECT_TRUE(IsAccel('v', "S&&a&ve"));
}

}  // namespace
