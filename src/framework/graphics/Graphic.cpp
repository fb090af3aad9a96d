/*
 * Change tracking, the transparency flag and stream loading shared by the graphic kinds.
 */
#include "framework/graphics/Graphic.h"

#include <iterator>

#include "framework/ClassInfo.h"
#include "platform/image/EInvalidGraphic.h"

void TGraphic::SetTransparent(bool transparent) {
  if (transparent != transparent_) {
    transparent_ = transparent;
    Changed();
  }
}

void TGraphic::SetModified(bool modified) {
  // True goes through Changed so listeners hear of it; false only clears the flag, silently.
  if (modified) {
    Changed();
  } else {
    modified_ = false;
  }
}

void TGraphic::LoadFromStream(std::istream& stream) {
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  // Only a stream error aborts; reaching the end of the stream is how the read finishes.
  if (stream.bad()) {
    throw EInvalidGraphic("The picture could not be read from its stream");
  }
  LoadFromBytes(data);
}

void TGraphic::Changed() {
  modified_ = true;
  if (ownerChanged_) {
    ownerChanged_();
  }
  if (OnChange) {
    OnChange(this);
  }
}

const TClassInfo& TGraphic::StaticClassInfo() {
  static const TClassInfo info("TGraphic", &TPersistent::StaticClassInfo());
  return info;
}
