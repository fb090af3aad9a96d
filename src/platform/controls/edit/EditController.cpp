/*
 * Turns keys, typed characters and mouse positions into selection and edit calls on EditModel, and
 * into scrolling and line lookups on EditLayout; the controller holds both by reference. Every
 * edit except whole-text replacement ends in AfterChange, which scrolls the caret into view and
 * queues EN_UPDATE then EN_CHANGE, with EN_MAXTEXT queued first when text was cut short.
 * TakeNotifications drains that queue. rememberedX_ holds the caret's x across runs of vertical
 * moves and is reset by anything that moves the caret sideways or changes the text. Read-only
 * state lives both in the model and in the ES_READONLY bit of style_, and SetReadOnly keeps the
 * two in step.
 */
#include "platform/controls/edit/EditController.h"

#include <algorithm>

#include "platform/controls/EditMessages.h"
#include "platform/text/RawBytes.h"
#include "platform/window/Styles.h"
#include "platform/window/VirtualKeys.h"

EditController::EditController(EditModel& model, EditLayout& layout, DWORD style)
    : model_(model), layout_(layout), style_(style) {
  model_.SetReadOnly((style_ & ES_READONLY) != 0);
  // A multi-line edit wraps unless it scrolls sideways (ES_AUTOHSCROLL or a
  // horizontal scroll bar); a single-line edit never wraps.
  layout_.SetWrap(MultiLine() && (style_ & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0);
}

bool EditController::MultiLine() const { return (style_ & ES_MULTILINE) != 0; }

// Codes are only queued here; the window procedure sends them once the step is over.
void EditController::Notify(UINT code) { notifications_.push_back(code); }

std::vector<UINT> EditController::TakeNotifications() {
  std::vector<UINT> taken;
  // The swap hands over the queue and leaves it empty, so each code is taken exactly once.
  taken.swap(notifications_);
  return taken;
}

void EditController::MoveCaret(int caret, bool extend, bool keepX) {
  // Extending keeps the old anchor and moves only the caret; otherwise both ends collapse onto
  // caret.
  model_.SetSelection(extend ? model_.Anchor() : caret, caret);
  // Vertical moves pass keepX, so a run of Up/Down keys aims at the same x even across shorter
  // lines.
  if (!keepX) {
    rememberedX_ = -1;
  }
  layout_.ScrollIntoView(model_.Caret());
}

void EditController::AfterChange(bool changed, bool truncated) {
  // EN_MAXTEXT is queued ahead of the change codes, and is queued even when the edit changed
  // nothing.
  if (truncated) {
    Notify(EN_MAXTEXT);
  }
  if (!changed) {
    return;
  }
  rememberedX_ = -1;
  layout_.ScrollIntoView(model_.Caret());
  Notify(EN_UPDATE);
  Notify(EN_CHANGE);
}

void EditController::Edit(std::string_view text, EditModel::Change kind) {
  if (model_.ReadOnly()) {
    return;
  }
  if (!MultiLine()) {
    // A single line keeps what comes before the first break.
    text = text.substr(0, std::min(text.find('\r'), text.find('\n')));
  }
  const EditModel::EditResult result = model_.ReplaceSelection(text, kind, true);
  AfterChange(result.Changed, result.Truncated);
}

void EditController::DeleteOrSelection(int from, int to) {
  if (model_.ReadOnly()) {
    return;
  }
  // With a selection, Backspace or Delete removes it and the given range is ignored. Without one,
  // an empty range (caret at an end of the text) does nothing.
  if (!model_.HasSelection()) {
    if (from == to) {
      return;
    }
    model_.SetSelection(from, to);
  }
  const EditModel::EditResult result = model_.ReplaceSelection({}, EditModel::Change::Other, false);
  AfterChange(result.Changed, false);
}

bool EditController::KeyDown(UINT vk, bool shift, bool ctrl) {
  const int caret = model_.Caret();
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
      const int direction = vk == VK_LEFT ? -1 : 1;
      if (ctrl) {
        MoveCaret(direction < 0 ? model_.PreviousWordStart(caret) : model_.NextWordStart(caret), shift);
      } else if (model_.HasSelection() && !shift) {
        MoveCaret(direction < 0 ? model_.SelStart() : model_.SelEnd(), false);
      } else {
        // MoveVisually steps in display order and crosses paragraph ends when it runs off one.
        MoveCaret(layout_.MoveVisually(caret, direction), shift);
      }
      return true;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      // The x is taken once per run of vertical moves, from where the caret stands when the run
      // starts.
      if (rememberedX_ < 0) {
        rememberedX_ = layout_.CaretX(caret);
      }
      const bool page = vk == VK_PRIOR || vk == VK_NEXT;
      const bool down = vk == VK_DOWN || vk == VK_NEXT;
      // A page is as many lines as fit the view; near either end fewer lines may exist, so moved
      // counts the lines actually walked.
      const int steps = page ? layout_.VisibleLineCount() : 1;
      EditLayout::LineRef ref = layout_.LineOf(caret);
      int moved = 0;
      while (moved < steps && (down ? layout_.NextLine(ref) : layout_.PreviousLine(ref))) {
        ++moved;
      }
      if (page) {
        // Page keys also scroll the view by the number of lines walked, so the view moves together
        // with the caret.
        layout_.ScrollBy(down ? moved : -moved);
      }
      // When no line was available, as with Up on the first line, the caret stays put; with Shift
      // it still extends.
      MoveCaret(moved > 0 ? layout_.PositionAt(ref, rememberedX_) : caret, shift, true);
      return true;
    }
    case VK_HOME:
      // Home goes to the start of the displayed line, which may be a wrapped line; Ctrl+Home goes
      // to position 0.
      MoveCaret(ctrl ? 0 : layout_.LineStart(layout_.LineOf(caret)), shift);
      return true;
    case VK_END:
      MoveCaret(ctrl ? model_.Length() : layout_.LineEnd(layout_.LineOf(caret)), shift);
      return true;
    case VK_BACK:
      // Backspace deletes back to the previous position or, with Ctrl, to the previous word start.
      DeleteOrSelection(ctrl ? model_.PreviousWordStart(caret) : model_.PreviousPosition(caret), caret);
      return true;
    case VK_DELETE:
      // Shift+Delete cuts; below, Ctrl+Insert copies and Shift+Insert pastes.
      if (shift) {
        Cut();
      } else {
        DeleteOrSelection(caret, ctrl ? model_.NextWordStart(caret) : model_.NextPosition(caret));
      }
      return true;
    case VK_RETURN:
      // A single-line edit returns false, so Return is not counted as the edit's key.
      if (!MultiLine()) {
        return false;
      }
      Edit("\n", EditModel::Change::Typing);
      return true;
    case VK_INSERT:
      if (ctrl) {
        Copy();
      } else if (shift) {
        Paste();
      }
      return ctrl || shift;
    default:
      break;
  }
  // Letter shortcuts count only with Ctrl; plain letters arrive through Char instead.
  if (!ctrl) {
    return false;
  }
  switch (vk) {
    case 'A':
      SelectAll();
      return true;
    case 'C':
      Copy();
      return true;
    case 'X':
      Cut();
      return true;
    case 'V':
      Paste();
      return true;
    case 'Z':
      if (shift) {
        Redo();
      } else {
        Undo();
      }
      return true;
    case 'Y':
      Redo();
      return true;
    default:
      return false;
  }
}

