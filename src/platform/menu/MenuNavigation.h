#pragma once

#include <string_view>

#include "platform/menu/Menu.h"

// Keyboard rules of an open menu, as pure functions over its items, so the
// menu loop only has to apply them.

// The character after the caption's single "&" ("&&" is a literal "&"), in
// upper case for ASCII letters; 0 when the caption has none or the "&" ends
// it. "&File" gives 'F'; "Save &As..." gives 'A'.
char32_t MnemonicOf(std::string_view caption);

struct MnemonicMatch {
  int Position = -1;    // the next matching item after `after`, wrapping; -1 for none
  bool Unique = false;  // the only match: the loop chooses it at once
};
// Items whose mnemonic equals `key` (ASCII letters in either case). Separators
// never match; disabled items match as the platform lets them be reached.
MnemonicMatch FindMnemonic(HMENU menu, char32_t key, int after = -1);

// The next item in `direction` (+1 down or right, -1 up or left) from
// `current`, wrapping around the ends and skipping separators and disabled
// items; from -1 the first (or, going back, the last). -1 when the menu has
// nothing that can be selected.
int NextMenuItem(HMENU menu, int current, int direction);
