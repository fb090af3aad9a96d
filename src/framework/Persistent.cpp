/*
 * Gives TPersistent an Assign that always throws EConvertAssign, a root class record with no
 * parent, and a class name read from the dynamic ClassInfo.
 */
#include "framework/Persistent.h"

#include "framework/ClassInfo.h"

void TPersistent::Assign(const TPersistent& source) {
  throw EConvertAssign("Cannot assign a " + source.ClassName() + " to a " + ClassName());
}

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info("TPersistent", nullptr);
  return info;
}

std::string TPersistent::ClassName() const { return ClassInfo().Name(); }
