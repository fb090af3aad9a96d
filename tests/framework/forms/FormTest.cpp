/*
 * Covers a form's lifetime. The tests read a stored definition with its properties, children, tab
 * orders and published handlers, and check cleanup after a bad definition. They follow the close
 * path through OnCloseQuery and the OnClose actions, and check that the main form ending closes
 * Run. They also check ShowModal's results and loop, positioning on first show, and the window
 * rebuilt for a new border style. SetUp registers TTestPanel so the definition's children can be
 * made by class name.
 */
#include <string>
#include <vector>

#include "framework/FormParser.h"
#include "framework/FormReader.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/PropertyHelpers.h"

namespace {

class TTestPanel : public TWinControl {
 public:
  // Tab stops are on, so both panels take part in tab order.
  explicit TTestPanel(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
  static const TClassInfo& StaticClassInfo() {
    // The third argument is the factory used when a definition names TTestPanel.
    static const TClassInfo info("TTestPanel", &TWinControl::StaticClassInfo(),
                                 [](TComponent* owner) { return new TTestPanel(owner); });
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

constexpr const char* AboutDefinition = R"(object About: TFormUnderTest
  Left = 370
  Top = 233
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'About'
  ClientHeight = 172
  ClientWidth = 294
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Visible = True
  OnCreate = FormCreate
  OnClick = FormClick
  object Second: TTestPanel
    Left = 10
    Top = 10
    Width = 50
    Height = 20
    TabOrder = 1
  end
  object First: TTestPanel
    Left = 10
    Top = 40
    Width = 50
    Height = 20
    TabOrder = 0
  end
end
)";

class TFormUnderTest : public TForm {
 public:
  // The definition is read inside the constructor, so a reading error throws out of the
  // construction.
  TFormUnderTest(TComponent* owner, const char* definition) : TForm(owner) { ReadDefinition(definition, "About.dfm"); }
  std::vector<std::string> Log;
  void FormCreate(TPersistent*) {
    // Records the child count and whether the window is already visible. This shows when OnCreate
    // runs relative to reading the children and showing the form.
    Log.push_back(std::string("create, children: ") + std::to_string(ControlCount()) +
                  (HandleAllocated() && IsWindowVisible(Handle()) ? ", visible" : ", hidden"));
  }
  void FormClick(TPersistent*) { Log.push_back("click"); }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TFormUnderTest", &TForm::StaticClassInfo());
      c.AddMethod("FormCreate", PublishedMethod<TNotifyEvent>(&TFormUnderTest::FormCreate));
      c.AddMethod("FormClick", PublishedMethod<TNotifyEvent>(&TFormUnderTest::FormClick));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class FormTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterClass(TTestPanel::StaticClassInfo());
  }
};

TEST_F(FormTest, AFormReadsItsDefinitionThenRunsOnCreateThenShows) {
  auto* about = new TFormUnderTest(app.get(), AboutDefinition);
  // The log holds only the create entry. OnCreate ran once, with both children read and the window
  // not yet visible, although the definition says Visible = True.
  EXPECT_EQ(about->Log, (std::vector<std::string>{"create, children: 2, hidden"}));
  const HWND h = about->Handle();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetWindowTextString(h), "About");
  char name[32] = {};
  GetClassName(h, name, sizeof name);
  EXPECT_STREQ(name, "TFormUnderTest");
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 294);
  EXPECT_EQ(client.bottom, 172);
  RECT frame{};
  GetWindowRect(h, &frame);
  EXPECT_EQ(frame.left, 370);
  EXPECT_EQ(frame.top, 233);
  // bsSingle with biSystemMenu and biMinimize gives a minimise box, but no maximise box and no
  // sizing frame.
  const auto style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetWindow(h, GW_OWNER), app->Handle());
  // Stored tab orders hold whatever order the children were read in.
  EXPECT_EQ(static_cast<TWinControl*>(about->FindComponent("First"))->TabOrder(), 0);
  EXPECT_EQ(static_cast<TWinControl*>(about->FindComponent("Second"))->TabOrder(), 1);
  // A click on the client area outside the children is the form's click.
  backend.Click(about->ClientToScreen({200, 150}));
  Pump();
  EXPECT_EQ(about->Log.back(), "click");
}

