/*
 * Runs real message boxes over an owner window through the headless backend and checks which
 * answer each input gives, how the box is placed, created and drawn, and that the owner is
 * restored. Each test queues steps with Script from the test support and then calls MessageBox;
 * the steps act on the box while its modal loop runs, by pressing keys, typing letters, clicking,
 * sending close requests or capturing pixels. Box() is whatever window is active, so it names the
 * message box only inside a step. A CBT hook records creations by window text and activations by
 * class, which gives the order in which windows are created and shows that a bad style creates
 * none.
 */
#include <filesystem>

#include "DialogTestSupport.h"
#include "platform/Dib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/dialogs/MessageBox.h"

namespace {

class MessageBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner = Top("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Pump();
  }
  HWND Box() const { return GetActiveWindow(); }
  // The button's centre is taken in screen coordinates, which is what the backend's clicks expect.
  POINT ButtonCentre(int id) const {
    RECT r;
    GetWindowRect(GetDlgItem(Box(), id), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  HWND owner;
};

TEST_F(MessageBoxTest, KeysAnswerWithTheButtonTheyPick) {
  struct Case {
    const char* Name;
    UINT Type;
    std::function<void()> Keys;
    int Answer;
  };
  const std::vector<Case> cases = {
      {"Enter on a lone OK", MB_OK, [this] { backend.KeyPress(VK_RETURN); }, IDOK},
      {"Esc on a lone OK", MB_OK, [this] { backend.KeyPress(VK_ESCAPE); }, IDOK},
      {"Esc with Cancel", MB_OKCANCEL, [this] { backend.KeyPress(VK_ESCAPE); }, IDCANCEL},
      {"second default", MB_YESNO | MB_DEFBUTTON2, [this] { backend.KeyPress(VK_RETURN); }, IDNO},
      {"default past the last is the first", MB_YESNO | MB_DEFBUTTON4, [this] { backend.KeyPress(VK_RETURN); }, IDYES},
      {"letter alone", MB_YESNOCANCEL, [this] { backend.Text("n"); }, IDNO},
      {"Alt and letter", MB_YESNOCANCEL, [this] { Alt('Y'); }, IDYES},
      {"Tab to the third, Space", MB_ABORTRETRYIGNORE,
       [this] {
         backend.KeyPress(VK_TAB);
         backend.KeyPress(VK_TAB);
         backend.KeyPress(VK_SPACE);
       },
       IDIGNORE},
      {"Shift+Tab wraps, Enter", MB_RETRYCANCEL,
       [this] {
         // Shift+Tab from the first button wraps round to the last, Cancel.
         ShiftTab();
         backend.KeyPress(VK_RETURN);
       },
       IDCANCEL},
      {"close box with Cancel", MB_RETRYCANCEL, [this] { SendMessage(Box(), WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Script({[&] { c.Keys(); }});
    EXPECT_EQ(MessageBox(owner, "Question?", "Title", c.Type), c.Answer);
    // After each answer, the owner is enabled again and active again.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
  }
}

TEST_F(MessageBoxTest, YesNoCannotBeEscapedOrClosed) {
  Script({[this] {
            backend.KeyPress(VK_ESCAPE);
            // The close request is posted rather than sent, so it reaches the box through its own
            // message loop, as a user's close would.
            PostMessage(Box(), WM_CLOSE, 0, 0);
          },
          [this] {
            EXPECT_TRUE(IsWindowVisible(Box()));
            EXPECT_FALSE(IsWindowEnabled(owner));
            backend.Text("y");
          }});
  EXPECT_EQ(MessageBox(owner, "Save?", "Title", MB_YESNO | MB_ICONQUESTION), IDYES);
  // ScriptDone shows that the box stayed open long enough for the second step to run.
  EXPECT_TRUE(ScriptDone());
}

TEST_F(MessageBoxTest, ClickingAButtonAnswersIt) {
  for (int id : {IDYES, IDNO, IDCANCEL}) {
    SCOPED_TRACE(id);
    Script({[&] {
              // A press released off the button does nothing.
              backend.MouseDown(ButtonCentre(id));
              // The release is 100 pixels below the press, off the button.
              backend.MouseUp({ButtonCentre(id).x, ButtonCentre(id).y + 100});
            },
            [&] {
              EXPECT_TRUE(IsWindowVisible(Box()));
              backend.Click(ButtonCentre(id));
            }});
    EXPECT_EQ(MessageBox(owner, "Save changes?", nullptr, MB_YESNOCANCEL), id);
  }
}

// This hook logs the window text instead of the class, so the log shows the box caption and the
// button captions.
HHOOK hook;
std::vector<std::string>* hookLog = nullptr;
LRESULT RecordCbt(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(l);
    hookLog->push_back(std::string("create ") + (cbt->lpcs->style & WS_CHILD ? "child " : "") + cbt->lpcs->lpszName);
  } else if (code == HCBT_ACTIVATE) {
    hookLog->push_back("activate " + GetClassNameString(HWND::FromBits(w)));
  }
  return CallNextHookEx(hook, code, w, l);
}

TEST_F(MessageBoxTest, TheBoxIsCentredAndCreatedWhereTheHookSeesIt) {
  std::vector<std::string> seen;
  hookLog = &seen;
  hook = SetWindowsHookEx(WH_CBT, &RecordCbt, nullptr, GetCurrentThreadId());
  RECT work;
  // The box is centred on the work area, not on the owner.
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  Script({[&] {
    RECT r;
    GetWindowRect(Box(), &r);
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
    EXPECT_EQ(GetClassNameString(Box()), "#32770");
    EXPECT_EQ(GetWindowTextString(Box()), "Error");  // an empty caption
    EXPECT_EQ(GetWindow(Box(), GW_OWNER), owner);
    backend.KeyPress(VK_RETURN);
  }});
  EXPECT_EQ(MessageBox(owner, "Done.", "", MB_OKCANCEL | MB_ICONINFORMATION), IDOK);
  UnhookWindowsHookEx(hook);
  // The box is created before its buttons, and it is activated only after all of them exist.
  EXPECT_EQ(seen, (std::vector<std::string>{"create Error", "create child OK", "create child Cancel", "activate #32770",
                                            "activate Recorder"}));
}

TEST_F(MessageBoxTest, AnUnknownButtonSetFailsWithoutAWindow) {
  std::vector<std::string> seen;
  hookLog = &seen;
  hook = SetWindowsHookEx(WH_CBT, &RecordCbt, nullptr, GetCurrentThreadId());
  // The last error is cleared so the value checked next can only come from this MessageBox call.
  SetLastError(0);
  EXPECT_EQ(MessageBox(owner, "x", "y", 0x7), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
  UnhookWindowsHookEx(hook);
  // An empty log means no window was created for the bad style.
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, DrawsIconTextAndButtons) {
  struct Case {
    UINT Icon;
    COLORREF AtCentre;  // the icon's face colour
  };
  const std::vector<Case> cases = {{MB_ICONHAND, RGB(0xD8, 0x30, 0x30)},
                                   {MB_ICONEXCLAMATION, RGB(0xF4, 0xC4, 0x30)},
                                   {MB_ICONINFORMATION, RGB(0x3A, 0x7B, 0xD5)},
                                   {MB_ICONQUESTION, RGB(0x3A, 0x7B, 0xD5)}};
  const std::string text =
      "The skin file could not be read: the section [BUTTON] names an image that does not exist. "
      "Continue with the built-in skin?\n\nتعذر قراءة ملف المظهر.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Icon);
    Dib shot;
    Script({[&] {
      Pump();
      shot = HeadlessBackend::CaptureWindow(Box());
      // Only the exclamation case writes a screenshot, so one image is kept.
      if (c.Icon == MB_ICONEXCLAMATION) {
        std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
        HeadlessBackend::WindowShotPng(Box(), std::string(VX_TEST_OUTPUT_DIR) + "/dialogs-messagebox.png");
      }
      backend.KeyPress(VK_ESCAPE);
    }});
    // Escape answers Cancel here; the answer is not checked, since this test checks only the
    // pixels.
    MessageBox(owner, text.c_str(), "Vexlor Editor", MB_YESNOCANCEL | c.Icon);
    ASSERT_GT(shot.Width(), 0);
    // Client origin inside the window: the dialog frame and the caption.
    const int left = GetSystemMetrics(SM_CXDLGFRAME);
    const int top = GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    // A point on the icon's face clear of its glyph.
    const int x = left + MessageBoxModel::Margin + (c.Icon == MB_ICONEXCLAMATION ? 10 : 5);
    const int y = top + MessageBoxModel::Margin + (c.Icon == MB_ICONEXCLAMATION ? 24 : 16);
    EXPECT_EQ(shot.PixelColor(x, y), c.AtCentre);
    // Some text drawn to the right of the icon.
    int dark = 0;
    // The counted strip starts 60 pixels into the client area, right of the icon, and a pixel is
    // dark when its red channel is below 80.
    for (int yy = top + 11; yy < top + 40; ++yy)
      for (int xx = left + 60; xx < left + 200; ++xx)
        dark += GetRValue(shot.PixelColor(xx, yy)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 20);
  }
}

}  // namespace
