/*
 * Keeps the program's hidden top-level window, its message loop, the queue of forms waiting to be
 * freed and the error box for exceptions raised in handlers. The current instance sits in a single
 * slot: each constructor puts itself there and remembers the one before, and each destructor puts
 * that one back, so instances nest. ApplicationWndProc sends messages to WndProc only when they
 * are for the current instance's own window. Run and ShowModal both go through HandleMessage and
 * ProcessMessage, and terminated_ is set only when WM_QUIT comes out of the queue. ReleaseForm
 * queues a form and posts CM_RELEASE, and the form is deleted when WndProc takes that message.
 */
#include "framework/forms/Application.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "framework/DispatchBoundary.h"
#include "framework/controls/ControlCanvas.h"
#include "framework/controls/ControlMessages.h"
#include "framework/forms/CustomForm.h"
#include "framework/forms/Screen.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* ApplicationClass = "TApplication";

// A function-local static, so the slot is zero before any constructor or Application() can touch
// it.
TApplication*& CurrentSlot() {
  static TApplication* current = nullptr;
  return current;
}

std::string DefaultTitle() {
  // As the program is called on the command line.
  const char* name = program_invocation_short_name;
  return name ? name : "";
}

}  // namespace

// A window of this class that is not the current instance's, such as one left by an instance that
// has been replaced, gets only the default procedure.
LRESULT ApplicationWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TApplication* app = CurrentSlot();
  if (!app || app->handle_ != hwnd) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  TMessage message{msg, wParam, lParam, 0};
  GuardDispatch([&] { app->WndProc(message); });
  return message.Result;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner), title_(DefaultTitle()) {
  previous_ = CurrentSlot();
  CurrentSlot() = this;
  // The handler looks up Application() when an error happens, so the error goes to whichever
  // instance is current then, not necessarily this one.
  SetDispatchExceptionHandler([](std::exception_ptr error) { Application().HandleException(error); });
  // Forms without an icon of their own show this one.
  icon_.OnChange = [](TPersistent*) {
    // Every registered form is told, and each one falls back to this icon only when its own icon
    // is empty.
    for (int i = 0; i < Screen().CustomFormCount(); ++i) {
      Screen().CustomForms(i)->UpdateWindowIcon();
    }
  };
}

TApplication::~TApplication() {
  // The forms go first, while the application window still owns theirs.
  DestroyComponents();
  mainForm_ = nullptr;
  if (handle_ && IsWindow(handle_)) {
    DestroyWindow(handle_);
  }
  handle_ = HWND();
  CurrentSlot() = previous_;
  // With an earlier instance still alive the handler stays, and because it looks up Application()
  // it now reaches that instance.
  if (!previous_) {
    SetDispatchExceptionHandler({});
  }
}

HWND TApplication::Handle() {
  if (handle_ && IsWindow(handle_)) {
    return handle_;
  }
  WNDCLASS existing;
  // The class is registered once per process, so a later instance reuses it.
  if (!GetClassInfo(nullptr, ApplicationClass, &existing)) {
    WNDCLASS wc;
    wc.lpfnWndProc = ApplicationWndProc;
    wc.lpszClassName = ApplicationClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
  }
  // Hidden and empty: it stands for the program (taskbar button, owner of
  // the forms) and shows nothing itself.
  handle_ = CreateWindowEx(0, ApplicationClass, title_.c_str(),
                           WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, HWND(),
                           HMENU(), nullptr, nullptr);
  return handle_;
}

// title_ is always stored, and a window made later takes its caption from it.
void TApplication::SetTitle(const std::string& value) {
  title_ = value;
  if (handle_ && IsWindow(handle_)) {
    SetWindowText(handle_, value.c_str());
  }
}

void TApplication::FormCreated(TCustomForm* form) {
  if (!mainForm_) {
    mainForm_ = form;
    // Only the main form gets its window here; the others make theirs when first needed.
    form->HandleNeeded();
  }
}

