#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ShiftState.h"

// A key with its modifiers in one word: the virtual key in the low byte and
// the modifier bits above it, as stored definitions write it ("ShortCut =
// 16467" is Ctrl+S).
using TShortCut = std::uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(unsigned key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, unsigned& key, TShiftState& shift);

// "Ctrl+S", "Shift+Ctrl+F4", "Del"; empty for no shortcut or a key without a
// name.
std::string ShortCutToText(TShortCut shortCut);
// The reverse, modifiers and key names in any case; 0 when the text names no
// key.
TShortCut TextToShortCut(std::string_view text);
