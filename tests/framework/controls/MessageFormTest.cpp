/*
 * Checks the message dialogs built by CreateMessageDialog, MessageDlg and ShowMessage: their
 * captions, pictures, buttons and placement, how long text wraps, and which result each key gives.
 * NoticeStackTest covers notices opened from a timer while earlier ones are still open.
 * OpenMessageForms lists the visible message forms on Screen, and ButtonsOf returns a form's
 * buttons from left to right, so tests can index them by position.
 */
#include <algorithm>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Button.h"
#include "framework/controls/StandardControls.h"
#include "framework/forms/MessageForm.h"
#include "framework/forms/Screen.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"

namespace {

std::vector<TMessageForm*> OpenMessageForms() {
  std::vector<TMessageForm*> open;
  for (int i = 0; i < Screen().CustomFormCount(); ++i) {
    // Hidden message forms and other kinds of form are skipped.
    if (auto* m = dynamic_cast<TMessageForm*>(Screen().CustomForms(i)); m && m->Visible()) {
      open.push_back(m);
    }
  }
  return open;
}

std::vector<TButton*> ButtonsOf(TCustomForm& form) {
  std::vector<TButton*> buttons;
  for (int i = 0; i < form.ControlCount(); ++i) {
    if (auto* b = dynamic_cast<TButton*>(form.Controls(i))) {
      buttons.push_back(b);
    }
  }
  // Sorting by Left makes index 0 the leftmost button, whatever order the buttons were created in.
  std::sort(buttons.begin(), buttons.end(), [](TButton* a, TButton* b) { return a->Left() < b->Left(); });
  return buttons;
}

class MessageFormTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterStandardControls();
  }
};

TEST_F(MessageFormTest, ShowMessageIsAPlainCentredFormWithOneOkButton) {
  std::unique_ptr<TMessageForm> form(CreateMessageDialog("Saved.", mtCustom, MsgDlgButton(mbOK)));
  EXPECT_EQ(form->ClassName(), "TMessageForm");
  EXPECT_EQ(form->Caption(), "Vexlor Test");
  EXPECT_EQ(form->Message()->Caption(), "Saved.");
  const std::vector<TButton*> buttons = ButtonsOf(*form);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->Caption(), "OK");
  EXPECT_TRUE(buttons[0]->Default());
  // As both Default and Cancel, the single OK button answers to Enter and to Escape.
  EXPECT_TRUE(buttons[0]->Cancel());
  EXPECT_EQ(form->ControlCount(), 2);  // the text and the button: no picture
  // The button is centred under the text; the form is centred on the screen.
  EXPECT_NEAR(buttons[0]->Left(), form->ClientWidth() - buttons[0]->Left() - buttons[0]->Width(), 1);
  EXPECT_GT(buttons[0]->Top(), form->Message()->Top() + form->Message()->Height());
  EXPECT_NEAR(form->Left(), (GetSystemMetrics(SM_CXSCREEN) - form->Width()) / 2, 1);
  EXPECT_NEAR(form->Top(), (GetSystemMetrics(SM_CYSCREEN) - form->Height()) / 2, 1);
}

TEST_F(MessageFormTest, TheBoxIsWideEnoughForItsTitle) {
  std::unique_ptr<TMessageForm> plain(CreateMessageDialog("Done.", mtCustom, 0));
  app->SetTitle("..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::..");
  std::unique_ptr<TMessageForm> titled(CreateMessageDialog("Done.", mtCustom, 0));
  // The title is changed between the two dialogs, and only the dialog made afterwards is widened
  // to fit it.
  EXPECT_GT(titled->ClientWidth(), plain->ClientWidth() + 100);
  EXPECT_NEAR(titled->Left(), (GetSystemMetrics(SM_CXSCREEN) - titled->Width()) / 2, 1);
}

