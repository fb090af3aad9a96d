#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/NotifyEvent.h"
#include "framework/Persistent.h"
#include "framework/graphics/Graphic.h"

class TBitmap;
class TIcon;

// Holds one graphic of any kind, as an image box's Picture does. Asking for
// Bitmap() or Icon() replaces a graphic of another kind with an empty one of
// the kind asked for.
class TPicture : public TPersistent {
 public:
  TPicture() = default;
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Copies a picture or a graphic (through the graphic's own Assign).
  void Assign(const TPersistent& source) override;

  TGraphic* Graphic() const { return graphic_.get(); }
  // A copy of graphic (of the same kind) becomes the picture; null empties it.
  void SetGraphic(const TGraphic* graphic);
  TBitmap& Bitmap();
  TIcon& Icon();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Stored form: a one-byte length and the graphic's class name ("TBitmap",
  // "TIcon"), then that graphic's stored bytes; nothing for an empty picture.
  // Bad data raises EInvalidGraphic and leaves the picture as it was.
  void ReadData(std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> WriteData() const;
  // The published "Data" property (Picture.Data = {...}).
  void SetData(const std::vector<std::uint8_t>& data) { ReadData(data); }

  TNotifyEvent OnChange;

  using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
  // Kinds of graphic the stored form may name; TBitmap and TIcon are known.
  static void RegisterGraphicClass(const std::string& className, GraphicFactory factory);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  void Install(std::unique_ptr<TGraphic> graphic);
  void Changed();

  std::unique_ptr<TGraphic> graphic_;
};
