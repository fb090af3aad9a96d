#pragma once

#include <vector>

#include "framework/Colors.h"
#include "framework/graphics/GraphicsObject.h"
#include "platform/Handles.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen combines with what is already drawn; each is one of the
// platform's binary raster operations.
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

// The R2_* code of a pen mode.
int PenModeToRop2(TPenMode mode);

// A line description. The mode is not part of the platform pen: the canvas
// sets it on its device context when it selects the pen.
class TPen : public TGraphicsObject {
 public:
  TPen() = default;
  ~TPen() override;

  void Assign(const TPersistent& source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  // Widths below 1 are drawn as 1.
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);

  HPEN Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void Modified(bool dropsHandle);

  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  HPEN handle_;
  std::vector<HPEN> retired_;  // dropped while still selected somewhere
};
