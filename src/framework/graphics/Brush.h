#pragma once

#include <vector>

#include "framework/Colors.h"
#include "framework/graphics/GraphicsObject.h"
#include "platform/Handles.h"

// Hatched and bitmap brushes are not drawn by the platform, so only these exist.
enum TBrushStyle { bsSolid, bsClear };

// A fill description; Handle() makes the platform brush on first use, and
// any change drops it.
class TBrush : public TGraphicsObject {
 public:
  TBrush() = default;
  ~TBrush() override;

  void Assign(const TPersistent& source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);

  HBRUSH Handle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void Modified();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  HBRUSH handle_;
  std::vector<HBRUSH> retired_;  // dropped while still selected somewhere
};
