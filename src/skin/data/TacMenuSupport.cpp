/*
 * Describes TacMenuSupport's stored properties to the class registry, building the description
 * once on first call. Three properties are read through their setters; ExtraLineFont is reached
 * through the accessor that returns the member font, so it is read into that object.
 */
#include "skin/data/TacMenuSupport.h"

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"

const TClassInfo& TacMenuSupport::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TacMenuSupport", &TPersistent::StaticClassInfo());
    c.AddProperty(StringProperty<TacMenuSupport>("IcoLineSkin", &TacMenuSupport::SetIcoLineSkin));
    c.AddProperty(BooleanProperty<TacMenuSupport>("UseExtraLine", &TacMenuSupport::SetUseExtraLine));
    c.AddProperty(IntegerProperty<TacMenuSupport>("ExtraLineWidth", &TacMenuSupport::SetExtraLineWidth));
    c.AddProperty(ObjectProperty<TacMenuSupport, TFont>("ExtraLineFont", &TacMenuSupport::ExtraLineFont));
    return c;
  }();
  return info;
}
