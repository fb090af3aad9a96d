/*
 * Runs the open and save dialogs as a modal dialog over FileDialogModel. RunFileDialog checks the
 * caller's OPENFILENAME, builds a template with MakeTemplate and runs DialogBoxIndirectParam,
 * passing a FileDialogState that lives on its own stack as the init parameter. FileDialogProc
 * stores that pointer in DWLP_USER on WM_INITDIALOG and reads it back through StateOf on each
 * later message. Enter, double clicks, the up button and the type combo call into the model, and
 * Apply turns the model's Outcome into ending the dialog, a message box or a redrawn listing.
 * Finish writes the answer into the record through the model's Store; a failed store ends the
 * dialog as a cancel and keeps the error for CommDlgExtendedError.
 */
#include "platform/dialogs/FileDialog.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/StaticMessages.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogModel.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Paint.h"

namespace fs = std::filesystem;

namespace {

// The client size the dialogs open with; sizable ones may grow or shrink to
// FileDialogLayout::MinimumClient.
constexpr SIZE OpeningClient{480, 320};

// A function-local static shared by every call: RunFileDialog resets it to 0 on entry and sets it
// before each return, and CommDlgExtendedError only reads it.
DWORD& LastError() {
  static DWORD error = 0;
  return error;
}

// Lives on RunFileDialog's stack for the whole modal run. Record points at the caller's structure,
// which Finish fills. Error exists because EndDialog only carries IDOK or IDCANCEL, so a failed
// Store needs another way out of the dialog.
struct FileDialogState {
  FileDialogModel Model;
  OPENFILENAME* Record = nullptr;
  bool Sizable = false;
  DWORD Error = 0;
};

// Null until WM_INITDIALOG stores the pointer, which is why the WM_SIZE, WM_GETMINMAXINFO and
// WM_COMMAND handlers check it before use.
FileDialogState* StateOf(HWND dialog) {
  return reinterpret_cast<FileDialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
}

// Ids with no control are skipped, so the size grip rectangle is harmless when the dialog is not
// sizable.
void Place(HWND dialog, int id, const RECT& r) {
  if (HWND h = GetDlgItem(dialog, id))
    MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
}

// Compute clamps the size to MinimumClient, so a client smaller than that keeps the minimum layout
// and its controls run past the edge instead of shrinking.
void LayOut(HWND dialog, const FileDialogState& state) {
  RECT client;
  GetClientRect(dialog, &client);
  const FileDialogLayout l = FileDialogLayout::Compute({client.right, client.bottom}, state.Sizable);
  Place(dialog, IDC_FILEDLG_FOLDERLABEL, l.FolderLabel);
  Place(dialog, IDC_FILEDLG_FOLDER, l.FolderLine);
  Place(dialog, IDC_FILEDLG_UP, l.UpButton);
  Place(dialog, IDC_FILEDLG_LIST, l.FileList);
  Place(dialog, IDC_FILEDLG_NAMELABEL, l.NameLabel);
  Place(dialog, IDC_FILEDLG_NAME, l.NameEdit);
  Place(dialog, IDC_FILEDLG_TYPELABEL, l.TypeLabel);
  Place(dialog, IDC_FILEDLG_TYPE, l.TypeCombo);
  Place(dialog, IDOK, l.OkButton);
  Place(dialog, IDCANCEL, l.CancelButton);
  Place(dialog, IDC_FILEDLG_GRIP, l.SizeGrip);
}

// Folders carry a trailing "/" so they stand apart from files in a plain list.
std::string ListText(const FileDialogModel::Entry& e) {
  // The ".." entry is a folder too but gets no slash, since IsParent excludes it.
  return e.IsFolder && !e.IsParent ? e.Display + "/" : e.Display;
}

// Shows the model's folder and listing; `select` is an entry to highlight
// (the folder just left when going up), else the first entry.
void ShowListing(HWND dialog, const FileDialogModel& model, const fs::path* select = nullptr) {
  SetDlgItemText(dialog, IDC_FILEDLG_FOLDER, model.FolderText().c_str());
  HWND list = GetDlgItem(dialog, IDC_FILEDLG_LIST);
  // Redraw is off while the list is refilled so it does not repaint once per added row; it is
  // turned back on and the whole list is invalidated once at the end.
  SendMessage(list, WM_SETREDRAW, 0, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  int chosen = -1;
  const auto& entries = model.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string text = ListText(entries[i]);
    const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The model's index rides along as item data, and SelectedEntry reads it back, so a list row
    // maps to the model's entry without relying on the row's position.
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    // The parent entry is excluded because, after entering a subfolder, `before` is the old
    // folder, which equals the path of the new ".." entry; without the check ".." would be
    // highlighted instead of nothing.
    if (select && chosen < 0 && !entries[i].IsParent && entries[i].Path == *select)
      chosen = static_cast<int>(i);
  }
  SendMessage(list, WM_SETREDRAW, 1, 0);
  // Keyboard users land on an entry, so the arrows and Enter go on from there.
  if (!entries.empty() && (chosen >= 0 || GetFocus() == list))
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(chosen >= 0 ? chosen : 0), 0);
  // With no entry highlighted, Confirm falls back to the name field's text.
  InvalidateRect(list, nullptr, true);
}

