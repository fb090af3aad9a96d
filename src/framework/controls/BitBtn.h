#pragma once

#include <memory>

#include "framework/controls/Button.h"
#include "framework/controls/ButtonLayout.h"
#include "framework/graphics/Bitmap.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// A push button that draws itself (owner-drawn) with a glyph beside its
// caption. The glyph strip holds NumGlyphs cells: up, disabled, down,
// exclusive; its bottom-left pixel lets the face show through. A standard
// Kind gives the button its caption and modal result.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  TBitmap& Glyph() { return *glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  // -1: the glyph and caption are centred as one block.
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind value);

  void Click() override;

  // What the button shows now (bsDown while pressed, bsDisabled when
  // disabled), as its last paint saw it.
  TButtonState LastPaintedState() const { return lastState_; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  DWORD ButtonStyle() const override;
  void Dispatch(TMessage& message) override;
  virtual void DrawItem(const struct DRAWITEMSTRUCT& item);

 private:
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  TBitBtnKind kind_ = bkCustom;
  TButtonState lastState_ = bsUp;
};
