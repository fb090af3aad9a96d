/*
 * Registers the window classes of the standard controls on the first call, each with its
 * procedure, extra window bytes and cursor; the combo box's drop-down list reuses the list box
 * class with CS_SAVEBITS and its own name.
 */
#include "platform/controls/Controls.h"

#include "platform/window/WindowApi.h"

namespace {

// Every standard control takes double clicks and keeps `extraBytes` of window data.
WNDCLASS ControlClass(LPCSTR name, WNDPROC proc, int extraBytes, LPCSTR cursor = IDC_ARROW) {
  WNDCLASS c;
  c.style = CS_DBLCLKS;
  c.lpfnWndProc = proc;
  c.cbWndExtra = extraBytes;
  c.hCursor = LoadCursor(nullptr, cursor);
  c.lpszClassName = name;
  return c;
}

}  // namespace

bool RegisterControlClasses() {
  WNDCLASS probe;
  // The edit class stands for the whole set: if it exists, registration has already run and
  // nothing is redone.
  if (GetClassInfo(nullptr, EditClassName, &probe))
    return true;
  const WNDCLASS list = ControlClass(ListBoxClassName, ListBoxWindowProc, sizeof(void*));
  WNDCLASS dropList = list;
  dropList.style = CS_DBLCLKS | CS_SAVEBITS;
  dropList.lpszClassName = ComboListClassName;
  const WNDCLASS classes[] = {
      ControlClass(EditClassName, EditWindowProc, sizeof(void*), IDC_IBEAM),
      ControlClass(ScrollBarClassName, ScrollBarWindowProc, 0),
      ControlClass(ButtonClassName, ButtonWindowProc, 2 * sizeof(LONG_PTR)),  // state, font
      ControlClass(StaticClassName, StaticWindowProc, 2 * sizeof(LONG_PTR)),  // icon, font
      list,
      dropList,
      ControlClass(ComboBoxClassName, ComboBoxWindowProc, sizeof(void*)),
  };
  for (const WNDCLASS& c : classes) {
    // Stops at the first failure and answers false; classes registered before it stay registered.
    if (RegisterClass(&c) == 0)
      return false;
  }
  return true;
}
