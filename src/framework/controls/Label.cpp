/*
 * Implements the label: a windowless text control that sizes itself to its caption when AutoSize
 * is on. It paints with the rectangle and flags from LabelLayout and moves focus to FocusControl
 * when its accelerator is pressed. Text is measured on a memory DC with the label's font. Sizing
 * is skipped while loading and done once in Loaded. FocusControl is watched through free
 * notifications, so a destroyed target is forgotten.
 */
#include "framework/controls/Label.h"

#include "framework/PropertyHelpers.h"
#include "framework/controls/LabelLayout.h"
#include "framework/controls/WinControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/DcText.h"

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TLabel::SetAutoSize(bool value) {
  if (value != autoSize_) {
    autoSize_ = value;
    // Switching AutoSize off keeps the current bounds, because AdjustBounds returns early.
    AdjustBounds();
  }
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) {
    return;
  }
  transparent_ = value;
  // An opaque label covers what lies below it; a see-through one lets the
  // parent paint first.
  SetControlStyle(value ? (ControlStyle() & ~csOpaque) : (ControlStyle() | csOpaque));
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (value != showAccelChar_) {
    showAccelChar_ = value;
    // Both this flag and WordWrap feed MeasureLabelText, so the automatic size is recomputed.
    AdjustBounds();
    Invalidate();
  }
}

void TLabel::SetWordWrap(bool value) {
  if (value != wordWrap_) {
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
  }
}

void TLabel::SetAlignment(TAlignment value) {
  if (value != alignment_) {
    alignment_ = value;
    Invalidate();
  }
}

void TLabel::SetLayout(TTextLayout value) {
  if (value != layout_) {
    layout_ = value;
    Invalidate();
  }
}

void TLabel::SetFocusControl(TWinControl* value) {
  if (value == focusControl_) {
    return;
  }
  if (focusControl_) {
    // The old target is released so it no longer notifies this label.
    focusControl_->RemoveFreeNotification(this);
  }
  focusControl_ = value;
  if (focusControl_) {
    focusControl_->FreeNotification(this);
  }
}

void TLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == focusControl_) {
    // Clearing the pointer keeps CM_DIALOGCHAR from focusing a freed control.
    focusControl_ = nullptr;
  }
}

SIZE TLabel::MeasureText(int width) {
  // A memory DC is enough for measuring, so no window DC is needed.
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(Font().Handle()));
  const SIZE size = MeasureLabelText(dc, Caption(), width, wordWrap_, showAccelChar_);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size;
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // While loading, caption, font and flags may arrive in any order, so sizing waits for Loaded.
  if (!autoSize_ || HasState(csLoading)) {
    return;
  }
  // The current width is passed so that wrapped text is measured against it.
  const SIZE text = MeasureText(Width());
  SetBoundsRect(AutoSizeLabelBounds(BoundsRect(), text, wordWrap_, alignment_));
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  const RECT client = ClientRect();
  if (!transparent_) {
    // The opaque fill uses the label's colour, which the constructor makes follow the parent's.
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(client);
  }
  // A clear brush keeps the text from painting its own background box.
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(Font());
  // Measured again against the real client width, so the layout is right even with AutoSize off.
  const SIZE text = MeasureText(RectWidth(client));
  RECT r = LabelTextRect(client, text, layout_);
  const unsigned flags = LabelDrawFlags(alignment_, wordWrap_, showAccelChar_);
  if (!Enabled()) {
    // Grey is set after Assign, which would otherwise overwrite it.
    canvas.Font().SetColor(clGrayText);
  }
  canvas.TextRect(r, Caption(), flags);
}

void TLabel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGCHAR:
      // The key is consumed only when every condition holds. Otherwise the message passes on so
      // another control can claim it.
      if (showAccelChar_ && focusControl_ && Enabled() && IsAccel(static_cast<unsigned>(message.WParam), Caption()) &&
          focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // Caption and font changes alter the measured size, so the bounds are recomputed before the
      // repaint.
      AdjustBounds();
      Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::Dispatch(message);
}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TLabel", &TGraphicControl::StaticClassInfo(), [](TComponent* owner) { return new TLabel(owner); });
    c.AddProperty(BooleanProperty<TLabel>("AutoSize", &TLabel::SetAutoSize));
    c.AddProperty(BooleanProperty<TLabel>("Transparent", &TLabel::SetTransparent));
    c.AddProperty(BooleanProperty<TLabel>("ShowAccelChar", &TLabel::SetShowAccelChar));
    c.AddProperty(BooleanProperty<TLabel>("WordWrap", &TLabel::SetWordWrap));
    c.AddProperty(EnumProperty<TLabel, TAlignment>(
        "Alignment", &TLabel::SetAlignment,
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
    c.AddProperty(EnumProperty<TLabel, TTextLayout>(
        "Layout", &TLabel::SetLayout, {{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}}));
    c.AddProperty(ComponentProperty<TLabel, TWinControl>("FocusControl", &TLabel::SetFocusControl));
    return c;
  }();
  return info;
}