void TApplication::FormDestroyed(TCustomForm* form) {
  if (mainForm_ == form) {
    mainForm_ = nullptr;
  }
  // The destructor of a form calls this, so a pending CM_RELEASE cannot delete a form that is
  // already gone.
  releasing_.erase(std::remove(releasing_.begin(), releasing_.end(), form), releasing_.end());
}

void TApplication::ReleaseForm(TCustomForm* form) {
  // Releasing the same form twice queues it once; the second CM_RELEASE then finds an empty list.
  // Handle() may create the window just to receive the message.
  if (std::find(releasing_.begin(), releasing_.end(), form) == releasing_.end()) {
    releasing_.push_back(form);
  }
  PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TApplication::WndProc(TMessage& message) {
  // Copy: a hook may unhook itself (or another) while it runs.
  const std::vector<Hook> hooks = hooks_;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    if (it->Proc(message)) {
      return;
    }
  }
  switch (message.Msg) {
    case CM_RELEASE: {
      // Moving the list out and clearing it means a form freed during this loop that releases
      // another one starts a fresh list, handled by its own CM_RELEASE.
      const std::vector<TCustomForm*> forms = std::move(releasing_);
      releasing_.clear();
      for (TCustomForm* form : forms) {
        delete form;
      }
      return;
    }
    // Closing the program's window (its taskbar button) closes the main form, and that ends Run.
    case WM_CLOSE:
      if (mainForm_) {
        mainForm_->Close();
      }
      return;
    default:
      message.Result = DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
      return;
  }
}

int TApplication::HookMainWindow(TWindowHook hook) {
  // Ids start at 1 and are never reused in one instance, so unhooking a stale id removes nothing.
  const int id = nextHookId_++;
  hooks_.push_back({id, std::move(hook)});
  return id;
}

void TApplication::UnhookMainWindow(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.Id == id; }), hooks_.end());
}

bool TApplication::ProcessMessage(MSG& msg) {
  // Does not wait: false when the queue is empty.
  if (!PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    return false;
  }
  // WM_QUIT is not dispatched; it only marks the loop as finished.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  // OnMessage can set handled to keep a message from being translated and dispatched.
  if (OnMessage) {
    GuardDispatch([&] { OnMessage(msg, handled); });
  }
  if (!handled) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  // Stops only on an empty queue, so messages after a WM_QUIT are still handled.
  while (ProcessMessage(msg)) {
  }
}

bool TApplication::HandleMessage() {
  MSG msg;
  if (ProcessMessage(msg)) {
    return true;
  }
  // Idle: device contexts taken for drawing outside a paint go back now.
  FreeDeviceContexts();
  // When the wait ends, true is returned without taking a message; the caller's next call handles
  // it.
  if (WaitMessage()) {
    return true;
  }
  // Nothing more can come from outside; what the wait itself posted still counts.
  return ProcessMessage(msg);
}

void TApplication::Run() {
  if (mainForm_ && showMainForm_) {
    mainForm_->Show();
  }
  // Also stops when HandleMessage reports that nothing more can arrive, even though terminated_ is
  // not set.
  while (!terminated_) {
    if (!HandleMessage()) {
      break;
    }
  }
}

void TApplication::Terminate() {
  if (!terminated_) {
    // terminated_ changes only when ProcessMessage reads the WM_QUIT, so messages already queued
    // are handled first. Repeated calls before that each post a quit.
    PostQuitMessage(0);
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  // A set OnException replaces the error box entirely.
  if (OnException) {
    OnException(this, error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    // Exceptions not derived from std::exception show a fixed text.
    ShowException(std::runtime_error("Unknown error"));
  }
}

void TApplication::ShowException(const std::exception& error) {
  const std::string text = error.what();
  HWND owner = GetActiveWindow();
  if (!owner) {
    // The application window is used, and made if needed, when no window of the thread is active.
    owner = Handle();
  }
  MessageBox(owner, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

TApplication* CurrentApplication() { return CurrentSlot(); }

TApplication& Application() {
  if (TApplication* current = CurrentSlot()) {
    return *current;
  }
  // Made on first use, lives until the program ends.
  static TApplication* made = new TApplication(nullptr);
  return *made;
}
