#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <stdexcept>
#include <vector>

#include "framework/NotifyEvent.h"
#include "framework/Persistent.h"
#include "platform/Geometry.h"

class TCanvas;

// Raised when a graphic is asked for something its kind or state does not
// allow (resizing an icon, a scan line outside the bitmap).
class EInvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture that can draw itself on a canvas and be stored: bitmaps and
// icons. Reading bad data raises EInvalidGraphic and leaves the graphic as
// it was.
class TGraphic : public TPersistent {
 public:
  ~TGraphic() override = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual bool Empty() const = 0;
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

  // Draws the graphic stretched to rect.
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

  // The graphic's file format (a .bmp file, a .ico file).
  virtual void LoadFromBytes(std::span<const std::uint8_t> data) = 0;
  virtual std::vector<std::uint8_t> SaveToBytes() const = 0;
  // Reads the rest of the stream as the graphic's file.
  void LoadFromStream(std::istream& stream);

  // The form kept in stored definitions (a picture's or a glyph's Data);
  // the file format unless the kind says otherwise.
  virtual void ReadData(std::span<const std::uint8_t> data) { LoadFromBytes(data); }
  virtual std::vector<std::uint8_t> WriteData() const { return SaveToBytes(); }

  TNotifyEvent OnChange;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  TGraphic() = default;
  virtual void Changed();

 private:
  friend class TPicture;
  // The picture holding the graphic hears of changes whatever OnChange is set to.
  std::function<void()> ownerChanged_;
  bool transparent_ = false;
  bool modified_ = false;
};
