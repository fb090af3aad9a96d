/*
 * Keeps the program-wide list of forms, the active form and control, the cursor override and a
 * table of program-supplied cursors. Forms keep it current through AddForm, RemoveForm and the
 * setters. Removing the active form clears both the active form and the active control. Forms and
 * FormCount count only TForm instances through dynamic_cast, so a Forms index can differ from a
 * CustomForms index.
 */
#include "framework/forms/Screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/controls/Cursors.h"
#include "framework/forms/Form.h"
#include "platform/window/WindowApi.h"

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
  // The menu font of the platform's non-client metrics.
  menuFont_.SetName("Tahoma");
  menuFont_.SetHeight(-11);
}

TScreen::~TScreen() = default;

TCustomForm* TScreen::CustomForms(int index) const {
  // A negative index or one past the end throws std::out_of_range.
  if (index < 0 || index >= CustomFormCount()) {
    throw std::out_of_range("Form index " + std::to_string(index) + " out of bounds");
  }
  return forms_[static_cast<std::size_t>(index)];
}

int TScreen::FormCount() const {
  return static_cast<int>(
      std::count_if(forms_.begin(), forms_.end(), [](TCustomForm* f) { return dynamic_cast<TForm*>(f) != nullptr; }));
}

// Walks the list counting only TForm entries, so index 1 is the second TForm even if other forms
// sit between; a missing index throws.
TForm* TScreen::Forms(int index) const {
  int seen = 0;
  for (TCustomForm* f : forms_) {
    if (auto* form = dynamic_cast<TForm*>(f)) {
      if (seen++ == index) {
        return form;
      }
    }
  }
  throw std::out_of_range("Form index " + std::to_string(index) + " out of bounds");
}

TForm* TScreen::ActiveForm() const { return dynamic_cast<TForm*>(activeForm_); }

void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  // A set cursor is shown at once.
  if (value != crDefault) {
    ::SetCursor(Cursors(value));
    return;
  }
  // Back to each window's own cursor: ask the window under the mouse.
  POINT pt{};
  if (GetCursorPos(&pt)) {
    if (HWND under = WindowFromPoint(pt)) {
      // Screen coordinates packed with x in the low word and y in the high word, the layout
      // WM_NCHITTEST takes.
      const LRESULT hit = SendMessage(under, WM_NCHITTEST, 0,
                                      static_cast<LPARAM>((static_cast<std::uint32_t>(pt.y & 0xFFFF) << 16) |
                                                          static_cast<std::uint32_t>(pt.x & 0xFFFF)));
      SendMessage(under, WM_SETCURSOR, static_cast<WPARAM>(under.Bits()),
                  static_cast<LPARAM>((static_cast<std::uint32_t>(WM_MOUSEMOVE) << 16) | (hit & 0xFFFF)));
      return;
    }
  }
  ::SetCursor(Cursors(crArrow));
}

HCURSOR TScreen::Cursors(TCursor index) const {
  // A cursor the program added overrides the stock one with the same identifier.
  if (const auto it = custom_.find(index); it != custom_.end()) {
    return it->second;
  }
  return StockCursorFor(index);
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

void TScreen::AddForm(TCustomForm* form) {
  // A form already listed is not added twice.
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) {
    forms_.push_back(form);
  }
}

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  // Forgetting the active form also forgets its focused control.
  if (activeForm_ == form) {
    activeForm_ = nullptr;
    activeControl_ = nullptr;
  }
}

void TScreen::SetActiveForm(TCustomForm* form) {
  // The change events fire only when the value really changes.
  if (form == activeForm_) {
    return;
  }
  activeForm_ = form;
  if (OnActiveFormChange) {
    OnActiveFormChange(this);
  }
}

void TScreen::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) {
    return;
  }
  activeControl_ = control;
  if (OnActiveControlChange) {
    OnActiveControlChange(this);
  }
}

void TScreen::ControlDestroyed(TWinControl* control) {
  // Clears the active control without firing OnActiveControlChange.
  if (activeControl_ == control) {
    activeControl_ = nullptr;
  }
}

TScreen& Screen() {
  // Never destroyed: forms that outlive main's scope still unregister here.
  static TScreen* screen = new TScreen(nullptr);
  return *screen;
}
