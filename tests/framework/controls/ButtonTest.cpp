/*
 * Tests TButton on a form: which button's ModalResult ends ShowModal for a mouse click, Enter or
 * Esc, and that a button without a result only runs OnClick. The fixture makes OK the default
 * button, Cancel the cancel button and "&Other" a plain one that counts clicks, plus a memo for
 * the keyboard cases.
 */
#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Button.h"
#include "framework/controls/Memo.h"
#include "platform/window/VirtualKeys.h"

namespace {

class ButtonTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = new TForm(app.get());
    form->SetBounds(100, 100, 300, 200);
    ok = AddButton("OK", 10, mrOk);
    ok->SetDefault(true);
    cancel = AddButton("Cancel", 100, mrCancel);
    cancel->SetCancel(true);
    other = AddButton("&Other", 190, mrNone);
    other->OnClick = [this](TPersistent*) { ++otherClicks; };
    // A text field that leaves Enter to the form.
    field = new TMemo(form);
    field->SetParent(form);
    field->SetBounds(10, 60, 200, 60);
    // With returns off, Enter in the memo goes to the default button instead of starting a new
    // line.
    field->SetWantReturns(false);
  }
  TButton* AddButton(const char* caption, int left, TModalResult result) {
    auto* b = new TButton(form);
    b->SetParent(form);
    b->SetCaption(caption);
    b->SetBounds(left, 20, 75, 25);
    b->SetModalResult(result);
    return b;
  }
  TForm* form = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TButton* other = nullptr;
  TMemo* field = nullptr;
  int otherClicks = 0;
};

TEST_F(ButtonTest, ClicksAndKeysEndAModalFormWithTheButtonsResult) {
  struct Case {
    const char* what;
    std::function<void()> input;
    TModalResult expected;
  };
  const std::vector<Case> cases = {
      {"mouse on OK", [this] { backend.Click(CentreOf(*ok)); }, mrOk},
      {"mouse on Cancel", [this] { backend.Click(CentreOf(*cancel)); }, mrCancel},
      {"Enter in a field takes the default",
       [this] {
         field->SetFocus();
         backend.KeyPress(VK_RETURN);
       },
       mrOk},
      {"Esc takes the cancel button",
       [this] {
         field->SetFocus();
         backend.KeyPress(VK_ESCAPE);
       },
       mrCancel},
      {"Enter on a focused button takes that one",
       [this] {
         cancel->SetFocus();
         backend.KeyPress(VK_RETURN);
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Script queues the input to run inside ShowModal's loop. The same form goes modal once per
    // case, so each case also checks that the form ends hidden.
    Script({[&] { c.input(); }});
    EXPECT_EQ(form->ShowModal(), c.expected);
    EXPECT_TRUE(ScriptDone());
    EXPECT_FALSE(form->Visible());
  }
}

TEST_F(ButtonTest, ClickWithoutAResultRunsOnClickAndLeavesTheFormOpen) {
  form->Show();
  Pump();
  backend.Click(CentreOf(*other));
  Pump();
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_TRUE(form->Visible());

  // Its mnemonic clicks it too, as buttons take no typing.
  ok->SetFocus();
  // Typing "o" with OK focused matches "&Other" with no Alt key.
  backend.Text("o");
  Pump();
  EXPECT_EQ(otherClicks, 2);
  EXPECT_TRUE(other->Focused());
}

}  // namespace
