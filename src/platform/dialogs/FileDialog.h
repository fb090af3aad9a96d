#pragma once

#include "platform/dialogs/OpenFileName.h"

// The open and save dialogs: modal "#32770" windows made of the standard
// controls over FileDialogModel. True when the user chose a file, whose full
// path is then in ofn->lpstrFile; false when cancelled (CommDlgExtendedError
// 0, the record untouched) or on failure (CommDlgExtendedError says which).

bool GetOpenFileName(OPENFILENAME* ofn);
bool GetSaveFileName(OPENFILENAME* ofn);
// The reason the last GetOpenFileName/GetSaveFileName answered false; 0
// after a cancel or a success.
DWORD CommDlgExtendedError();

// The dialogs' control ids, for programs and tests that look inside.
constexpr int IDC_FILEDLG_FOLDERLABEL = 0x0443;
constexpr int IDC_FILEDLG_FOLDER = 0x0444;
constexpr int IDC_FILEDLG_UP = 0x0445;
constexpr int IDC_FILEDLG_LIST = 0x0460;
constexpr int IDC_FILEDLG_NAMELABEL = 0x0442;
constexpr int IDC_FILEDLG_NAME = 0x0480;
constexpr int IDC_FILEDLG_TYPELABEL = 0x0441;
constexpr int IDC_FILEDLG_TYPE = 0x0470;
constexpr int IDC_FILEDLG_GRIP = 0x0446;
