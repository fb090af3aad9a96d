#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "platform/controls/edit/EditLayout.h"
#include "platform/controls/edit/EditModel.h"

// The behaviour of an edit window without its painting: keys, typed text and
// mouse positions become model operations, and each EM_* message has one
// function here that the window procedure calls with its arguments. The
// notifications a step causes are collected for the window procedure to send
// (TakeNotifications), in the order the platform sends them.
class EditController {
 public:
  // The window procedure's access to the clipboard's text.
  struct Clipboard {
    std::function<std::string()> GetText;
    std::function<void(const std::string&)> SetText;
  };

  // `style` is the window's style: the ES_* bits and WS_HSCROLL.
  EditController(EditModel& model, EditLayout& layout, DWORD style);

  DWORD Style() const { return style_; }
  bool MultiLine() const;
  void SetClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }

  // Input. KeyDown returns whether the key was the edit's.
  bool KeyDown(UINT vk, bool shift, bool ctrl);
  // Typed text (WM_CHAR); control characters other than tab are ignored.
  void Char(std::string_view text);
  void MouseDown(int x, int y, bool shift, bool doubleClick);
  void MouseMove(int x, int y);  // extends the selection while the button is held
  void MouseUp();
  bool Dragging() const { return dragging_; }
  // Wheel or scroll-bar scrolling by lines.
  void ScrollLines(int lines);

  // Clipboard operations as model operations.
  void Copy();
  void Cut();
  void Paste();
  void SelectAll();
  bool Undo();
  bool Redo();
  // Whole-text replacement (WM_SETTEXT).
  void SetText(std::string_view text);
  void TakeText(std::string&& text);

  // EM_* messages, one function each.
  std::pair<int, int> GetSel() const;                    // EM_GETSEL
  void SetSel(int start, int end);                       // EM_SETSEL
  void ReplaceSel(std::string_view text, bool canUndo);  // EM_REPLACESEL
  bool LineScroll(int chars, int lines);                 // EM_LINESCROLL
  int GetFirstVisibleLine() const;                       // EM_GETFIRSTVISIBLELINE
  int LineFromChar(int position);                        // EM_LINEFROMCHAR
  int LineIndex(int line);                               // EM_LINEINDEX
  int LineLength(int position);                          // EM_LINELENGTH
  int GetLineCount();                                    // EM_GETLINECOUNT
  void SetModify(bool modified);                         // EM_SETMODIFY
  bool GetModify() const;                                // EM_GETMODIFY
  void LimitText(int limit);                             // EM_LIMITTEXT
  int GetLimitText() const;                              // EM_GETLIMITTEXT
  void ScrollCaret();                                    // EM_SCROLLCARET
  void SetReadOnly(bool readOnly);                       // EM_SETREADONLY
  bool CanUndo() const;                                  // EM_CANUNDO
  bool EmUndo();                                         // EM_UNDO

  // EN_* codes caused since the last call, oldest first.
  std::vector<UINT> TakeNotifications();

 private:
  void MoveCaret(int caret, bool extend, bool keepX = false);
  void Edit(std::string_view text, EditModel::Change kind);
  void DeleteOrSelection(int from, int to);
  void AfterChange(bool changed, bool truncated);
  void AfterScroll(int firstBefore);
  void Notify(UINT code);

  EditModel& model_;
  EditLayout& layout_;
  DWORD style_;
  Clipboard clipboard_;
  int rememberedX_ = -1;  // the x Up/Down keep, -1 when none
  bool dragging_ = false;
  std::vector<UINT> notifications_;
};
