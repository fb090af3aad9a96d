/*
 * Implements the gauge's setters and painting. The range and progress rules live in TGaugeRange,
 * and its results decide whether to repaint or fire OnChange. Paint gathers the current settings
 * into a TGaugeLook and hands it to DrawGaugeLook. StaticClassInfo registers the published
 * properties and a factory under the name TGauge.
 */
#include "framework/controls/Gauge.h"

#include "framework/PropertyHelpers.h"

TGauge::TGauge(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(0, 0, 120, 30);
}

void TGauge::SetMinValue(int value) {
  // While loading, the ends may cross because stored values arrive in any order. A true result
  // means the stored bound changed, so a repaint is due.
  if (range_.SetMinValue(value, HasState(csLoading))) {
    Invalidate();
  }
}

void TGauge::SetMaxValue(int value) {
  if (range_.SetMaxValue(value, HasState(csLoading))) {
    Invalidate();
  }
}

void TGauge::SetProgress(int value) {
  // A repaint follows only a whole-percent change, but OnChange follows any change. With range
  // 0..1000, moving from 470 to 471 stays at 47 percent, so OnChange fires with no repaint.
  const TGaugeRange::ProgressChange change = range_.SetProgress(value);
  if (change.PercentageChanged) {
    Invalidate();
  }
  if (change.Changed && OnChange) {
    OnChange(this);
  }
}

void TGauge::SetKind(TGaugeKind value) {
  if (value != kind_) {
    kind_ = value;
    Invalidate();
  }
}

void TGauge::SetShowText(bool value) {
  if (value != showText_) {
    showText_ = value;
    Invalidate();
  }
}

void TGauge::SetForeColor(TColor value) {
  if (value != foreColor_) {
    foreColor_ = value;
    Repaint();
  }
}

void TGauge::SetBackColor(TColor value) {
  if (value != backColor_) {
    backColor_ = value;
    Invalidate();
  }
}

void TGauge::SetBorderStyle(TFormBorderStyle value) {
  if (value != borderStyle_) {
    borderStyle_ = value;
    Invalidate();
  }
}

void TGauge::Paint() {
  TGaugeLook look;
  look.Width = Width();
  look.Height = Height();
  look.Kind = kind_;
  look.ShowText = showText_;
  look.SingleBorder = borderStyle_ == bsSingle;
  look.ForeColor = foreColor_;
  look.BackColor = backColor_;
  // The truncated whole percent drives both the figure and the text.
  look.Percentage = PercentDone();
  look.Font = Font().LogFont();
  // Drawn at the origin because the canvas works in the gauge's own coordinates.
  DrawGaugeLook(Canvas().Handle(), 0, 0, look);
}

const TClassInfo& TGauge::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The lambda creates a TGauge for a given owner, for code that builds controls from this class
    // entry.
    TClassInfo c("TGauge", &TGraphicControl::StaticClassInfo(), [](TComponent* owner) { return new TGauge(owner); });
    c.AddProperty(IntegerProperty<TGauge>("MinValue", &TGauge::SetMinValue));
    c.AddProperty(IntegerProperty<TGauge>("MaxValue", &TGauge::SetMaxValue));
    c.AddProperty(IntegerProperty<TGauge>("Progress", &TGauge::SetProgress));
    // Stored kind names are translated through this table, so a kind added to TGaugeKind needs an
    // entry here too.
    c.AddProperty(EnumProperty<TGauge, TGaugeKind>("Kind", &TGauge::SetKind,
                                                   {{"gkText", gkText},
                                                    {"gkHorizontalBar", gkHorizontalBar},
                                                    {"gkVerticalBar", gkVerticalBar},
                                                    {"gkPie", gkPie},
                                                    {"gkNeedle", gkNeedle}}));
    c.AddProperty(BooleanProperty<TGauge>("ShowText", &TGauge::SetShowText));
    c.AddProperty(ColorProperty<TGauge>("ForeColor", &TGauge::SetForeColor));
    c.AddProperty(ColorProperty<TGauge>("BackColor", &TGauge::SetBackColor));
    c.AddProperty(EnumProperty<TGauge, TFormBorderStyle>("BorderStyle", &TGauge::SetBorderStyle,
                                                         {{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
    c.AddProperty(EventProperty<TGauge, TNotifyEvent>("OnChange", &TGauge::SetOnChange));
    return c;
  }();
  return info;
}