const char* CaptionOf(const FileDialogModel& model) {
  return model.GetKind() == FileDialogModel::Kind::Open ? "Open" : "Save As";
}

// Store can fail, for example when lpstrFile is too small; the dialog then ends as IDCANCEL with
// state.Error set, and RunFileDialog reports that error.
void Finish(HWND dialog, FileDialogState& state, const fs::path& answer) {
  DWORD error = 0;
  if (state.Model.Store(answer, *state.Record, &error)) {
    EndDialog(dialog, IDOK);
    return;
  }
  state.Error = error;
  EndDialog(dialog, IDCANCEL);
}

// `before` is the folder as it was before the action, so the Stay case can highlight the folder
// that was just left.
void Apply(HWND dialog, FileDialogState& state, const FileDialogModel::Outcome& outcome, const fs::path& before) {
  HWND name = GetDlgItem(dialog, IDC_FILEDLG_NAME);
  switch (outcome.Result) {
    case FileDialogModel::Outcome::Done:
      Finish(dialog, state, outcome.Path);
      return;
    case FileDialogModel::Outcome::ConfirmOverwrite: {
      const std::string caption = GetWindowTextString(dialog);
      // The message box takes the dialog's own caption as its title; only Yes finishes, and any
      // other answer returns focus to the name field.
      if (MessageBox(dialog, outcome.Message.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        Finish(dialog, state, outcome.Path);
        return;
      }
      SendMessage(dialog, WM_NEXTDLGCTL, name.Bits(), 1);
      return;
    }
    case FileDialogModel::Outcome::Refused: {
      const std::string caption = GetWindowTextString(dialog);
      MessageBox(dialog, outcome.Message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
      // Focus goes back to the name field so the user can correct the name after the message.
      SendMessage(dialog, WM_NEXTDLGCTL, name.Bits(), 1);
      return;
    }
    case FileDialogModel::Outcome::Stay:
      // The folder or the filter changed: show it; the name field shows what
      // the model kept of the typed text (nothing after entering a folder).
      ShowListing(dialog, state.Model, &before);
      SetWindowText(name, state.Model.FileName().c_str());
      SendMessage(name, EM_SETSEL, 0, -1);  // typing replaces a pattern that was kept
      return;
  }
}

// Empty when the list has no highlighted row. Callers still check the index against
// Entries().size() before indexing the model.
std::optional<std::size_t> SelectedEntry(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_FILEDLG_LIST);
  const LRESULT sel = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (sel < 0)
    return std::nullopt;
  return static_cast<std::size_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
}

void ChooseEntry(HWND dialog, FileDialogState& state, std::size_t index) {
  // Captured before Choose, because Choose may navigate and change Folder().
  const fs::path before = state.Model.Folder();
  Apply(dialog, state, state.Model.Choose(index), before);
}

// Enter, the Open/Save button or a double click: the highlighted entry when
// the list has the focus, else the name field's text.
void Confirm(HWND dialog, FileDialogState& state) {
  HWND list = GetDlgItem(dialog, IDC_FILEDLG_LIST);
  const std::optional<std::size_t> selected = SelectedEntry(dialog);
  const std::string typed = GetDlgItemTextString(dialog, IDC_FILEDLG_NAME);
  // With the list focused, the highlighted row wins over whatever the name field holds.
  if (selected && GetFocus() == list) {
    ChooseEntry(dialog, state, *selected);
    return;
  }
  // The highlighted file's name in the field: choose the entry itself, which
  // keeps the real bytes of a name that does not display as it is stored.
  if (selected && *selected < state.Model.Entries().size()) {
    const FileDialogModel::Entry& e = state.Model.Entries()[*selected];
    // Only when the displayed name differs from the stored bytes; otherwise Accept on the typed
    // text resolves to the same file, so the general path handles it.
    if (!e.IsFolder && e.Display == typed && e.Display != e.Path.filename().native()) {
      ChooseEntry(dialog, state, *selected);
      return;
    }
  }
  // Accept handles everything else: paths, folders, "~" and wildcard patterns.
  const fs::path before = state.Model.Folder();
  Apply(dialog, state, state.Model.Accept(typed), before);
}

// Combo rows are added in filter order, so row k is filter k + 1, since the model's filter indices
// start at 1. With no filters FilterIndex is 0 and the combo is disabled.
void FillTypes(HWND dialog, const FileDialogModel& model) {
  HWND combo = GetDlgItem(dialog, IDC_FILEDLG_TYPE);
  for (const FileFilter& f : model.Filters())
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.Description.c_str()));
  if (model.FilterIndex() > 0)
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(model.FilterIndex() - 1), 0);
  else
    EnableWindow(combo, false);
}

