/*
 * The memo control over the platform's multi-line edit window, and its line list. TMemoStrings
 * holds no lines of its own: each read splits a snapshot of the memo's whole text, and each change
 * edits that snapshot and writes the whole text back, so every line edit costs a full copy. TMemo
 * keeps its properties in fields, turns them into window styles in CreateParams, and rebuilds the
 * window when a style-only property changes. Text, selection and the modified flag are read from
 * the window once it exists.
 */
#include "framework/controls/Memo.h"

#include <algorithm>

#include "framework/FileAccess.h"
#include "framework/PropertyHelpers.h"
#include "framework/controls/ControlMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowApi.h"

int TMemoStrings::Count() const { return Snapshot().Count(); }

std::string TMemoStrings::Strings(int index) const { return Snapshot().Strings(index); }

// Edits go through Snapshot's copy, whose trailing-break flag makes a final line break survive the
// write back.
void TMemoStrings::SetStrings(int index, const std::string& line) {
  TStrings lines = Snapshot();
  lines.SetStrings(index, line);
  Apply(lines);
}

void TMemoStrings::Add(const std::string& line) {
  TStrings lines = Snapshot();
  lines.Add(line);
  Apply(lines);
}

void TMemoStrings::Insert(int index, const std::string& line) {
  TStrings lines = Snapshot();
  lines.Insert(index, line);
  Apply(lines);
}

void TMemoStrings::Delete(int index) {
  TStrings lines = Snapshot();
  lines.Delete(index);
  Apply(lines);
}

// Clear sets the empty text directly, without taking a snapshot first.
void TMemoStrings::Clear() { memo_.SetText(""); }

std::string TMemoStrings::Text() const {
  TStrings lines = Snapshot();
  // The result always ends with a line break, even when the memo's last line has none.
  lines.SetTrailingLineBreak(true);
  return lines.Text();
}

void TMemoStrings::SetText(std::string_view text) { memo_.SetText(std::string(text)); }

void TMemoStrings::LoadFromFile(const std::string& fileName) {
  // Both steps throw before anything in the memo changes.
  // Room past the text, so that typing into a long one needs no copy of it.
  constexpr std::size_t Room = 64 * 1024;
  TDecodedText decoded = DecodeTextFile(ReadRegularFile(fileName, TStrings::MaxFileSize, Room));
  // The memo changes only after both reads have succeeded, and it takes the decoded buffer without
  // copying it; the encoding is updated only once the text is in.
  memo_.TakeText(std::move(decoded.Text));
  encoding_ = decoded.Encoding;
}

void TMemoStrings::SaveToFile(const std::string& fileName, TTextEncoding encoding) const {
  // The text is encoded before ReplaceFileContent is called, so text the encoding refuses never
  // reaches the file.
  ReplaceFileContent(fileName, EncodeForSaving(memo_.Text(), encoding, fileName));
}

std::size_t TMemoStrings::Unrepresentable() const {
  return encoding_ == TTextEncoding::Arabic1256 ? CountUnrepresentable(memo_.Text(), encoding_) : 0;
}

// The memo's lines: a final line break does not start a line of its own
// (the memo shows it as an empty last line), but is kept when the lines are
// put back.
TStrings TMemoStrings::Snapshot() const {
  TStrings lines;
  const std::string text = memo_.Text();
  lines.SetText(text);
  // E.g. text "a\r\nb\r\n" gives lines a and b with the flag set, so Apply writes the final break
  // back.
  lines.SetTrailingLineBreak(!text.empty() && (text.back() == '\n' || text.back() == '\r'));
  return lines;
}

void TMemoStrings::Apply(const TStrings& lines) { memo_.SetText(lines.Text()); }

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  // Starts at 185 by 89 and uses the window colour instead of the parent's.
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TMemo::TakeText(std::string&& text) {
  // Without a window the text is copied into the stored text, and the string is still emptied as
  // promised.
  if (!HandleAllocated()) {
    SetText(text);
    text.clear();
    return;
  }
  // The string's own buffer is handed to the window. CM_TEXTCHANGED is performed here so that
  // listeners hear of the new text.
  SendMessage(Handle(), EM_TAKETEXT, 0, reinterpret_cast<LPARAM>(&text));
  Perform(CM_TEXTCHANGED);
}

std::string TMemo::Text() const {
  if (!HandleAllocated()) {
    return TWinControl::Text();
  }
  // One copy, and a NUL-free one: the window's text as a string, not through a C buffer.
  std::string text;
  // Handle() is non-const; the window already exists here, so the call only returns it.
  SendMessage(const_cast<TMemo*>(this)->Handle(), EM_GETTEXTINTO, 0, reinterpret_cast<LPARAM>(&text));
  return text;
}

void TMemo::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // The standard "edit" class is subclassed first, which also clears csCaptureMouse; the memo's
  // styles are then added on top.
  CreateSubClass(params, "edit");
  params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER;
  if (wantReturns_) {
    params.Style |= ES_WANTRETURN;
  }
  // Without word wrap, long lines scroll sideways instead of breaking.
  if (!wordWrap_) {
    params.Style |= ES_AUTOHSCROLL;
  }
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
    params.Style |= WS_VSCROLL;
  }
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) {
    params.Style |= WS_HSCROLL;
  }
  if (readOnly_) {
    params.Style |= ES_READONLY;
  }
  if (alignment_ == taCenter) {
    params.Style |= ES_CENTER;
  } else if (alignment_ == taRightJustify) {
    params.Style |= ES_RIGHT;
  }
}