void EditController::Char(std::string_view text) {
  std::string typed;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Keeps bytes from space upward except DEL; UTF-8 lead and continuation bytes are all 0x80 or
    // higher, so multi-byte characters pass whole. Tab is kept only in a multi-line edit, and
    // Return arrives through KeyDown.
    if (byte >= 0x20 && byte != 0x7F) {
      typed.push_back(c);
    } else if (c == '\t' && MultiLine()) {
      typed.push_back(c);
    }
  }
  if (!typed.empty()) {
    Edit(typed, EditModel::Change::Typing);
  }
}

void EditController::MouseDown(int x, int y, bool shift, bool doubleClick) {
  const int position = layout_.PositionFromPoint(x, y);
  rememberedX_ = -1;
  if (doubleClick) {
    int start = 0;
    int end = 0;
    // A double-click selects the word under the mouse and starts no drag.
    model_.WordAt(position, start, end);
    model_.SetSelection(start, end);
    dragging_ = false;
  } else {
    // A plain press collapses the selection at the hit point and starts a drag; with Shift it
    // extends from the existing anchor.
    model_.SetSelection(shift ? model_.Anchor() : position, position);
    dragging_ = true;
  }
  layout_.ScrollIntoView(model_.Caret());
}

void EditController::MouseMove(int x, int y) {
  if (!dragging_) {
    return;
  }
  // Above or below the view the hit line is the one past the edge, so
  // holding the button there scrolls a line per move.
  model_.SetSelection(model_.Anchor(), layout_.PositionFromPoint(x, y));
  layout_.ScrollIntoView(model_.Caret());
}

void EditController::MouseUp() { dragging_ = false; }

void EditController::ScrollLines(int lines) {
  // EN_VSCROLL is queued only when the top line actually moved, so scrolling against either end of
  // the text sends nothing.
  if (layout_.ScrollBy(lines)) {
    Notify(EN_VSCROLL);
  }
}

void EditController::Copy() {
  // Without a SetText callback Copy does nothing.
  if (model_.HasSelection() && clipboard_.SetText) {
    // The clipboard takes characters: kept raw bytes go as their placeholders.
    clipboard_.SetText(ShownText(model_.SelectedText()));
  }
}

void EditController::Cut() {
  if (model_.ReadOnly() || !model_.HasSelection()) {
    return;
  }
  // The selection is copied before it is removed; in a read-only edit Cut neither copies nor
  // deletes.
  Copy();
  const EditModel::EditResult result = model_.ReplaceSelection({}, EditModel::Change::Other, false);
  AfterChange(result.Changed, false);
}

