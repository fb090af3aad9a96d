/*
 * Answers the driver's questions about a running framework program by finding components through a
 * dotted path of names. SplitPath breaks the path apart, FindForm matches the first name against
 * the screen's custom forms, and FindComponent looks up each later name on that form, requiring
 * each control to sit inside the control found before it. LocateComponent turns a found control
 * into a screen rectangle, caption and state. ProbeComponent answers named properties as strings,
 * reading a few properties of the path "Application" straight from the window system and the
 * headless backend. Both return empty when the path or the property does not match.
 */
#include "ComponentTargets.h"

#include <vector>

#include "framework/MenuItem.h"
#include "framework/Timer.h"
#include "framework/controls/WinControl.h"
#include "framework/forms/Application.h"
#include "framework/forms/CustomForm.h"
#include "framework/forms/Screen.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"
#include "skin/controls/TsGauge.h"
#include "skin/data/TsSkinManager.h"

namespace {

// Splits at every dot and keeps empty names, so the result is never empty: "Form1.Panel1" gives
// {"Form1", "Panel1"}, "Form1." gives {"Form1", ""}, and an empty path gives one empty name.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    names.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos)
      return names;
    start = dot + 1;
  }
}

// Returns the first custom form of the screen whose name matches exactly, or null when none does.
TCustomForm* FindForm(const std::string& name) {
  for (int i = 0; i < Screen().CustomFormCount(); ++i) {
    if (Screen().CustomForms(i)->Name() == name)
      return Screen().CustomForms(i);
  }
  return nullptr;
}

// Walks up the parent chain starting at the control itself, so a control counts as inside itself.
bool Inside(const TControl* control, const TComponent* outer) {
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c == outer)
      return true;
  }
  return false;
}

// The component a path names, or null; a path of one name is the form.
TComponent* FindComponent(const std::string& path) {
  const std::vector<std::string> names = SplitPath(path);
  TCustomForm* form = FindForm(names.front());
  if (!form)
    return nullptr;
  // Starting from the form means a one-name path returns the form, and the second name is checked
  // against the form.
  TComponent* found = form;
  for (std::size_t i = 1; i < names.size(); ++i) {
    // Each later name is looked up on the form, not on the previous component; the path only
    // constrains nesting, it does not scope the lookup.
    TComponent* next = form->FindComponent(names[i]);
    const auto* control = dynamic_cast<const TControl*>(next);
    // Nesting is checked only when both the new component and the previous one are controls; a
    // non-control on either side passes, and an unknown name passes here only to be rejected just
    // below.
    const bool nested = !control || !dynamic_cast<const TControl*>(found) || Inside(control, found);
    if (!next || !nested)
      return nullptr;
    found = next;
  }
  return found;
}

std::string YesNo(bool value) { return value ? "true" : "false"; }

// Where the last flash went, as a user would have seen it: the name of the
// form whose window flashed and whether it was shown then.
std::string LastFlash() {
  // Only the headless backend records flashes, so any other backend, or a run with no flash yet,
  // answers "none".
  auto* screen = dynamic_cast<HeadlessBackend*>(&WindowSystem::Current()->Backend());
  if (!screen || screen->Input().Flashes.empty())
    return "none";
  const MemoryBackend::Flash& flash = screen->Input().Flashes.back();
  // The name starts from the application handle, then any form whose allocated window matches
  // overrides it, with the last matching form in screen order winning.
  std::string name = flash.Window == Application().Handle() ? "Application" : "another window";
  for (int i = 0; i < Screen().CustomFormCount(); ++i) {
    TCustomForm* form = Screen().CustomForms(i);
    if (form->HandleAllocated() && form->Handle() == flash.Window)
      name = form->Name();
  }
  return name + (flash.Shown ? " shown" : " hidden");
}

