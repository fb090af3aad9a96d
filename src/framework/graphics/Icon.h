#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/graphics/Graphic.h"
#include "platform/Handles.h"

// An icon of several images. Drawing picks the image that suits the
// rectangle best (the platform's DrawIconEx choice); Width and Height are
// the system icon size when the icon has an image of that size, else the
// first image's. Icons are always transparent and cannot be resized.
class TIcon : public TGraphic {
 public:
  TIcon() = default;
  ~TIcon() override;

  void Assign(const TPersistent& source) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Raise EInvalidGraphicOperation: an icon's sizes are its images'.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Empty() const override { return !handle_; }
  bool Transparent() const override { return true; }
  void SetTransparent(bool) override {}
  int ImageCount() const;

  HICON Handle() const { return handle_; }
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  // Takes ownership of a platform icon; such an icon has no file to save.
  void SetHandle(HICON icon);
  // Gives the platform icon to the caller, who destroys it; the TIcon is empty afterwards.
  HICON ReleaseHandle();

  void Draw(TCanvas& canvas, const RECT& rect) override;

  // A .ico file; bad data raises EInvalidGraphic and keeps the current icon.
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  // The bytes the icon was loaded from; nothing for an empty icon. An icon
  // made from a handle has no file and raises EInvalidGraphicOperation.
  std::vector<std::uint8_t> SaveToBytes() const override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void Take(HICON icon, std::vector<std::uint8_t> file);

  HICON handle_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> file_;
};
