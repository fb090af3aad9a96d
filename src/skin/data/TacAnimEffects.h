/*
 * Holds a skin manager's animation settings as persistent objects. TacAnimEffects owns one
 * button-events option and four timed animations, each built with the manager pointer. Only
 * TacBtnEffects acts on that pointer, in SetEvents. The four animations share one class under
 * different names: they store Active and Time, and only hand the manager out.
 */
#pragma once

#include <cstdint>

#include "framework/Persistent.h"
#include "skin/data/SkinEngineState.h"

class TsSkinManager;

// Which button events animate. Set through the default manager, the choice
// holds for every button of the program.
class TacBtnEffects : public TPersistent {
 public:
  explicit TacBtnEffects(TsSkinManager* manager) : manager_(manager) {}
  TacBtnEvents Events() const { return events_; }
  void SetEvents(TacBtnEvents value);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  // Not owned and may be null; then SetEvents only stores the value.
  TsSkinManager* manager_;
  // Starts as AllButtonEvents without touching the engine.
  TacBtnEvents events_ = AllButtonEvents;
};

// One animation: whether it runs and for how long (milliseconds).
class TacAnimation : public TPersistent {
 public:
  TacAnimation(TsSkinManager* manager, bool active, std::uint16_t time)
      : manager_(manager), active_(active), time_(time) {}
  TsSkinManager* Manager() const { return manager_; }
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  std::uint16_t Time() const { return time_; }
  void SetTime(std::uint16_t value) { time_ = value; }

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  TsSkinManager* manager_;
  bool active_;
  std::uint16_t time_;
};

using TacDialogShow = TacAnimation;
using TacFormShow = TacAnimation;
using TacPageChange = TacAnimation;
using TacSkinChanging = TacAnimation;

// The animation options of a skin manager.
class TacAnimEffects : public TPersistent {
 public:
  // Dialog show and skin change run 100 ms, form show and page change 0 ms, and all start active.
  explicit TacAnimEffects(TsSkinManager* manager)
      : Buttons(manager),
        DialogShow(manager, true, 100),
        FormShow(manager, true, 0),
        PageChange(manager, true, 0),
        SkinChanging(manager, true, 100) {}

  TacBtnEffects Buttons;
  TacDialogShow DialogShow;
  TacFormShow FormShow;
  TacPageChange PageChange;
  TacSkinChanging SkinChanging;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