TEST_F(FormTest, ABadDefinitionFailsTheConstructionAndLeavesNothingBehind) {
  const int forms = Screen().CustomFormCount();
  std::string text = AboutDefinition;
  // Replaces the value 0 with a non-number; 12 is the length of "TabOrder = 0".
  text.replace(text.find("TabOrder = 0"), 12, "TabOrder = x");
  try {
    TFormUnderTest form(nullptr, text.c_str());
    FAIL() << "read a bad definition";
  } catch (const EReadError& e) {
    // The error message carries the definition's file name followed by a colon.
    EXPECT_NE(std::string(e.what()).find("About.dfm:"), std::string::npos);
  }
  // The partly built form must not stay in Screen's list.
  EXPECT_EQ(Screen().CustomFormCount(), forms);
}

TEST_F(FormTest, CloseDoesWhatOnCloseAsks) {
  struct Case {
    const char* Name;
    TCloseAction Action;
    bool CanClose;
    bool Visible;
    bool Minimised;
    bool Freed;
  };
  // Each case gives what OnCloseQuery answers and which action OnClose substitutes. caHide hides
  // the form, caNone keeps it shown, caMinimize iconises it while it stays visible, and caFree
  // destroys both window and form. A refusing OnCloseQuery stops the close before OnClose runs.
  const std::vector<Case> cases = {
      {"default hides", caHide, true, false, false, false},       {"none keeps it", caNone, true, true, false, false},
      {"minimise", caMinimize, true, true, true, false},          {"free", caFree, true, false, false, true},
      {"close query refuses", caHide, false, true, false, false},
  };
  TForm* main = nullptr;
  app->CreateForm(main);
  main->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm* form = NewForm();
    bool freed = false;
    std::vector<std::string> events;
    form->OnDestroy = [&](TPersistent*) { freed = true; };
    form->OnCloseQuery = [&](TPersistent*, bool& can) { can = c.CanClose; };
    form->OnClose = [&](TPersistent*, TCloseAction& action) {
      // Records whether OnClose was offered caHide before the handler replaces it with the case's
      // action.
      events.push_back(action == caHide ? "close caHide" : "close other");
      action = c.Action;
    };
    form->OnHide = [&](TPersistent*) { events.push_back("hide"); };
    form->Show();
    Pump();
    const HWND h = form->Handle();
    // The title bar's close button goes the same way as Close.
    SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_EQ(freed, c.Freed);
    // A freed form must not be touched. Otherwise it is deleted here, so each case starts with a
    // fresh form.
    if (!c.Freed) {
      EXPECT_EQ(IsWindowVisible(h), c.Visible);
      EXPECT_EQ(IsIconic(h), c.Minimised);
      EXPECT_EQ(form->Visible(), c.Visible);
      delete form;
    } else {
      EXPECT_FALSE(IsWindow(h));
    }
    if (c.CanClose) {
      ASSERT_FALSE(events.empty());
      // For every closing case, the first event is OnClose offered caHide.
      EXPECT_EQ(events[0], "close caHide");
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(FormTest, ClosingTheMainFormEndsRun) {
  TForm* main = nullptr;
  TForm* other = nullptr;
  app->CreateForm(main);
  app->CreateForm(other);
  // The first form created becomes MainForm. The second is not shown by Run.
  EXPECT_EQ(app->MainForm(), main);
  bool closed = false;
  main->OnClose = [&](TPersistent*, TCloseAction&) { closed = true; };
  Script({[&] {
    EXPECT_TRUE(IsWindowVisible(main->Handle()));
    EXPECT_FALSE(other->Visible());
    // Posted rather than sent, so the close is handled by Run's own loop.
    PostMessage(main->Handle(), WM_CLOSE, 0, 0);
  }});
  app->Run();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(ScriptDone());
}

TEST_F(FormTest, ShowModalRunsTimersAndEndsWithTheModalResult) {
  TForm* main = nullptr;
  app->CreateForm(main);
  main->Show();
  int ticks = 0;
  TWndMethod mainProc = main->WindowProc;
  main->WindowProc = [&, mainProc](TMessage& m) {
    if (m.Msg == WM_TIMER) {
      ++ticks;
    }
    mainProc(m);
  };
  // A 100 ms timer on the main form; ticks counts the WM_TIMER messages that reach the main form's
  // window while the dialog is modal.
  SetTimer(main->Handle(), 1, 100, nullptr);

  struct Case {
    const char* Name;
    std::function<void(TForm&)> End;
    TModalResult Expected;
  };
  // Ending through ModalResult returns that value, while Close and the close box both return
  // mrCancel.
  const std::vector<Case> cases = {
      {"ModalResult set", [](TForm& f) { f.SetModalResult(mrOk); }, mrOk},
      {"Close", [](TForm& f) { f.Close(); }, mrCancel},
      {"close box", [](TForm& f) { PostMessage(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mrCancel},
  };
  TForm* dialog = NewForm({200, 200, 400, 300});
  int closes = 0;
  dialog->OnClose = [&](TPersistent*, TCloseAction&) { ++closes; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ticks = 0;
    closes = 0;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
      EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
      // While the dialog is modal, the main form's window is disabled and the dialog is active.
      EXPECT_FALSE(IsWindowEnabled(main->Handle()));
      EXPECT_EQ(GetActiveWindow(), dialog->Handle());
    });
    for (int i = 0; i < 5; ++i) {
      steps.push_back([] {});  // each idle step lets the clock run to the next tick
    }
    steps.push_back([&] { c.End(*dialog); });
    Script(steps);
    // ShowModal runs the script steps inside its own loop and returns once the last step ends the
    // dialog.
    EXPECT_EQ(dialog->ShowModal(), c.Expected);
    // Five idle steps, each letting the clock reach the next tick, give at least five ticks.
    EXPECT_GE(ticks, 5);
    // Each way of ending runs OnClose exactly once.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    // After the modal loop, the main form is enabled and active again.
    EXPECT_EQ(GetActiveWindow(), main->Handle());
  }
  // A refused close keeps the loop going until a later one is allowed.
  bool allow = false;
  dialog->OnCloseQuery = [&](TPersistent*, bool& can) { can = allow; };
  // The first Close is refused, so the dialog stays visible and the loop goes on; the second Close
  // is allowed and returns mrCancel.
  Script({[&] { dialog->Close(); },
          [&] {
            EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
            allow = true;
            dialog->Close();
          }});
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(ScriptDone());
  // Showing a visible form modally is refused.
  dialog->Show();
  EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST_F(FormTest, PositionCentresTheFormWhenItFirstShows) {
  TForm* main = nullptr;
  app->CreateForm(main);
  main->SetBounds(100, 100, 400, 300);
  main->Show();
  struct Case {
    TPosition Position;
    POINT Centre;
  };
  // Expected centres: poScreenCenter gives (640, 400), the middle of the screen. The main form at
  // (100, 100), 400 by 300, gives (300, 250). poDesigned keeps the stored bounds, 200 by 80 at
  // (60, 70), giving (160, 110).
  const std::vector<Case> cases = {
      {poScreenCenter, {640, 400}},
      {poMainFormCenter, {300, 250}},
      {poOwnerFormCenter, {300, 250}},  // owned by the application: the main form
      {poDesigned, {60 + 100, 70 + 40}},
  };
  for (const Case& c : cases) {
    TForm* form = NewForm({60, 70, 260, 150});
    form->SetPosition(c.Position);
    form->Show();
    const RECT r = form->BoundsRect();
    // Integer midpoints of the bounds, for example (60 + 260) / 2 = 160 for poDesigned.
    EXPECT_EQ((r.left + r.right) / 2, c.Centre.x) << c.Position;
    EXPECT_EQ((r.top + r.bottom) / 2, c.Centre.y) << c.Position;
    delete form;
  }
}

}  // namespace

namespace {

TEST_F(FormTest, ANewBorderStyleRemakesTheWindowAndKeepsTheClientArea) {
  TForm* form = NewForm();
  auto* child = new TTestPanel(form);
  child->SetParent(form);
  child->SetBounds(5, 5, 40, 20);
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  form->SetCaption("Kept");
  form->Show();
  const HWND before = form->Handle();
  const HWND childBefore = child->Handle();
  // Changing the border style destroys the form's window and its child's window and makes new
  // ones. The caption, visibility, child and client size carry over to the new windows.
  form->SetBorderStyle(bsDialog);
  const HWND after = form->Handle();
  EXPECT_NE(after, before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_FALSE(IsWindow(childBefore));
  EXPECT_TRUE(IsWindowVisible(after));
  EXPECT_TRUE(GetWindowLongPtr(after, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  EXPECT_EQ(GetWindowTextString(after), "Kept");
  // The child's new window is parented to the new form window.
  EXPECT_EQ(GetParent(child->Handle()), after);
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
}

}  // namespace
