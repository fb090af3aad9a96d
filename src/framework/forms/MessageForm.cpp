/*
 * Builds the framework's message window. CreateMessageDialog sets up a dialog-bordered form and
 * measures the message with the form's font, wrapped to half the screen. It hands those sizes to
 * LayoutMessageForm, then creates a label, an optional icon control and one button per requested
 * flag at the rectangles the layout returns. The switch helpers map the button and type enums to
 * captions, modal results and platform icons. MessageDlg owns the built form only while ShowModal
 * runs, and ShowMessage is MessageDlg with mtCustom and a single OK button.
 */
#include "framework/forms/MessageForm.h"

#include <memory>

#include "framework/PropertyHelpers.h"
#include "framework/controls/Button.h"
#include "framework/controls/GraphicControl.h"
#include "framework/controls/Label.h"
#include "framework/controls/LabelLayout.h"
#include "framework/forms/Application.h"
#include "framework/forms/MessageFormLayout.h"
#include "platform/dialogs/MessageBoxIcons.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/text/DcText.h"
#include "platform/window/SystemMetrics.h"

namespace {

// A button's caption, where "&" marks the accelerator letter, and the modal result the button is
// given.
struct ButtonInfo {
  const char* Caption;
  TModalResult Result;
};

// mbHelp gets mrNone, the same value as a form's unset ModalResult.
ButtonInfo ButtonFor(TMsgDlgBtn button) {
  switch (button) {
    case mbYes:
      return {"&Yes", mrYes};
    case mbNo:
      return {"&No", mrNo};
    case mbOK:
      return {"OK", mrOk};
    case mbCancel:
      return {"Cancel", mrCancel};
    case mbAbort:
      return {"&Abort", mrAbort};
    case mbRetry:
      return {"&Retry", mrRetry};
    case mbIgnore:
      return {"&Ignore", mrIgnore};
    case mbAll:
      return {"&All", mrAll};
    case mbNoToAll:
      return {"N&o to All", mrNoToAll};
    case mbYesToAll:
      return {"Yes to &All", mrYesToAll};
    case mbHelp:
      return {"&Help", mrNone};
  }
  // A value outside TMsgDlgBtn falls out of the switch and becomes an OK button.
  return {"OK", mrOk};
}

// nullptr for mtCustom tells CreateMessageDialog to caption the form with the application's title.
const char* TypeCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return "Warning";
    case mtError:
      return "Error";
    case mtInformation:
      return "Information";
    case mtConfirmation:
      return "Confirmation";
    case mtCustom:
      break;
  }
  return nullptr;
}

// mtCustom maps to Icon::None, the picture-less case.
MessageBoxModel::Icon TypeIcon(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return MessageBoxModel::Icon::Exclamation;
    case mtError:
      return MessageBoxModel::Icon::Hand;
    case mtInformation:
      return MessageBoxModel::Icon::Asterisk;
    case mtConfirmation:
      return MessageBoxModel::Icon::Question;
    case mtCustom:
      break;
  }
  return MessageBoxModel::Icon::None;
}

// The type's picture; the platform's shared icon, never freed here.
class TMessageIcon : public TGraphicControl {
 public:
  // The HICON is held without being owned; there is no destructor to free it.
  TMessageIcon(TComponent* owner, HICON icon) : TGraphicControl(owner), icon_(icon) {}

 protected:
  // Stretches the icon to the control's current size, so the bounds set from layout.Icon (32x32
  // with the default metrics) decide the drawn size.
  void Paint() override { DrawIconEx(Canvas().Handle(), 0, 0, icon_, Width(), Height(), 0, HBRUSH(), DI_NORMAL); }

 private:
  HICON icon_;
};

// The room the title bar needs to show caption whole: its text in the
// caption font, the close button and some air.
int TitleWidth(const std::string& caption) {
  NONCLIENTMETRICS metrics;
  // If the metrics can't be read the answer is 0, so LayoutMessageForm gets no minimum width from
  // the title.
  if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return 0;
  }
  // Copies the caption font's height, weight, charset and face, then measures the caption in a
  // screen-compatible memory DC.
  LOGFONT font;
  font.lfHeight = metrics.lfCaptionFont.lfHeight;
  font.lfWeight = metrics.lfCaptionFont.lfWeight;
  font.lfCharSet = metrics.lfCaptionFont.lfCharSet;
  font.lfFaceName = metrics.lfCaptionFont.lfFaceName;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirect(font);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(handle));
  SIZE size{};
  GetTextExtentPoint32(dc, caption, &size);
  // The old font goes back into the DC before the new one is deleted, so the deleted font is not
  // left selected.
  SelectObject(dc, old);
  DeleteObject(static_cast<HGDIOBJ>(handle));
  DeleteDC(dc);
  // For example, a caption 60 pixels wide with an iCaptionWidth of 18 needs 60 + 18 + 24 = 102
  // pixels.
  return size.cx + metrics.iCaptionWidth + 24;
}

}  // namespace

