#include "platform/controls/Controls.h"

#include "platform/window/WindowApi.h"

bool RegisterControlClasses() {
  WNDCLASS probe;
  if (GetClassInfo(nullptr, EditClassName, &probe))
    return true;
  WNDCLASS edit;
  edit.style = CS_DBLCLKS;
  edit.lpfnWndProc = EditWindowProc;
  edit.cbWndExtra = sizeof(void*);
  edit.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  edit.lpszClassName = EditClassName;
  WNDCLASS bar;
  bar.style = CS_DBLCLKS;
  bar.lpfnWndProc = ScrollBarWindowProc;
  bar.cbWndExtra = 0;
  bar.hCursor = LoadCursor(nullptr, IDC_ARROW);
  bar.lpszClassName = ScrollBarClassName;
  WNDCLASS button;
  button.style = CS_DBLCLKS;
  button.lpfnWndProc = ButtonWindowProc;
  button.cbWndExtra = 2 * sizeof(LONG_PTR);  // state, font
  button.hCursor = LoadCursor(nullptr, IDC_ARROW);
  button.lpszClassName = ButtonClassName;
  WNDCLASS stat;
  stat.style = CS_DBLCLKS;
  stat.lpfnWndProc = StaticWindowProc;
  stat.cbWndExtra = 2 * sizeof(LONG_PTR);  // icon, font
  stat.hCursor = LoadCursor(nullptr, IDC_ARROW);
  stat.lpszClassName = StaticClassName;
  WNDCLASS list;
  list.style = CS_DBLCLKS;
  list.lpfnWndProc = ListBoxWindowProc;
  list.cbWndExtra = sizeof(void*);
  list.hCursor = LoadCursor(nullptr, IDC_ARROW);
  list.lpszClassName = ListBoxClassName;
  WNDCLASS dropList = list;
  dropList.style = CS_DBLCLKS | CS_SAVEBITS;
  dropList.lpszClassName = ComboListClassName;
  WNDCLASS combo;
  combo.style = CS_DBLCLKS;
  combo.lpfnWndProc = ComboBoxWindowProc;
  combo.cbWndExtra = sizeof(void*);
  combo.hCursor = LoadCursor(nullptr, IDC_ARROW);
  combo.lpszClassName = ComboBoxClassName;
  return RegisterClass(&edit) != 0 && RegisterClass(&bar) != 0 && RegisterClass(&button) != 0 &&
         RegisterClass(&stat) != 0 && RegisterClass(&list) != 0 && RegisterClass(&dropList) != 0 &&
         RegisterClass(&combo) != 0;
}
