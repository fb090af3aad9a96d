#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/Colors.h"
#include "framework/graphics/Graphic.h"
#include "platform/Dib.h"
#include "platform/Handles.h"

// pfDevice is the depth a new bitmap gets before anyone asks: 24 bits here.
enum TPixelFormat { pfDevice, pf24bit, pf32bit };
// Every bitmap is a device-independent one here; the kind asked for is kept
// for callers that read it back.
enum TBitmapHandleType { bmDIB, bmDDB };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmapCanvas;

// A 24- or 32-bit picture held in a platform bitmap (a DIB section), drawn
// on through Canvas() and read row by row through ScanLine(). Dormant() and
// ReleaseHandle() move the pixels out of the platform bitmap into memory, and
// the next call that needs a handle makes a new one from them.
class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;

  void Assign(const TPersistent& source) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int width) override { SetSize(width, height_); }
  void SetHeight(int height) override { SetSize(width_, height); }
  // The pixels that stay inside keep their place; new ones are white.
  // Negative sizes count as 0.
  void SetSize(int width, int height);
  bool Empty() const override { return width_ == 0 || height_ == 0; }

  TCanvas& Canvas();
  // Row y from the top, in the bitmap's own depth; raises
  // EInvalidGraphicOperation outside the bitmap.
  std::uint8_t* ScanLine(int y);

  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // Converts the pixels to the new depth.
  void SetPixelFormat(TPixelFormat format);
  TBitmapHandleType HandleType() const { return handleType_; }
  void SetHandleType(TBitmapHandleType type);

  // In tmAuto mode the bottom-left pixel; clDefault for an empty bitmap.
  TColor TransparentColor() const;
  // clDefault returns to tmAuto; any other colour fixes it (tmFixed).
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);

  // The platform bitmap, made from the pixels when there is none; null for
  // an empty bitmap. The bitmap keeps owning it.
  HBITMAP Handle();
  // Takes ownership of a 24- or 32-bit platform bitmap (null: empty).
  void SetHandle(HBITMAP bitmap);
  // Gives the platform bitmap to the caller, who deletes it; the picture
  // stays in memory and a new handle is made when one is needed.
  HBITMAP ReleaseHandle();
  bool HandleAllocated() const { return static_cast<bool>(handle_); }
  // Frees the platform bitmap, keeping the pixels in memory.
  void Dormant();
  // Moves a picture kept in memory back into a platform bitmap, so only one
  // copy of the pixels exists.
  void FreeImage();

  void Draw(TCanvas& canvas, const RECT& rect) override;

  // A .bmp file; 32-bit files keep their depth.
  void LoadFromBytes(std::span<const std::uint8_t> data) override;
  // A 24-bit .bmp file (a 32-bit bitmap loses its fourth byte); an empty
  // bitmap writes nothing.
  std::vector<std::uint8_t> SaveToBytes() const override;
  // Stored form: a 4-byte little-endian length, then the .bmp file.
  void ReadData(std::span<const std::uint8_t> data) override;
  std::vector<std::uint8_t> WriteData() const override;
  // The published "Data" property (Glyph.Data = {...}).
  void SetData(const std::vector<std::uint8_t>& data) { ReadData(data); }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  friend class TBitmapCanvas;

  int BitsPerPixel() const { return pixelFormat_ == pf32bit ? 32 : 24; }
  // The pixels wherever they are (platform bitmap or memory); null when empty.
  const Dib* Image() const;
  // Replaces the picture by dib's pixels (any depth) in the given format.
  void Replace(const Dib& dib, TPixelFormat format);
  void FreeContext();
  void CanvasChanged() { Changed(); }

  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixelFormat_ = pfDevice;
  TBitmapHandleType handleType_ = bmDIB;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
  HBITMAP handle_;
  std::optional<Dib> dormant_;
  std::unique_ptr<TBitmapCanvas> canvas_;
};
