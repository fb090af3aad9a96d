/*
 * Declares the image box control. It owns its picture and exposes layout and transparency flags
 * whose setters trigger a repaint. Its parent paints it through Paint.
 */
#pragma once

#include <memory>

#include "framework/controls/GraphicControl.h"
#include "framework/graphics/Picture.h"

// A picture box painted by its parent.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  // Changes the picture reports through its OnChange reach PictureChanged.
  TPicture& Picture() { return *picture_; }
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

  // Where the picture is drawn in the client area.
  RECT DestRect() const;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  // Created in the constructor and never reset, so Picture() dereferences it without a check.
  std::unique_ptr<TPicture> picture_;
  bool center_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  // Reapplied to the graphic on every picture change, not only when the flag is set.
  bool transparent_ = false;
  bool autoSize_ = false;
};