// Which icon a form's window carries: the form's own, the application's, or none.
std::string WindowIcon(TCustomForm& form) {
  if (!form.HandleAllocated())
    return "no window";
  // Asks the window itself with WM_GETICON for the big icon, then compares the handle with the
  // form's icon first and the application's second; a form without an allocated window gets "no
  // window" and no message is sent.
  const HICON shown = HICON::FromBits(static_cast<std::uintptr_t>(SendMessage(form.Handle(), WM_GETICON, ICON_BIG, 0)));
  if (!shown)
    return "none";
  if (shown == form.Icon().Handle())
    return "own";
  return shown == Application().Icon().Handle() ? "Application" : "another";
}

}  // namespace

// Unknown paths and components that are not controls give empty. A windowed control with an
// allocated handle reports that window and its window rectangle; any other control gets a
// rectangle built from its client origin on screen and its size, with no window; e.g. origin
// (100,50) with width 80 and height 20 gives {100,50,180,70}.
std::optional<Located> LocateComponent(const std::string& path) {
  auto* control = dynamic_cast<TControl*>(FindComponent(path));
  if (!control)
    return std::nullopt;
  Located found;
  const POINT origin = control->ClientToScreen({0, 0});
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed && windowed->HandleAllocated()) {
    found.Window = windowed->Handle();
    GetWindowRect(found.Window, &found.Rect);
  } else {
    found.Rect = {origin.x, origin.y, origin.x + control->Width(), origin.y + control->Height()};
  }
  found.Text = control->Caption();
  // Visible comes from Showing(), the same source ProbeComponent uses for a control's Visible.
  found.Visible = control->Showing();
  found.Enabled = control->Enabled();
  return found;
}

// The "Application" properties are answered first and need no component. Otherwise the component
// found by path is tried against each kind in turn, and a property its kind does not know falls
// through to the later kinds and finally gives empty; an unknown path gives a null component,
// which fails every cast and also gives empty.
std::optional<std::string> ProbeComponent(const std::string& path, const std::string& property) {
  if (path == "Application" && property == "FlashCount") {
    return std::to_string(WindowSystem::Current()->FlashCount(Application().Handle()));
  }
  if (path == "Application" && property == "LastFlash")
    return LastFlash();
  if (path == "Application" && property == "IconImages")
    return std::to_string(Application().Icon().ImageCount());
  TComponent* component = FindComponent(path);
  if (auto* form = dynamic_cast<TCustomForm*>(component); form && property == "WindowIcon")
    return WindowIcon(*form);
  if (auto* gauge = dynamic_cast<TsGauge*>(component); gauge && property == "Progress")
    return std::to_string(gauge->Progress());
  if (auto* control = dynamic_cast<TControl*>(component)) {
    if (property == "Enabled")
      return YesNo(control->Enabled());
    if (property == "Visible")
      return YesNo(control->Showing());
    if (property == "Caption")
      return control->Caption();
  }
  if (auto* item = dynamic_cast<TMenuItem*>(component)) {
    if (property == "Enabled")
      return YesNo(item->Enabled());
    if (property == "Visible")
      return YesNo(item->Visible());
    if (property == "Checked")
      return YesNo(item->Checked());
    if (property == "Caption")
      return item->Caption();
  }
  if (auto* manager = dynamic_cast<TsSkinManager*>(component)) {
    if (property == "Active")
      return YesNo(manager->Active());
    if (property == "SkinName")
      return manager->SkinName();
    if (property == "SkinInfo")
      return manager->SkinInfo();
    if (property == "SkinDirectory")
      return manager->SkinDirectory();
    if (property == "FromPackage")
      return YesNo(manager->FromPackage());
    if (property == "IsDefault")
      return YesNo(manager->IsDefault());
  }
  if (auto* timer = dynamic_cast<TTimer*>(component)) {
    if (property == "Enabled")
      return YesNo(timer->Enabled());
    if (property == "Interval")
      return std::to_string(timer->Interval());
  }
  return std::nullopt;
}
