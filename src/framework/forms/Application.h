#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "framework/Component.h"
#include "framework/controls/ControlTypes.h"
#include "framework/controls/Message.h"
#include "framework/graphics/Icon.h"
#include "platform/window/WindowApi.h"

class TCustomForm;

// A watcher of the application window's messages; true means handled.
using TWindowHook = std::function<bool(TMessage& message)>;
using TMessageEvent = std::function<void(MSG& msg, bool& handled)>;
using TExceptionEvent = std::function<void(TPersistent* sender, std::exception_ptr error)>;

// The program: its hidden top-level window (class "TApplication", the owner
// of every form's window and of the taskbar button), its forms, the main
// message loop and the standard error box for exceptions from handlers.
//
// One instance is current at a time (Application()); constructing one makes
// it current until it is destroyed, which frees the forms it owns.
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;

  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);

  // The program's icon, shown by forms that have none of their own.
  TIcon& Icon() { return icon_; }

  // The first form created through CreateForm; closing it ends Run.
  TCustomForm* MainForm() const { return mainForm_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool value) { showMainForm_ = value; }

  // Creates a form owned by the application and stores it in ref.
  template <class T>
  void CreateForm(T*& ref) {
    T* form = new T(this);
    ref = form;
    FormCreated(form);
  }

  // Shows the main form and runs the message loop until the main form closes
  // or Terminate is called.
  void Run();
  // Handles every message waiting now.
  void ProcessMessages();
  // Handles one message, waiting for it if none is there. False when no
  // message can come any more (nothing to wait for).
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Shows an exception from a handler: OnException when set, else the
  // standard error box. Installed as the dispatch boundary's handler.
  void HandleException(std::exception_ptr error);
  void ShowException(const std::exception& error);
  TExceptionEvent OnException;
  TMessageEvent OnMessage;

  // Hooks see every message of the application window first, newest first;
  // the answer is the id to unhook with.
  int HookMainWindow(TWindowHook hook);
  void UnhookMainWindow(int id);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }

  // Frees a form once the current message is handled.
  void ReleaseForm(TCustomForm* form);
  void FormDestroyed(TCustomForm* form);

 protected:
  virtual void WndProc(TMessage& message);

 private:
  friend LRESULT ApplicationWndProc(HWND, UINT, WPARAM, LPARAM);
  void FormCreated(TCustomForm* form);
  bool ProcessMessage(MSG& msg);

  HWND handle_;
  std::string title_;
  TIcon icon_;
  TCustomForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  bool showHint_ = true;
  struct Hook {
    int Id;
    TWindowHook Proc;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::vector<TCustomForm*> releasing_;
  TApplication* previous_ = nullptr;
};

// The current application object; one is made on first use when the
// program has not made its own.
TApplication& Application();
// The current application object, or null; never makes one.
TApplication* CurrentApplication();
