#pragma once

#include "platform/Handles.h"
#include "platform/Types.h"

class TsSkinManager;

// The button events that animate (TacBtnEvent bits).
enum TacBtnEvent : unsigned {
  beMouseEnter = 1u << 0,
  beMouseLeave = 1u << 1,
  beMouseDown = 1u << 2,
  beMouseUp = 1u << 3,
};
using TacBtnEvents = unsigned;
constexpr TacBtnEvents AllButtonEvents = beMouseEnter | beMouseLeave | beMouseDown | beMouseUp;

// What the skin engine keeps for the whole program (user-interface thread
// only): the default manager, what a skin change is doing right now, the
// window-creation hook and what the platform said about itself at start.
struct TacSkinEngineState {
  // The default manager: the first one made, or the last one made default.
  TsSkinManager* PrimaryManager = nullptr;
  // A skin is being loaded or reloaded: animations and painting wait.
  bool SkinLoading = false;
  // A new skin is being announced to the windows.
  bool SkinAnnouncing = false;
  // The skin is being switched off.
  bool SkinRemoving = false;
  // The buttons' animated events, set through the default manager.
  TacBtnEvents AnimatedButtonEvents = AllButtonEvents;
  // The thread's window-creation hook while a skin is in force.
  HHOOK CreationHook;
  // Recorded when the first manager is made.
  bool PlatformRecorded = false;
  bool NtFamily = true;
  int MajorVersion = 6;
};

TacSkinEngineState& SkinEngine();

// Records the platform's family and major version once.
void RecordPlatform();
