#pragma once

#include "framework/controls/GaugeLook.h"
#include "framework/controls/GraphicControl.h"
#include "framework/forms/CustomForm.h"

// A progress indicator painted by its parent: a bar, a pie, a needle or just
// the percentage. Progress is always kept inside MinValue..MaxValue.
class TGauge : public TGraphicControl {
 public:
  explicit TGauge(TComponent* owner);

  int MinValue() const { return range_.MinValue(); }
  // Raises EInvalidOperation when the range would be crossed (except while
  // the stored definition is read).
  void SetMinValue(int value);
  int MaxValue() const { return range_.MaxValue(); }
  void SetMaxValue(int value);
  int Progress() const { return range_.Progress(); }
  void SetProgress(int value);
  void AddProgress(int value) { SetProgress(Progress() + value); }
  int PercentDone() const { return range_.Percentage(); }

  TGaugeKind Kind() const { return kind_; }
  void SetKind(TGaugeKind value);
  bool ShowText() const { return showText_; }
  void SetShowText(bool value);
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor value);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);

  TNotifyEvent OnChange;
  void SetOnChange(TNotifyEvent e) { OnChange = std::move(e); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void Paint() override;

 private:
  TGaugeRange range_;
  TGaugeKind kind_ = gkHorizontalBar;
  bool showText_ = true;
  TColor foreColor_ = clBlack;
  TColor backColor_ = clWhite;
  TFormBorderStyle borderStyle_ = bsSingle;
};