void EditController::Paste() {
  if (model_.ReadOnly() || !clipboard_.GetText) {
    return;
  }
  // Paste goes through Edit, so a single-line edit keeps only the first line of the pasted text.
  Edit(clipboard_.GetText(), EditModel::Change::Other);
}

void EditController::SelectAll() {
  model_.SetSelection(0, model_.Length());
  rememberedX_ = -1;
}

bool EditController::Undo() {
  if (model_.ReadOnly() || !model_.Undo()) {
    return false;
  }
  // Undo and Redo count as changes for notifications and caret scrolling, like any other edit.
  AfterChange(true, false);
  return true;
}

bool EditController::Redo() {
  if (model_.ReadOnly() || !model_.Redo()) {
    return false;
  }
  AfterChange(true, false);
  return true;
}

void EditController::SetText(std::string_view text) { TakeText(std::string(text)); }

// Whole-text replacement resets the horizontal scroll and always queues both change codes, without
// AfterChange's EN_MAXTEXT check or caret scrolling.
void EditController::TakeText(std::string&& text) {
  model_.TakeText(std::move(text));
  layout_.SetXOffset(0);
  rememberedX_ = -1;
  Notify(EN_UPDATE);
  Notify(EN_CHANGE);
}

std::pair<int, int> EditController::GetSel() const { return {model_.SelStart(), model_.SelEnd()}; }

void EditController::SetSel(int start, int end) {
  // A start of -1 removes the selection and leaves the caret where it is. Any other negative start
  // means 0, and a negative end means the text's length, so SetSel(0, -1) selects everything.
  if (start == -1) {
    model_.SetSelection(model_.Caret(), model_.Caret());
    return;
  }
  const int length = model_.Length();
  start = start < 0 ? 0 : start;
  end = end < 0 ? length : end;
  model_.SetSelection(start, end);
  rememberedX_ = -1;
}

void EditController::ReplaceSel(std::string_view text, bool canUndo) {
  // The text is applied as given: there is no read-only check and no cutting at the first line
  // break, unlike Edit.
  const EditModel::EditResult result = model_.ReplaceSelection(text, EditModel::Change::Other, true, canUndo);
  AfterChange(result.Changed, result.Truncated);
}

bool EditController::LineScroll(int chars, int lines) {
  // Only multi-line edits scroll this way. chars moves the view sideways in average character
  // widths, and only when lines do not wrap; for example, 3 chars at width 7 adds 21 pixels.
  if (!MultiLine()) {
    return false;
  }
  layout_.ScrollBy(lines);
  if (!layout_.Wrap()) {
    layout_.SetXOffset(layout_.XOffset() + chars * layout_.AveCharWidth());
  }
  return true;
}

int EditController::GetFirstVisibleLine() const { return layout_.FirstVisibleLine(); }

int EditController::LineFromChar(int position) {
  // A negative position means the line that holds the selection's start.
  return layout_.LineFromPosition(position < 0 ? model_.SelStart() : position);
}

int EditController::LineIndex(int line) {
  // A negative line means the caret's line.
  return layout_.LineIndex(line < 0 ? layout_.LineFromPosition(model_.Caret()) : line);
}

int EditController::LineLength(int position) {
  if (position >= 0) {
    // A position past the end of the text gives 0.
    return position > model_.Length() ? 0 : layout_.LineLength(layout_.LineFromPosition(position));
  }
  // -1: the characters of the selected lines that lie outside the selection.
  const int firstLine = layout_.LineFromPosition(model_.SelStart());
  const int lastLine = layout_.LineFromPosition(model_.SelEnd());
  // Example: lines "abcd" and "efgh" starting at 0 and 4, with selection 2..6. before is 2 ("ab"),
  // after is 4+4-6 = 2 ("gh"), and the answer is 4.
  const int before = model_.SelStart() - layout_.LineIndex(firstLine);
  const int after = layout_.LineIndex(lastLine) + layout_.LineLength(lastLine) - model_.SelEnd();
  return before + std::max(0, after);
}

// Every paragraph is measured first, so the count is exact rather than estimated.
int EditController::GetLineCount() { return layout_.ExactLineCount(); }

void EditController::SetModify(bool modified) { model_.SetModified(modified); }

bool EditController::GetModify() const { return model_.Modified(); }

void EditController::LimitText(int limit) { model_.SetLimit(limit); }

int EditController::GetLimitText() const { return model_.Limit(); }

void EditController::ScrollCaret() { layout_.ScrollIntoView(model_.Caret()); }

void EditController::SetReadOnly(bool readOnly) {
  model_.SetReadOnly(readOnly);
  // style_ is kept in step so that Style() reports the change.
  style_ = readOnly ? (style_ | ES_READONLY) : (style_ & ~ES_READONLY);
}

bool EditController::CanUndo() const { return model_.CanUndo(); }

bool EditController::EmUndo() {
  if (!model_.Undo()) {
    return false;
  }
  AfterChange(true, false);
  return true;
}
