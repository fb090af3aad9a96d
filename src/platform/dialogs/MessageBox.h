#pragma once

#include "platform/dialogs/MessageBoxModel.h"
#include "platform/window/WindowApi.h"

// Shows a modal "#32770" message box (icon, wrapped text, buttons) centred
// on the work area, with the owner disabled while it runs, and answers the
// button chosen (IDOK...IDNO). 0 on failure: an unknown button set
// (ERROR_INVALID_MSGBOX_STYLE), or no input left to answer it.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