TMessageForm::TMessageForm(TComponent* owner) : TForm(owner) {}

const TClassInfo& TMessageForm::StaticClassInfo() {
  // Unlike TForm::StaticClassInfo, this passes no creation function and makes no RegisterClass
  // call.
  static const TClassInfo info("TMessageForm", &TForm::StaticClassInfo());
  return info;
}

TMessageForm* CreateMessageDialog(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  // The unique_ptr frees the half-built form if anything below throws; release() at the end hands
  // it to the caller.
  auto form = std::make_unique<TMessageForm>(nullptr);
  form->SetBorderStyle(bsDialog);
  form->SetBorderIcons(biSystemMenu);
  // The layout works out the centred position itself and SetBounds applies it below, so Position
  // stays poDesigned.
  form->SetPosition(poDesigned);
  form->SetKeyPreview(true);
  const char* typeCaption = TypeCaption(type);
  form->SetCaption(typeCaption ? typeCaption : Application().Title());

  // Screen size in pixels; it sets both the text width limit and the centring.
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  auto* label = new TLabel(form.get());
  label->SetName("Message");
  label->SetShowAccelChar(false);
  label->SetWordWrap(true);
  // The label's bounds come from layout.Text once the text is measured, not from its own sizing.
  label->SetAutoSize(false);
  label->SetParent(form.get());
  label->SetCaption(text);

  SIZE textSize{};
  {
    // The text is measured with the form's font in a memory DC, wrapped at MessageTextWidthLimit,
    // and the DC's old object is restored before it is deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(form->Font().Handle()));
    textSize = MeasureLabelText(dc, text, MessageTextWidthLimit(screen), true, false);
    SelectObject(dc, old);
    DeleteDC(dc);
  }

  // An empty set becomes OK alone.
  if (buttons == 0) {
    buttons = MsgDlgButton(mbOK);
  }
  std::vector<TMsgDlgBtn> shown;
  // Buttons are collected in enum order, not in the caller's order: mbOKCancel plus mbHelp gives
  // OK, Cancel, Help (values 2, 3, 10).
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (buttons & MsgDlgButton(static_cast<TMsgDlgBtn>(b))) {
      shown.push_back(static_cast<TMsgDlgBtn>(b));
    }
  }
  const HICON icon = MessageBoxIcon(TypeIcon(type));

  // Making the window now means Width minus ClientWidth measures the real border and title bar,
  // which the layout needs to centre the outer window.
  form->HandleNeeded();
  const SIZE frame{form->Width() - form->ClientWidth(), form->Height() - form->ClientHeight()};
  // The caption's width is the minimum client width so the title is not cut off.
  const TMessageFormLayout layout = LayoutMessageForm(textSize, static_cast<bool>(icon), static_cast<int>(shown.size()),
                                                      screen, frame, {}, TitleWidth(form->Caption()));
  // Client size is set first, and SetBounds then reuses the outer Width and Height this produced,
  // so it only moves the form.
  form->SetClientWidth(layout.Client.cx);
  form->SetClientHeight(layout.Client.cy);
  form->SetBounds(layout.Position.x, layout.Position.y, form->Width(), form->Height());
  label->SetBoundsRect(layout.Text);

  if (icon) {
    auto* picture = new TMessageIcon(form.get(), icon);
    picture->SetName("Image");
    picture->SetParent(form.get());
    picture->SetBoundsRect(layout.Icon);
  }

  // Enter presses the first button; Esc the one that backs out, or the only one.
  TMsgDlgBtn cancel = shown.front();
  // The first of Cancel, No and OK that is present takes Esc; with mbYesNo that is No, and with
  // mbAbortRetryIgnore none matches, so Abort, the first shown, keeps it.
  for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK}) {
    if (buttons & MsgDlgButton(b)) {
      cancel = b;
      break;
    }
  }
  // Tab order follows the row; the first button is the default and becomes the form's
  // ActiveControl.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ButtonInfo info = ButtonFor(shown[i]);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetCaption(info.Caption);
    button->SetModalResult(info.Result);
    button->SetDefault(i == 0);
    button->SetCancel(shown[i] == cancel);
    button->SetTabOrder(static_cast<int>(i));
    button->SetBoundsRect(layout.Buttons[i]);
    if (i == 0) {
      form->SetActiveControl(button);
    }
  }
  // Set through the friend declaration so that Message() can answer the label.
  form->message_ = label;
  return form.release();
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  (void)helpContext;
  // The unique_ptr frees the form once ShowModal returns, or if it throws.
  const std::unique_ptr<TMessageForm> form(CreateMessageDialog(text, type, buttons));
  return form->ShowModal();
}

// mtCustom gives the application's title as caption and no picture.
void ShowMessage(const std::string& text) { MessageDlg(text, mtCustom, MsgDlgButton(mbOK), 0); }
