#pragma once

#include "framework/controls/GraphicControl.h"
#include "framework/controls/TextAlignment.h"

// A caption painted by its parent. With AutoSize it takes the size of its
// text whenever the text, font or wrapping changes; bounds read from a stored
// definition are kept as stored, since they are what its author laid out.
// "&" marks the accelerator that focuses FocusControl.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  // Fits the stored bounds to the text as drawn here: the fonts a
  // definition names may be wider or narrower on this system.
  void Loaded() override;
  void Paint() override;
  void Dispatch(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Fits the bounds to the caption when AutoSize is on.
  void AdjustBounds();

 private:
  SIZE MeasureText(int width);

  bool autoSize_ = true;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool wordWrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  TWinControl* focusControl_ = nullptr;
};
