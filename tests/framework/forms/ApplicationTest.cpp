/*
 * Exercises the application object. It covers how an exception thrown by an event handler is
 * reported, either through the default error box or OnException. It also covers hooks on the
 * hidden application window, Screen's list of forms and its active form, deferred release of a
 * form, OnMessage filtering of queued messages, and form window icons that fall back to the
 * application's. Input goes through the headless backend. Script steps run one at a time while a
 * waiting loop such as Run or a modal box idles.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/GraphicControl.h"
#include "platform/gdi/Icon.h"

namespace {

// Reads the native class name into a 64-byte buffer, so a longer name would come back cut short.
std::string ClassNameOf(HWND h) {
  char name[64] = {};
  GetClassName(h, name, sizeof name);
  return name;
}

class ApplicationTest : public FrameworkTest {
 protected:
  // Makes a bare windowless graphic control to use as a click target. The RECT is turned into
  // position and size, so {10, 10, 60, 40} becomes a 50 by 30 control at (10, 10).
  TGraphicControl* Button(TForm* form, RECT r) {
    auto* b = new TGraphicControl(form);
    b->SetParent(form);
    b->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return b;
  }
};

TEST_F(ApplicationTest, AHandlerThatThrowsShowsTheErrorBoxAndTheProgramGoesOn) {
  TForm* main = nullptr;
  app->CreateForm(main);
  TGraphicControl* failing = Button(main, {10, 10, 60, 40});
  TGraphicControl* working = Button(main, {80, 10, 130, 40});
  // The exception escapes OnClick. The loop must catch it, show the error box and keep running
  // rather than leave Run.
  failing->OnClick = [](TPersistent*) { throw std::runtime_error("Cannot create file notes.key"); };
  int worked = 0;
  working->OnClick = [&](TPersistent*) {
    ++worked;
    // The second successful click closes the main form, which ends Run; reaching it proves the
    // loop survived the throw.
    if (worked == 2) {
      main->Close();
    }
  };
  // Set by the second step and read by the third, so it is captured by reference.
  HWND box;
  Script({
      [&] { backend.Click(CentreOf(*failing)); },
      [&] {
        box = GetActiveWindow();
        EXPECT_EQ(ClassNameOf(box), "#32770");
        EXPECT_EQ(GetWindowTextString(box), "Vexlor Test");  // captioned with the title
        // The error box is modal, so the main form's window is disabled while it is up.
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        backend.KeyPress(VK_RETURN);
      },
      [&] {
        // Return has dismissed the box before the working button is clicked.
        EXPECT_FALSE(IsWindow(box));
        backend.Click(CentreOf(*working));
      },
      [&] { backend.Click(CentreOf(*working)); },
  });
  // Run returns only after the second working click closes the main form.
  app->Run();
  EXPECT_TRUE(ScriptDone());
  EXPECT_EQ(worked, 2);
  EXPECT_TRUE(app->Terminated());
}

TEST_F(ApplicationTest, OnExceptionReplacesTheErrorBox) {
  TForm* main = nullptr;
  app->CreateForm(main);
  main->Show();
  TGraphicControl* failing = Button(main, {10, 10, 60, 40});
  failing->OnMouseDown = [](TPersistent*, TMouseButton, TShiftState, int, int) {
    throw std::invalid_argument("bad press");
  };
  std::vector<std::string> caught;
  // With OnException set, no error box appears. The handler receives the application as sender and
  // the error as an exception_ptr, which is rethrown here only to read its message.
  app->OnException = [&](TPersistent* sender, std::exception_ptr error) {
    EXPECT_EQ(sender, app.get());
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      caught.push_back(e.what());
    }
  };
  // Two presses give two entries, so an earlier throw does not stop later presses from reaching
  // the handler.
  backend.Click(CentreOf(*failing));
  backend.Click(CentreOf(*failing));
  Pump();
  EXPECT_EQ(caught, (std::vector<std::string>{"bad press", "bad press"}));
  // The form is still the active window, so no error box was opened.
  EXPECT_EQ(ClassNameOf(GetActiveWindow()), "TForm");
}

TEST_F(ApplicationTest, MainWindowHooksSeeItsMessagesNewestFirst) {
  std::vector<std::string> seen;
  // HookMainWindow returns an id for UnhookMainWindow. Returning true claims the message, and
  // m.Result becomes SendMessage's result.
  const int first = app->HookMainWindow([&](TMessage& m) {
    if (m.Msg == WM_USER + 7) {
      seen.push_back("first");
      m.Result = 11;
      return true;
    }
    return false;
  });
  const int second = app->HookMainWindow([&](TMessage& m) {
    if (m.Msg == WM_USER + 7) {
      seen.push_back("second");
    }
    return false;
  });
  // The newest hook runs first. "second" returns false, so the message goes on to "first", which
  // claims it and sets 11.
  EXPECT_EQ(SendMessage(app->Handle(), WM_USER + 7, 0, 0), 11);
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
  seen.clear();
  app->UnhookMainWindow(first);
  // With "first" removed, no hook claims the message and SendMessage returns 0.
  EXPECT_EQ(SendMessage(app->Handle(), WM_USER + 7, 0, 0), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
  app->UnhookMainWindow(second);
  seen.clear();
  SendMessage(app->Handle(), WM_USER + 7, 0, 0);
  EXPECT_TRUE(seen.empty());
  // The application window stays hidden and owns the forms' windows.
  EXPECT_FALSE(IsWindowVisible(app->Handle()));
  EXPECT_EQ(GetWindowTextString(app->Handle()), "Vexlor Test");
}

TEST_F(ApplicationTest, ScreenKnowsTheFormsAndWhichIsActive) {
  const int before = Screen().FormCount();
  TForm* one = NewForm({10, 10, 300, 200});
  TForm* two = NewForm({400, 10, 700, 200});
  EXPECT_EQ(Screen().FormCount(), before + 2);
  // New forms are appended, so the second one sits at index before + 1.
  EXPECT_EQ(Screen().Forms(before + 1), two);
  int changes = 0;
  Screen().OnActiveFormChange = [&](TPersistent*) { ++changes; };
  one->Show();
  EXPECT_EQ(Screen().ActiveForm(), one);
  two->Show();
  EXPECT_EQ(Screen().ActiveForm(), two);
  backend.Click(one->ClientToScreen({5, 5}));
  Pump();
  EXPECT_EQ(Screen().ActiveForm(), one);
  // Three changes: showing one, showing two, then the click that activates one again.
  EXPECT_EQ(changes, 3);
  Screen().OnActiveFormChange = nullptr;
  // Deleting a form takes it out of Screen's list, and it can no longer be the active form.
  delete one;
  EXPECT_EQ(Screen().FormCount(), before + 1);
  EXPECT_NE(Screen().ActiveCustomForm(), one);
  EXPECT_GT(Screen().Width(), 0);
}

TEST_F(ApplicationTest, AFormReleasedFromItsOwnHandlerGoesOnceTheHandlerIsDone) {
  TForm* form = NewForm();
  TGraphicControl* closer = Button(form, {10, 10, 60, 40});
  bool freed = false;
  form->OnDestroy = [&](TPersistent*) { freed = true; };
  closer->OnClick = [&](TPersistent*) {
    // Release defers destruction: OnDestroy has not run while this handler is still running. The
    // form is freed only when the queue is pumped afterwards.
    form->Release();
    EXPECT_FALSE(freed);
  };
  form->Show();
  backend.Click(CentreOf(*closer));
  Pump();
  EXPECT_TRUE(freed);
}

}  // namespace

namespace {

TEST_F(ApplicationTest, OnMessageSeesQueuedMessagesAndMayKeepThemFromTheirWindow) {
  TForm* form = NewForm();
  std::vector<UINT> dispatched;
  TWndMethod previous = form->WindowProc;
  // Wraps the form's window procedure to record which application messages actually reach the
  // window, then passes every message on to the previous procedure.
  form->WindowProc = [&, previous](TMessage& m) {
    if (m.Msg >= WM_APP) {
      dispatched.push_back(m.Msg);
    }
    previous(m);
  };
  std::vector<UINT> offered;
  app->OnMessage = [&](MSG& msg, bool& handled) {
    if (msg.message >= WM_APP) {
      offered.push_back(msg.message);
      // Only WM_APP + 1 is marked handled. Both messages are offered, but only WM_APP + 2 is
      // dispatched to the window.
      handled = msg.message == WM_APP + 1;
    }
  };
  PostMessage(form->Handle(), WM_APP + 1, 0, 0);
  PostMessage(form->Handle(), WM_APP + 2, 0, 0);
  app->ProcessMessages();
  EXPECT_EQ(offered, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
  EXPECT_EQ(dispatched, (std::vector<UINT>{WM_APP + 2}));
  // Terminate ends the loop through the queue: Terminated once WM_QUIT is read.
  app->Terminate();
  EXPECT_FALSE(app->Terminated());
  app->ProcessMessages();
  EXPECT_TRUE(app->Terminated());
}

}  // namespace

namespace {

// Builds a 16 by 16 icon whose 256 pixels all share one ARGB value. Each call makes a new handle,
// so the tests can tell icons apart by handle.
HICON SolidIcon(std::uint32_t argb) {
  IconImage image;
  image.width = image.height = 16;
  image.argb.assign(256, argb);
  return CreateIconFromImages({image});
}

// Asks the native window itself for its big or small icon through WM_GETICON, so the test sees
// what the window carries rather than the form's property.
HICON WindowIconOf(TForm* form, WPARAM which) {
  return HICON::FromBits(static_cast<std::uintptr_t>(SendMessage(form->Handle(), WM_GETICON, which, 0)));
}

}  // namespace

TEST_F(ApplicationTest, FormWindowsCarryTheirOwnIconElseTheApplications) {
  TForm* main = nullptr;
  TForm* about = nullptr;
  app->CreateForm(main);
  app->CreateForm(about);
  // The windows exist before any icon is set, so the later checks show icons reaching windows that
  // are already made.
  main->HandleNeeded();
  about->HandleNeeded();
  EXPECT_FALSE(WindowIconOf(main, ICON_BIG)) << "no icon anywhere yet";

  // Setting the application icon updates every form window that has no icon of its own, both the
  // big and the small icon.
  app->Icon().SetHandle(SolidIcon(0xFF2060C0u));
  for (TForm* form : {main, about}) {
    EXPECT_EQ(WindowIconOf(form, ICON_BIG), app->Icon().Handle());
    EXPECT_EQ(WindowIconOf(form, ICON_SMALL), app->Icon().Handle());
  }
  // A form's own icon overrides the application's for that form only.
  about->Icon().SetHandle(SolidIcon(0xFFC02060u));
  EXPECT_EQ(WindowIconOf(about, ICON_BIG), about->Icon().Handle());
  EXPECT_EQ(WindowIconOf(main, ICON_BIG), app->Icon().Handle());
  app->Icon().SetHandle(SolidIcon(0xFF20C060u));
  EXPECT_EQ(WindowIconOf(main, ICON_BIG), app->Icon().Handle()) << "follows the application's";
  EXPECT_EQ(WindowIconOf(about, ICON_BIG), about->Icon().Handle()) << "keeps its own";

  // A window made again (a changed border) gets the icon from the start.
  main->SetBorderStyle(bsSingle);
  EXPECT_EQ(WindowIconOf(main, ICON_BIG), app->Icon().Handle());
}
