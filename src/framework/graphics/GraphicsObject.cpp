/*
 * Registers the class and notifies of changes: the owning canvas's hook first, then OnChange.
 */
#include "framework/graphics/GraphicsObject.h"

#include "framework/ClassInfo.h"

const TClassInfo& TGraphicsObject::StaticClassInfo() {
  static const TClassInfo info("TGraphicsObject", &TPersistent::StaticClassInfo());
  return info;
}

void TGraphicsObject::Changed() {
  if (ownerChanged_) {
    ownerChanged_();
  }
  if (OnChange) {
    OnChange(this);
  }
}
