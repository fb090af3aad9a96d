#pragma once

#include <memory>
#include <string>

#include "framework/controls/GaugeLook.h"
#include "framework/controls/GraphicControl.h"
#include "framework/forms/CustomForm.h"
#include "skin/controls/TsCommonData.h"

class Dib;

using TsGaugeKind = TGaugeKind;

// A progress indicator painted by its parent: a bar, a pie, a needle or just
// the percentage. Skinned, its background comes from its section ("GAUGE")
// and the filled part of a bar from a second one ("PROGRESSH" or
// "PROGRESSV" unless ProgressSkin names another); otherwise it has the plain
// gauge look. It keeps no cache between paints.
class TsGauge : public TGraphicControl {
 public:
  explicit TsGauge(TComponent* owner);
  ~TsGauge() override;

  TsCommonData& SkinData() { return *skinData_; }

  int MinValue() const { return range_.MinValue(); }
  // Raises EInvalidOperation when the range would be crossed (except while
  // the stored definition is read).
  void SetMinValue(int value);
  int MaxValue() const { return range_.MaxValue(); }
  void SetMaxValue(int value);
  int Progress() const { return range_.Progress(); }
  void SetProgress(int value);
  int Percentage() const { return range_.Percentage(); }

  TsGaugeKind Kind() const { return kind_; }
  void SetKind(TsGaugeKind value);
  bool ShowText() const { return showText_; }
  void SetShowText(bool value);
  const std::string& Suffix() const { return suffix_; }
  void SetSuffix(const std::string& value);
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);
  const std::string& ProgressSkin() const { return progressSkin_; }
  void SetProgressSkin(const std::string& value);

  TNotifyEvent OnChange;
  void SetOnChange(TNotifyEvent e) { OnChange = std::move(e); }

  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void WndProc(TMessage& message) override;
  void Paint() override;

 private:
  TGaugeLook Look() const;
  void PaintSkinned();
  void PaintPlain();
  void PaintBar(Dib& cache);
  void PaintFigure(TBitmap& cache);
  void PaintText(TBitmap& cache);
  bool SkinCommand(TMessage& message);

  std::unique_ptr<TsCommonData> skinData_;
  TGaugeRange range_;
  TsGaugeKind kind_ = gkHorizontalBar;
  bool showText_ = true;
  std::string suffix_ = "%";
  TColor foreColor_ = clBlack;
  TFormBorderStyle borderStyle_ = bsSingle;
  TColor backColor_ = clWhite;
  std::string progressSkin_;
};
