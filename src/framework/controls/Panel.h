/*
 * Declares the panel: a custom control whose frame settings (bevels, widths, border style) decide
 * both the client rectangle its children align in and the frame it paints. Its caption is drawn,
 * aligned, in what is left inside the frame.
 */
#pragma once

#include "framework/controls/CustomControl.h"
#include "framework/controls/PanelLook.h"
#include "framework/controls/TextAlignment.h"
#include "framework/forms/CustomForm.h"

// A framed surface that holds other controls, with an optional caption.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);

  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel value);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // ParentBackground is stored as a control style flag, not in a field of its own.
  bool ParentBackground() const { return (ControlStyle() & csParentBackground) != 0; }
  void SetParentBackground(bool value);
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool value) { fullRepaint_ = value; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void Paint() override;
  void AdjustClientRect(RECT& rect) const override;
  void Dispatch(TMessage& message) override;

 private:
  // The frame plan for the current size and settings, shared by layout and painting.
  TPanelFramePlan Plan() const;

  // Defaults: one raised bevel, 1 pixel wide, with no border and a centred caption.
  TPanelBevel bevelOuter_ = bvRaised;
  TPanelBevel bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TFormBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
  bool fullRepaint_ = true;
};