void TMemo::CreateWnd() {
  TWinControl::CreateWnd();
  // The platform's own default limit would cut a loaded file short.
  SendMessage(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  // Restores the modified flag that Dispatch saved on WM_DESTROY, so it survives a recreation.
  SendMessage(Handle(), EM_SETMODIFY, modified_ ? 1 : 0, 0);
}

void TMemo::SetScrollBars(TScrollStyle value) {
  // Scroll bars, word wrap, alignment and WantReturns are styles fixed at creation, so each change
  // rebuilds the window. RecreateWnd does nothing while there is no window, and CreateParams picks
  // the value up later.
  if (value != scrollBars_) {
    scrollBars_ = value;
    RecreateWnd();
  }
}

void TMemo::SetWordWrap(bool value) {
  if (value != wordWrap_) {
    wordWrap_ = value;
    RecreateWnd();
  }
}

void TMemo::SetAlignment(TAlignment value) {
  if (value != alignment_) {
    alignment_ = value;
    RecreateWnd();
  }
}

void TMemo::SetWantReturns(bool value) {
  if (value != wantReturns_) {
    wantReturns_ = value;
    RecreateWnd();
  }
}

void TMemo::SetReadOnly(bool value) {
  if (value == readOnly_) {
    return;
  }
  // Unlike those styles, ReadOnly is changed on a live window by message.
  readOnly_ = value;
  if (HandleAllocated()) {
    SendMessage(Handle(), EM_SETREADONLY, value ? 1 : 0, 0);
  }
}

void TMemo::SetMaxLength(int value) {
  // Negative limits are clamped to 0.
  value = std::max(value, 0);
  if (value == maxLength_) {
    return;
  }
  maxLength_ = value;
  if (HandleAllocated()) {
    SendMessage(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
  }
}

// Each selection method calls Handle(), so it creates the window if there is none yet.
int TMemo::SelStart() {
  DWORD start = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TMemo::SetSelStart(int value) {
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(value), static_cast<LPARAM>(value));
}

int TMemo::SelLength() {
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TMemo::SetSelLength(int value) {
  const int start = SelStart();
  // The selection is anchored at its current start; a negative length selects nothing.
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + std::max(value, 0)));
}

std::string TMemo::SelText() {
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Positions count characters with each line break as two: walk the
  // UTF-8 text the same way.
  const std::string text = Text();
  std::size_t from = text.size();
  std::size_t to = text.size();
  DWORD position = 0;
  // position counts character starts, and i runs one past the end so that a selection reaching the
  // end still finds its offset. E.g. bytes a C3 A9 b with start 1 and end 2 give from 1 and to 3,
  // which is "é".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
      continue;  // inside a character
    }
    if (position == start && from == text.size()) {
      from = i;
    }
    if (position == end) {
      to = i;
      break;
    }
    ++position;
  }
  // An end past the text leaves to at the text's size; when from is not below to, the result is
  // empty.
  return from < to ? text.substr(from, to - from) : std::string();
}

void TMemo::SetSelText(const std::string& value) {
  SendMessage(Handle(), EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(value.c_str()));
}

void TMemo::SelectAll() { SendMessage(Handle(), EM_SETSEL, 0, -1); }

bool TMemo::Modified() {
  // Without a window the kept flag answers; with one, the window's own flag answers.
  if (!HandleAllocated()) {
    return modified_;
  }
  return SendMessage(Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TMemo::SetModified(bool value) {
  // The field is set as well, so that CreateWnd restores the flag on a later window.
  modified_ = value;
  if (HandleAllocated()) {
    SendMessage(Handle(), EM_SETMODIFY, value ? 1 : 0, 0);
  }
}

void TMemo::Change() {
  if (OnChange) {
    OnChange(this);
  }
}

bool TMemo::WantsKey(unsigned short key) {
  // Enter belongs to the memo only when WantReturns is on; the arrow keys always stay in the memo.
  if (key == VK_RETURN && wantReturns_) {
    return true;
  }
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
    return true;
  }
  return TWinControl::WantsKey(key);
}

void TMemo::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      // The edit's WM_COMMAND comes back reflected as CN_COMMAND. EN_CHANGE is turned into
      // OnChange and is not passed on.
      if (HIWORD(message.WParam) == EN_CHANGE) {
        Change();
        return;
      }
      break;
    case WM_DESTROY:
      if (HandleAllocated()) {
        // The window's flag is saved before the window goes, so that CreateWnd can restore it.
        modified_ = SendMessage(Handle(), EM_GETMODIFY, 0, 0) != 0;
      }
      break;
    default:
      break;
  }
  TWinControl::Dispatch(message);
}

const TClassInfo& TMemo::StaticClassInfo() {
  // Built once, on the first call. It names the stored properties with their setters, and enum
  // values by their text.
  static const TClassInfo info = [] {
    TClassInfo c("TMemo", &TWinControl::StaticClassInfo(), [](TComponent* owner) { return new TMemo(owner); });
    c.AddProperty(EnumProperty<TMemo, TScrollStyle>(
        "ScrollBars", &TMemo::SetScrollBars,
        {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}}));
    c.AddProperty(BooleanProperty<TMemo>("WordWrap", &TMemo::SetWordWrap));
    c.AddProperty(BooleanProperty<TMemo>("ReadOnly", &TMemo::SetReadOnly));
    c.AddProperty(BooleanProperty<TMemo>("WantReturns", &TMemo::SetWantReturns));
    c.AddProperty(IntegerProperty<TMemo>("MaxLength", &TMemo::SetMaxLength));
    c.AddProperty(EnumProperty<TMemo, TAlignment>(
        "Alignment", &TMemo::SetAlignment,
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
    c.AddProperty(EventProperty<TMemo, TNotifyEvent>("OnChange", &TMemo::SetOnChange));
    return c;
  }();
  return info;
}
