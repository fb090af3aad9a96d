/*
 * Keeps one graphic of a registered kind and passes its changes on as the picture's OnChange. A
 * name-to-factory registry makes an empty graphic of a named kind, both to copy a graphic (make
 * one of the same class, then Assign into it) and to read the stored form, which leads with the
 * class name. Install is the only place graphic_ changes; it moves the change hook to the new
 * graphic and announces the swap.
 */
#include "framework/graphics/Picture.h"

#include <map>

#include "framework/PropertyHelpers.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Icon.h"
#include "platform/image/EInvalidGraphic.h"

namespace {

std::map<std::string, TPicture::GraphicFactory>& GraphicClasses() {
  static std::map<std::string, TPicture::GraphicFactory> classes = {
      {"TBitmap", [] { return std::make_unique<TBitmap>(); }},
      {"TIcon", [] { return std::make_unique<TIcon>(); }},
  };
  return classes;
}

std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic& graphic) {
  const auto& classes = GraphicClasses();
  // Matched on the exact class name; a kind not registered raises EConvertAssign.
  const auto found = classes.find(graphic.ClassName());
  if (found == classes.end()) {
    throw EConvertAssign("Cannot assign a " + graphic.ClassName() + " to a TPicture");
  }
  return found->second();
}

}  // namespace

void TPicture::RegisterGraphicClass(const std::string& className, GraphicFactory factory) {
  GraphicClasses()[className] = std::move(factory);
}

TPicture::~TPicture() {
  if (graphic_) {
    // Detached so the graphic never calls back into a destroyed picture.
    graphic_->ownerChanged_ = nullptr;
  }
}

void TPicture::Install(std::unique_ptr<TGraphic> graphic) {
  if (graphic_) {
    graphic_->ownerChanged_ = nullptr;
  }
  graphic_ = std::move(graphic);
  if (graphic_) {
    // Capturing this relies on the picture never being copied or moved, which its deleted copy
    // operations ensure.
    graphic_->ownerChanged_ = [this] { Changed(); };
  }
  Changed();
}

void TPicture::Changed() {
  if (OnChange) {
    OnChange(this);
  }
}

void TPicture::Assign(const TPersistent& source) {
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    if (picture != this) {
      SetGraphic(picture->Graphic());
    }
    return;
  }
  if (const auto* graphic = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(graphic);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  if (!graphic) {
    Install(nullptr);
    return;
  }
  // The graphic already held needs no copy.
  if (graphic == graphic_.get()) {
    return;
  }
  std::unique_ptr<TGraphic> copy = NewGraphicLike(*graphic);
  copy->Assign(*graphic);
  Install(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
  // A graphic of another kind is discarded here, with an OnChange for the swap.
  if (!dynamic_cast<TBitmap*>(graphic_.get())) {
    Install(std::make_unique<TBitmap>());
  }
  return static_cast<TBitmap&>(*graphic_);
}

TIcon& TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(graphic_.get())) {
    Install(std::make_unique<TIcon>());
  }
  return static_cast<TIcon&>(*graphic_);
}

void TPicture::ReadData(std::span<const std::uint8_t> data) {
  if (data.empty()) {
    Install(nullptr);
    return;
  }
  const std::size_t nameLength = data[0];
  // Example: bytes 5,'T','I','c','o','n',... name TIcon; a leading 5 with only 3 bytes after it
  // fails. data.size() - 1 cannot wrap because empty data returned above.
  if (nameLength == 0 || nameLength > data.size() - 1) {
    throw EInvalidGraphic("Picture data does not name a graphic class");
  }
  const std::string className(data.begin() + 1, data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
  const auto& classes = GraphicClasses();
  const auto found = classes.find(className);
  if (found == classes.end()) {
    throw EInvalidGraphic("Unknown picture format '" + className + "'");
  }
  // The graphic is read into a fresh object and installed only on success, so a throw leaves the
  // current one.
  std::unique_ptr<TGraphic> graphic = found->second();
  graphic->ReadData(data.subspan(1 + nameLength));
  Install(std::move(graphic));
}

std::vector<std::uint8_t> TPicture::WriteData() const {
  if (!graphic_) {
    return {};
  }
  const std::string name = graphic_->ClassName();
  std::vector<std::uint8_t> data;
  // Mirrors ReadData's leading length byte; an empty picture writes nothing, which ReadData reads
  // back as empty.
  data.push_back(static_cast<std::uint8_t>(name.size()));
  data.insert(data.end(), name.begin(), name.end());
  const std::vector<std::uint8_t> stored = graphic_->WriteData();
  data.insert(data.end(), stored.begin(), stored.end());
  return data;
}

const TClassInfo& TPicture::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TPicture", &TPersistent::StaticClassInfo());
    c.AddProperty(BinaryProperty<TPicture>("Data", &TPicture::SetData));
    return c;
  }();
  return info;
}
