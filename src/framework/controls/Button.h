#pragma once

#include "framework/controls/WinControl.h"
#include "framework/forms/CustomForm.h"

// A push button on the platform's "button" class. A click sets the form's
// ModalResult (which ends a modal form) before OnClick runs; Default makes
// Enter click it and Cancel makes Esc click it.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  void SetModalResultValue(int value) { modalResult_ = static_cast<TModalResult>(value); }

  void Click() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  // The mouse reaches the standard class first (it focuses, captures,
  // presses, selects and clicks), then the framework's events.
  void WndProc(TMessage& message) override;
  // The style bits of the button's kind; bit buttons draw themselves.
  virtual DWORD ButtonStyle() const;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};
