#pragma once

#include <cstdint>

#include "platform/window/WindowTypes.h"

// The header every WM_NOTIFY record starts with: who sends it and what it says.
struct NMHDR {
  HWND hwndFrom;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
};
