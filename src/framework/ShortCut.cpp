/*
 * Packs a virtual key and modifier state into one TShortCut word, unpacks it, and converts it to
 * and from text such as "Ctrl+S". KeyText names the keys for both text directions: digits and
 * letters as themselves, function keys as F1 to F24, and a fixed table for the rest.
 * TextToShortCut finds its key by trying KeyText on every value from 1 to 255, so reading and
 * writing use the same names.
 */
#include "framework/ShortCut.h"

#include <cctype>
#include <utility>

#include "platform/window/VirtualKeys.h"

namespace {

struct KeyName {
  unsigned Key;
  const char* Name;
};

constexpr KeyName NamedKeys[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// This order sets the order ShortCutToText writes, Shift+Ctrl+Alt+.
constexpr std::pair<TShortCut, const char*> Modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyText(unsigned key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
    return std::string(1, static_cast<char>(key));
  }
  if (key >= VK_F1 && key <= VK_F1 + 23) {
    return "F" + std::to_string(key - VK_F1 + 1);
  }
  for (const KeyName& k : NamedKeys) {
    if (k.Key == key) {
      return k.Name;
    }
  }
  return {};
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

TShortCut ShortCut(unsigned key, TShiftState shift) {
  // Only the low byte holds the key; a larger key would spill into the modifier bits, so it gives
  // scNone.
  if (key > 0xFF) {
    return scNone;
  }
  TShortCut result = static_cast<TShortCut>(key);
  if (shift & ssShift) {
    result |= scShift;
  }
  if (shift & ssCtrl) {
    result |= scCtrl;
  }
  if (shift & ssAlt) {
    result |= scAlt;
  }
  return result;
}

void ShortCutToKey(TShortCut shortCut, unsigned& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = 0;
  if (shortCut & scShift) {
    shift |= ssShift;
  }
  if (shortCut & scCtrl) {
    shift |= ssCtrl;
  }
  if (shortCut & scAlt) {
    shift |= ssAlt;
  }
}

std::string ShortCutToText(TShortCut shortCut) {
  const std::string key = KeyText(shortCut & 0xFF);
  if (key.empty()) {
    return {};
  }
  std::string text;
  for (const auto& [bit, name] : Modifiers) {
    if (shortCut & bit) {
      text += name;
    }
  }
  return text + key;
}

TShortCut TextToShortCut(std::string_view text) {
  TShortCut modifiers = 0;
  // Strips modifier prefixes, case-insensitively, until a whole pass finds none, so they may come
  // in any order.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [bit, name] : Modifiers) {
      const std::string_view prefix(name);
      if (StartsWithNoCase(text, prefix)) {
        modifiers |= bit;
        text.remove_prefix(prefix.size());
        found = true;
      }
    }
  }
  if (text.empty()) {
    return scNone;
  }
  // Example: "ctrl+s" leaves "s" with scCtrl; KeyText('S') matches at equal length, giving 0x4053,
  // which is 16467.
  for (unsigned key = 1; key <= 0xFF; ++key) {
    const std::string name = KeyText(key);
    if (!name.empty() && name.size() == text.size() && StartsWithNoCase(text, name)) {
      return static_cast<TShortCut>(modifiers | key);
    }
  }
  return scNone;
}
