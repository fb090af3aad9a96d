#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// A key with the modifiers held while it is pressed: "Ctrl+S", "Alt+F4",
// "Shift+Tab", "Enter". Modifiers are Ctrl, Shift and Alt; keys are letters,
// digits, F1..F12 and the named keys (Enter, Escape, Tab, Space, Backspace,
// Delete, Insert, Home, End, PageUp, PageDown, Left, Right, Up, Down).
struct KeyCombo {
  std::vector<UINT> Modifiers;  // virtual keys, in the order written
  UINT Key = 0;
};

// Empty for an unknown name or a combination without a key.
std::optional<KeyCombo> ParseKeyCombo(std::string_view text);
