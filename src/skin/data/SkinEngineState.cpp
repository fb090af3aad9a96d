/*
 * Holds the single process-wide engine state and fills its platform fields once, from GetVersion.
 */
#include "skin/data/SkinEngineState.h"

#include "platform/window/SystemMetrics.h"

TacSkinEngineState& SkinEngine() {
  static TacSkinEngineState state;
  return state;
}

void RecordPlatform() {
  TacSkinEngineState& state = SkinEngine();
  if (state.PlatformRecorded) {
    return;
  }
  const DWORD version = GetVersion();
  // A clear top bit marks the NT family, and the low byte is the major version.
  state.NtFamily = (version & 0x80000000u) == 0;
  state.MajorVersion = static_cast<int>(version & 0xFF);
  state.PlatformRecorded = true;
}