// Returns 1 for handled messages and 0 to leave them to the dialog manager's default handling.
INT_PTR FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  FileDialogState* state = StateOf(dialog);
  switch (msg) {
    case WM_INITDIALOG: {
      // The state pointer is stored first, so every later message reaches it through StateOf.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<FileDialogState*>(lParam);
      FillTypes(dialog, state->Model);
      ShowListing(dialog, state->Model);
      SetDlgItemText(dialog, IDC_FILEDLG_NAME, state->Model.FileName().c_str());
      LayOut(dialog, *state);
      SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDC_FILEDLG_NAME).Bits(), 1);
      // Returning false keeps the manager from moving focus to the first tab stop, which would
      // undo the focus just given to the name field.
      return 0;
    }
    case WM_SIZE:
      if (state)
        LayOut(dialog, *state);
      // Reported as handled even before the state exists; the layout then comes from
      // WM_INITDIALOG.
      return 1;
    case WM_GETMINMAXINFO:
      // The minimum track size is MinimumClient turned into a window size with the dialog's own
      // styles, so the user cannot drag the client below the size Compute lays out. Dialogs that
      // are not sizable leave it to the default.
      if (state && state->Sizable) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        RECT r{0, 0, FileDialogLayout::MinimumClient.cx, FileDialogLayout::MinimumClient.cy};
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_STYLE)), false,
                           static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_EXSTYLE)));
        mmi->ptMinTrackSize = POINT{r.right - r.left, r.bottom - r.top};
        return 1;
      }
      return 0;
    case WM_COMMAND: {
      if (!state)
        return 0;
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(wParam);
      switch (id) {
        case IDOK:
          Confirm(dialog, *state);
          return 1;
        case IDCANCEL:
          // Esc and the close box come here too; state.Error stays 0, so a cancel reports no
          // error.
          EndDialog(dialog, IDCANCEL);
          return 1;
        case IDC_FILEDLG_UP: {
          const fs::path before = state->Model.Folder();
          // GoUp answers false at the root or when the parent cannot be listed; the listing is
          // then left as it was, with no message.
          if (state->Model.GoUp())
            ShowListing(dialog, state->Model, &before);
          return 1;
        }
        case IDC_FILEDLG_LIST:
          if (code == LBN_DBLCLK) {
            if (const std::optional<std::size_t> e = SelectedEntry(dialog))
              ChooseEntry(dialog, *state, *e);
          } else if (code == LBN_SELCHANGE) {
            // A highlighted file offers its name; folders leave the field alone.
            const std::optional<std::size_t> e = SelectedEntry(dialog);
            // Bounds check against the model, since the item data comes from the list.
            if (e && *e < state->Model.Entries().size() && !state->Model.Entries()[*e].IsFolder)
              SetDlgItemText(dialog, IDC_FILEDLG_NAME, state->Model.Entries()[*e].Display.c_str());
          }
          return 1;
        case IDC_FILEDLG_TYPE:
          if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, IDC_FILEDLG_TYPE, CB_GETCURSEL, 0, 0);
            if (sel >= 0) {
              // The combo row becomes the 1-based filter index; SelectFilter drops any typed
              // patterns, and the name field is left as it is.
              state->Model.SelectFilter(static_cast<int>(sel) + 1);
              ShowListing(dialog, state->Model);
            }
          }
          return 1;
        default:
          return 0;
      }
    }
    default:
      return 0;
  }
}

