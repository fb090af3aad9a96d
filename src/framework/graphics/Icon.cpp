/*
 * Owns one platform icon plus the file bytes it came from. Loading, assigning, setting and
 * releasing the handle all go through Take, which destroys the old handle, stores the file,
 * recomputes the reported size and raises Changed.
 */
#include "framework/graphics/Icon.h"

#include <utility>

#include "framework/ClassInfo.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Icon.h"
#include "platform/image/IcoDecoder.h"

TIcon::~TIcon() {
  if (handle_) {
    DestroyIcon(handle_);
  }
}

namespace {

// An icon shows at the system's icon size when it has an image of that size,
// as a program's icon does on the desktop; else at its first image's size.
SIZE NaturalSize(const Icon* icon) {
  if (!icon || icon->images.empty()) {
    return {0, 0};
  }
  // Example: with images of 16x16 and of the large size, the large size wins wherever it sits in
  // the list.
  for (const IconImage& image : icon->images) {
    if (image.width == IconSizeLarge && image.height == IconSizeLarge) {
      return {IconSizeLarge, IconSizeLarge};
    }
  }
  return {icon->images.front().width, icon->images.front().height};
}

}  // namespace

void TIcon::Take(HICON icon, std::vector<std::uint8_t> file) {
  // Skipped for the same handle, so taking the current icon again does not destroy it.
  if (handle_ && handle_ != icon) {
    DestroyIcon(handle_);
  }
  handle_ = icon;
  file_ = std::move(file);
  // A null handle, or one with no icon object or no images, gives a 0x0 size.
  const SIZE natural = NaturalSize(icon ? GetIconObject(icon) : nullptr);
  width_ = natural.cx;
  height_ = natural.cy;
  Changed();
}

void TIcon::Assign(const TPersistent& source) {
  const auto* icon = dynamic_cast<const TIcon*>(&source);
  if (!icon) {
    TGraphic::Assign(source);
    return;
  }
  if (icon == this) {
    return;
  }
  if (icon->Empty()) {
    Take(nullptr, {});
    return;
  }
  // The copy is built from the source's images so each TIcon owns and destroys its own handle; the
  // file bytes are copied too so the copy can still be saved.
  const Icon* images = GetIconObject(icon->handle_);
  const HICON copy = images ? CreateIconFromImages(images->images) : HICON();
  if (!copy) {
    throw EInvalidGraphicOperation("The icon cannot be copied");
  }
  Take(copy, icon->file_);
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

void TIcon::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

int TIcon::ImageCount() const {
  const Icon* images = handle_ ? GetIconObject(handle_) : nullptr;
  return images ? static_cast<int>(images->images.size()) : 0;
}

void TIcon::SetHandle(HICON icon) {
  if (icon != handle_) {
    Take(icon, {});
  }
}

HICON TIcon::ReleaseHandle() {
  // The handle is nulled first so Take does not destroy the icon the caller now owns.
  const HICON icon = std::exchange(handle_, HICON());
  Take(nullptr, {});
  return icon;
}

void TIcon::Draw(TCanvas& canvas, const RECT& rect) {
  // The platform reads a zero size as "the first image's", not as nothing.
  if (Empty() || IsRectEmpty(rect)) {
    return;
  }
  DrawIconEx(canvas.Handle(), rect.left, rect.top, handle_, RectWidth(rect), RectHeight(rect), 0, nullptr, DI_NORMAL);
}

void TIcon::LoadFromBytes(std::span<const std::uint8_t> data) {
  // The new icon is taken only after it was built, so a failure here leaves the current one.
  std::vector<IconImage> images = DecodeIco(data);
  const HICON icon = CreateIconFromImages(std::move(images));
  if (!icon) {
    throw EInvalidGraphic("Icon image is not valid: its images do not form an icon");
  }
  Take(icon, std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::vector<std::uint8_t> TIcon::SaveToBytes() const {
  // An empty icon passes and yields no bytes; only a handle without file bytes fails.
  if (handle_ && file_.empty()) {
    throw EInvalidGraphicOperation("The icon was not loaded from a file and cannot be saved");
  }
  return file_;
}

const TClassInfo& TIcon::StaticClassInfo() {
  static const TClassInfo info("TIcon", &TGraphic::StaticClassInfo());
  return info;
}
