#pragma once

#include <string>

#include "framework/controls/Label.h"
#include "framework/forms/Form.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
// A set of TMsgDlgBtn: bit (1 << button) for each button shown.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgDlgButton(TMsgDlgBtn button) { return 1u << button; }
constexpr TMsgDlgButtons mbYesNo = MsgDlgButton(mbYes) | MsgDlgButton(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbOKCancel = MsgDlgButton(mbOK) | MsgDlgButton(mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = MsgDlgButton(mbAbort) | MsgDlgButton(mbRetry) | MsgDlgButton(mbIgnore);

// The framework's message window: a plain form with the text in a label, a
// picture for typed messages, and a centred row of buttons. Enter presses
// the default button and Esc the cancelling one.
class TMessageForm : public TForm {
 public:
  explicit TMessageForm(TComponent* owner);

  // The label that shows the message.
  TLabel* Message() const { return message_; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  friend TMessageForm* CreateMessageDialog(const std::string&, TMsgDlgType, TMsgDlgButtons);
  TLabel* message_ = nullptr;
};

// A message form, not yet shown, owned by the caller (free it after use).
// Typed messages are captioned with their type ("Warning", "Error", ...),
// mtCustom with the application's title. No buttons asked for gives OK.
TMessageForm* CreateMessageDialog(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

// Shows a message form modally and frees it; answers the button's modal
// result. helpContext is kept for a help system this program does not have.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

// The plain notice: the application's title, no picture, one OK button.
void ShowMessage(const std::string& text);
