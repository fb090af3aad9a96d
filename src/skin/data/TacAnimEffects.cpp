/*
 * Registers the animation option classes with the framework's class info, so their properties can
 * be read and set by name. Setting the button events also updates the engine when the owning
 * manager is the primary one.
 */
#include "skin/data/TacAnimEffects.h"

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"

void TacBtnEffects::SetEvents(TacBtnEvents value) {
  events_ = value;
  // Only the engine's primary manager pushes its choice to SkinEngine().AnimatedButtonEvents. With
  // no manager, or another manager, only events_ changes.
  if (manager_ && SkinEngine().PrimaryManager == manager_) {
    SkinEngine().AnimatedButtonEvents = value;
  }
}

const TClassInfo& TacBtnEffects::StaticClassInfo() {
  // Built once, on the first call, by a lambda run on the spot; later calls return the same
  // object.
  static const TClassInfo info = [] {
    TClassInfo c("TacBtnEffects", &TPersistent::StaticClassInfo());
    // Each element name is paired with its flag. Writes go through SetEvents, so values set by
    // name update the engine too.
    c.AddProperty(SetProperty<TacBtnEffects>("Events", &TacBtnEffects::SetEvents,
                                             {{"beMouseEnter", beMouseEnter},
                                              {"beMouseLeave", beMouseLeave},
                                              {"beMouseDown", beMouseDown},
                                              {"beMouseUp", beMouseUp}}));
    return c;
  }();
  return info;
}

const TClassInfo& TacAnimation::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TacAnimation", &TPersistent::StaticClassInfo());
    c.AddProperty(BooleanProperty<TacAnimation>("Active", &TacAnimation::SetActive));
    // Stored as a 16-bit integer, so Time holds 0 to 65535 milliseconds.
    c.AddProperty(IntegerProperty<TacAnimation, std::uint16_t>("Time", &TacAnimation::SetTime));
    return c;
  }();
  return info;
}

const TClassInfo& TacAnimEffects::StaticClassInfo() {
  static const TClassInfo info = [] {
    auto sub = [](const char* name, auto member) {
      // The empty second field and an accessor returning the member's address let the framework
      // reach the nested object itself. An object that is not a TacAnimEffects gets null.
      return TPropertyInfo{name, {}, [member](TPersistent& object) -> TPersistent* {
                             auto* effects = dynamic_cast<TacAnimEffects*>(&object);
                             return effects ? &(effects->*member) : nullptr;
                           }};
    };
    TClassInfo c("TacAnimEffects", &TPersistent::StaticClassInfo());
    c.AddProperty(sub("Buttons", &TacAnimEffects::Buttons));
    c.AddProperty(sub("DialogShow", &TacAnimEffects::DialogShow));
    c.AddProperty(sub("FormShow", &TacAnimEffects::FormShow));
    c.AddProperty(sub("PageChange", &TacAnimEffects::PageChange));
    c.AddProperty(sub("SkinChanging", &TacAnimEffects::SkinChanging));
    return c;
  }();
  return info;
}