TEST_F(MessageFormTest, LongTextIsBrokenToHalfTheScreen) {
  std::string text;
  // Sixty repetitions of five characters give 300 characters, enough to need wrapping on any
  // screen checked here.
  for (int i = 0; i < 60; ++i) {
    text += "word ";
  }
  std::unique_ptr<TMessageForm> form(CreateMessageDialog(text, mtCustom, 0));
  EXPECT_LE(form->Message()->Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
  // More than 39 pixels tall means the text wrapped over several lines.
  EXPECT_GT(form->Message()->Height(), 3 * 13);
  EXPECT_EQ(ButtonsOf(*form).size(), 1u);  // no buttons asked for still gives OK
}

TEST_F(MessageFormTest, TypedDialogsTakeTheirCaptionPictureAndButtons) {
  std::unique_ptr<TMessageForm> form(CreateMessageDialog("Save changes?", mtConfirmation, mbYesNoCancel));
  EXPECT_EQ(form->Caption(), "Confirmation");
  EXPECT_EQ(form->ControlCount(), 5);  // text, picture, three buttons
  const std::vector<TButton*> buttons = ButtonsOf(*form);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0]->Caption(), "&Yes");
  EXPECT_EQ(buttons[2]->Caption(), "Cancel");
  EXPECT_TRUE(buttons[2]->Cancel());
  EXPECT_GT(form->Message()->Left(), 32);  // beside the picture
  // The form is freed here so that the final CustomFormCount check counts only the dialogs
  // MessageDlg opened.
  form.reset();

  struct Case {
    std::function<void()> input;
    int expected;
  };
  const std::vector<Case> cases = {
      {[this] { backend.KeyPress(VK_ESCAPE); }, mrCancel},
      {[this] { backend.KeyPress(VK_RETURN); }, mrYes},
      {[this] { backend.Text("n"); }, mrNo},
  };
  for (const Case& c : cases) {
    // The input is queued before the call because MessageDlg returns only after its dialog closes.
    Script({[&] { c.input(); }});
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel, 0), c.expected);
    EXPECT_TRUE(OpenMessageForms().empty());
  }
  EXPECT_EQ(Screen().CustomFormCount(), 0);  // each form is freed after closing
}

// Notices stacked by a timer while earlier ones stay open, as the editor's
// save does when its notice is left open.
class NoticeStackTest : public MessageFormTest {
 protected:
  // A plain timer callback carries no test pointer, so the running test is reached through
  // current. ShowMessage does not return until its notice closes, and further ticks that arrive
  // meanwhile nest inside it. So opened minus closed gives the depth: opening 1, 2, 3 makes
  // deepest 3, and closed fills in reverse order, 3, 2, 1. The first close kills the timer, so no
  // fourth notice opens.
  static void Tick(HWND hwnd, UINT, std::uintptr_t id, DWORD) {
    NoticeStackTest& self = *current;
    const int number = ++self.opened;
    self.deepest = std::max(self.deepest, number - static_cast<int>(self.closed.size()));
    ShowMessage("notice " + std::to_string(number));
    self.closed.push_back(number);
    KillTimer(hwnd, id);  // dismissing a notice stops further ones
  }
  static inline NoticeStackTest* current = nullptr;
  int opened = 0;
  int deepest = 0;
  std::vector<int> closed;
};

TEST_F(NoticeStackTest, TimersKeepStackingNoticesAndTheyCloseNewestFirst) {
  current = this;
  auto* main = new TForm(app.get());
  main->SetBounds(50, 50, 300, 200);
  main->Show();
  Pump();
  // Timer id 3 fires every 3000 ms on the main form's window.
  SetTimer(main->Handle(), 3, 3000, &Tick);
  const auto expectOpen = [](std::size_t n) {
    const std::vector<TMessageForm*> open = OpenMessageForms();
    EXPECT_EQ(open.size(), n);
    if (!open.empty()) {
      EXPECT_EQ(open.back()->Message()->Caption(), "notice " + std::to_string(n));
      EXPECT_EQ(GetActiveWindow(), open.back()->Handle());
    }
  };
  Script({
      [] {},  // the first notice opens after 3 s
      [&] { expectOpen(1); },
      [&] { expectOpen(2); },
      [&] {
        expectOpen(3);
        backend.KeyPress(VK_RETURN);
      },
      [&] {
        expectOpen(2);
        backend.KeyPress(VK_ESCAPE);
      },
      [&] {
        expectOpen(1);
        backend.KeyPress(VK_RETURN);
      },
  });
  // Runs the message loop until all three notices have closed, or until HandleMessage returns
  // false.
  while (closed.size() < 3 && app->HandleMessage()) {
  }
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(deepest, 3);
  EXPECT_EQ(closed, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(OpenMessageForms().empty());
  // The main window is enabled again once the last notice has closed.
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
}

}  // namespace
