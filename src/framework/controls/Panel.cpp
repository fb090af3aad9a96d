/*
 * The panel control: bevel and border settings feed one frame plan, which is used both for child
 * layout and for painting. Plan turns the bevels, widths, border style and colour into bands and
 * an interior. AdjustClientRect hands that interior to alignment, and Paint draws the single
 * border, fills the interior, draws the bands and writes the caption inside. Setters that change
 * the frame's thickness realign and repaint; alignment only repaints.
 */
#include "framework/controls/Panel.h"

#include <algorithm>

#include "framework/PropertyHelpers.h"
#include "platform/gdi/SolidPaint.h"

namespace {

// Shared by the BevelOuter and BevelInner properties.
const std::vector<std::pair<std::string, TPanelBevel>> BevelNames = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  // csOpaque tells the parent that the panel paints all of its own area; ParentBackground starts
  // on.
  SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks |
                  csReplicatable | csParentBackground);
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  if (value != bevelOuter_) {
    bevelOuter_ = value;
    Realign();
    Invalidate();
  }
}

void TPanel::SetBevelInner(TPanelBevel value) {
  if (value != bevelInner_) {
    bevelInner_ = value;
    Realign();
    Invalidate();
  }
}

void TPanel::SetBevelWidth(int value) {
  // The bevel is at least 1 pixel wide. A border width of 0 adds no border band.
  value = std::max(value, 1);
  if (value != bevelWidth_) {
    bevelWidth_ = value;
    Realign();
    Invalidate();
  }
}

void TPanel::SetBorderWidth(int value) {
  value = std::max(value, 0);
  if (value != borderWidth_) {
    borderWidth_ = value;
    Realign();
    Invalidate();
  }
}

void TPanel::SetBorderStyle(TFormBorderStyle value) {
  if (value != borderStyle_) {
    borderStyle_ = value;
    Realign();
    Invalidate();
  }
}

void TPanel::SetAlignment(TAlignment value) {
  if (value != alignment_) {
    alignment_ = value;
    Invalidate();
  }
}

void TPanel::SetParentBackground(bool value) {
  SetControlStyle(value ? (ControlStyle() | csParentBackground) : (ControlStyle() & ~csParentBackground));
  Invalidate();
}

TPanelFramePlan TPanel::Plan() const {
  RECT client{0, 0, Width(), Height()};
  // A single border takes one pixel on each side before the bands are planned; e.g. a 185 by 41
  // panel plans within 1,1,184,40.
  if (borderStyle_ == bsSingle) {
    client = {1, 1, Width() - 1, Height() - 1};
  }
  return PlanPanelFrame(client, bevelOuter_, bevelInner_, bevelWidth_, borderWidth_, Color());
}

void TPanel::AdjustClientRect(RECT& rect) const {
  const TPanelFramePlan plan = Plan();
  // Children align inside the frame, so the bevels and border are never covered.
  rect = plan.Interior;
}

void TPanel::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  const TPanelFramePlan plan = Plan();
  if (borderStyle_ == bsSingle) {
    FrameSolidRect(dc, RECT{0, 0, Width(), Height()}, ColorToRGB(clWindowFrame));
  }
  FillSolidRect(dc, plan.Interior, ColorToRGB(Color()));
  DrawPanelFrame(dc, plan);
  const std::string caption = Caption();
  if (caption.empty()) {
    return;
  }
  canvas.Font().Assign(Font());
  // A clear brush keeps the freshly filled interior showing behind the caption's letters.
  canvas.Brush().SetStyle(bsClear);
  RECT r = plan.Interior;
  if (!Enabled()) {
    // A disabled panel draws its caption in gray, using the canvas's copy of the font.
    canvas.Font().SetColor(clGrayText);
  }
  canvas.TextRect(r, caption, PanelCaptionFlags(alignment_));
}

void TPanel::Dispatch(TMessage& message) {
  TCustomControl::Dispatch(message);
  // The inherited handling runs first. Text, font and colour changes then repaint the panel, since
  // its caption and fill depend on them.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_FONTCHANGED || message.Msg == CM_COLORCHANGED) {
    Invalidate();
  }
}

const TClassInfo& TPanel::StaticClassInfo() {
  // Built once, on the first call.
  static const TClassInfo info = [] {
    TClassInfo c("TPanel", &TCustomControl::StaticClassInfo(), [](TComponent* owner) { return new TPanel(owner); });
    c.AddProperty(EnumProperty<TPanel, TPanelBevel>("BevelOuter", &TPanel::SetBevelOuter, BevelNames));
    c.AddProperty(EnumProperty<TPanel, TPanelBevel>("BevelInner", &TPanel::SetBevelInner, BevelNames));
    c.AddProperty(IntegerProperty<TPanel>("BevelWidth", &TPanel::SetBevelWidth));
    c.AddProperty(IntegerProperty<TPanel>("BorderWidth", &TPanel::SetBorderWidth));
    c.AddProperty(EnumProperty<TPanel, TFormBorderStyle>("BorderStyle", &TPanel::SetBorderStyle,
                                                         {{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
    c.AddProperty(EnumProperty<TPanel, TAlignment>(
        "Alignment", &TPanel::SetAlignment,
        {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
    c.AddProperty(BooleanProperty<TPanel>("ParentBackground", &TPanel::SetParentBackground));
    c.AddProperty(BooleanProperty<TPanel>("FullRepaint", &TPanel::SetFullRepaint));
    return c;
  }();
  return info;
}
