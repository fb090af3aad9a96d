#pragma once

#include <functional>

#include "framework/NotifyEvent.h"
#include "framework/Persistent.h"

// Base of fonts, brushes and pens: a description that turns into a platform
// object on demand. OnChange lets the owner (a canvas, a control) react, for
// instance by taking the old platform object out of its device context
// before the object is deleted.
class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;

  virtual void Changed();

 private:
  friend class TCanvas;
  // The canvas using the object hears of a change before OnChange, whatever
  // OnChange is set to, so it can take the old handle out of its DC in time.
  std::function<void()> ownerChanged_;
};