// The title comes from lpstrTitle when it is set and not empty, else "Open" or "Save As". The OK
// button is the default push button, so Enter in a field confirms through IDOK.
DialogTemplate MakeTemplate(const FileDialogModel& model, const OPENFILENAME& ofn, bool sizable) {
  const bool open = model.GetKind() == FileDialogModel::Kind::Open;
  DialogTemplate t;
  t.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | (sizable ? WS_THICKFRAME : 0);
  t.Title = ofn.lpstrTitle && *ofn.lpstrTitle ? ofn.lpstrTitle : CaptionOf(model);
  t.Size = OpeningClient;
  // Rectangles are set again by the first layout; these are the same.
  const FileDialogLayout l = FileDialogLayout::Compute(OpeningClient, sizable);
  // Shared by the list and the name field: both are bordered tab stops.
  const DWORD field = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  t.Items = {
      {StaticClassName, open ? "Look &in:" : "Save &in:", WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, IDC_FILEDLG_FOLDERLABEL,
       l.FolderLabel},
      {EditClassName, "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 0, IDC_FILEDLG_FOLDER, l.FolderLine},
      {ButtonClassName, "\xE2\x86\x91", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDC_FILEDLG_UP, l.UpButton},
      {ListBoxClassName, "", field | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, IDC_FILEDLG_LIST, l.FileList},
      {StaticClassName, "File &name:", WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, IDC_FILEDLG_NAMELABEL, l.NameLabel},
      {EditClassName, "", field | ES_AUTOHSCROLL, 0, IDC_FILEDLG_NAME, l.NameEdit},
      {StaticClassName, open ? "Files of &type:" : "Save as &type:", WS_VISIBLE | SS_LEFTNOWORDWRAP, 0,
       IDC_FILEDLG_TYPELABEL, l.TypeLabel},
      {ComboBoxClassName, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, IDC_FILEDLG_TYPE, l.TypeCombo},
      {ButtonClassName, open ? "&Open" : "&Save", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, IDOK,
       l.OkButton},
      {ButtonClassName, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, l.CancelButton},
  };
  // The grip exists only for sizable dialogs, matching the layout, whose SizeGrip is set only
  // then.
  if (sizable)
    t.Items.push_back({ScrollBarClassName, "", WS_VISIBLE | SBS_SIZEGRIP, 0, IDC_FILEDLG_GRIP, l.SizeGrip});
  return t;
}

// A size mismatch or failed class registration fails before any window exists. A negative answer
// means the dialog could not run. Otherwise the error is whatever Finish left, 0 after a cancel or
// a success, and only IDOK counts as a chosen file.
bool RunFileDialog(OPENFILENAME* ofn, FileDialogModel::Kind kind) {
  LastError() = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    LastError() = CDERR_STRUCTSIZE;
    return false;
  }
  if (!RegisterControlClasses() || !EnsureDialogClass()) {
    LastError() = CDERR_DIALOGFAILURE;
    return false;
  }
  // OFN_ENABLESIZING alone decides whether the frame is thick, the grip exists and a minimum track
  // size applies.
  FileDialogState state{FileDialogModel(kind, *ofn), ofn, (ofn->Flags & OFN_ENABLESIZING) != 0, 0};
  const DialogTemplate t = MakeTemplate(state.Model, *ofn, state.Sizable);
  const INT_PTR answer =
      DialogBoxIndirectParam(ofn->hInstance, t, ofn->hwndOwner, &FileDialogProc, reinterpret_cast<LPARAM>(&state));
  if (answer < 0) {
    LastError() = CDERR_DIALOGFAILURE;
    return false;
  }
  LastError() = state.Error;
  return answer == IDOK;
}

}  // namespace

bool GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, FileDialogModel::Kind::Open); }

bool GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, FileDialogModel::Kind::Save); }

// Reads the value RunFileDialog set during the last GetOpenFileName or GetSaveFileName call.
DWORD CommDlgExtendedError() { return LastError(); }
