/*
 * Parses key combination text such as "Ctrl+Shift+F5" into virtual-key codes. The text is
 * lowercased first, so names match in any case. Every part before the last "+" must be a modifier
 * and the last part must be a key; any unknown part makes the whole result empty.
 */
#include "KeyCombo.h"

#include <cctype>
#include <string>

#include "platform/window/VirtualKeys.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<UINT> Modifier(const std::string& name) {
  if (name == "ctrl" || name == "control")
    return VK_CONTROL;
  if (name == "shift")
    return VK_SHIFT;
  if (name == "alt")
    return VK_MENU;
  return std::nullopt;
}

std::optional<UINT> NamedKey(const std::string& name) {
  struct Entry {
    const char* Name;
    UINT Vk;
  };
  static constexpr Entry Keys[] = {
      {"enter", VK_RETURN}, {"return", VK_RETURN},  {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE}, {"tab", VK_TAB},
      {"space", VK_SPACE},  {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"del", VK_DELETE}, {"insert", VK_INSERT},
      {"home", VK_HOME},    {"end", VK_END},        {"pageup", VK_PRIOR},  {"pgup", VK_PRIOR}, {"pagedown", VK_NEXT},
      {"pgdn", VK_NEXT},    {"left", VK_LEFT},      {"right", VK_RIGHT},   {"up", VK_UP},      {"down", VK_DOWN},
  };
  for (const Entry& e : Keys) {
    if (name == e.Name)
      return e.Vk;
  }
  // A single letter or digit maps to its uppercase character code, which is its virtual key: "s"
  // gives 'S'.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
  if (name.size() >= 2 && name[0] == 'f') {
    const std::string digits = name.substr(1);
    // Allowing at most two digits rejects long names such as "f123" before stoi. "f0" and "f13"
    // pass stoi but fail the range check, while "f01" gives F1.
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      const int n = std::stoi(digits);
      if (n >= 1 && n <= 12)
        return VK_F1 + static_cast<UINT>(n - 1);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyCombo> ParseKeyCombo(std::string_view text) {
  KeyCombo combo;
  std::string rest = Lower(text);
  while (true) {
    // Empty text, a trailing "+" as in "ctrl+", and a lone "+" all leave a final part that no key
    // name matches, so the result is empty.
    const std::size_t plus = rest.find('+', 1);  // "+" alone is not a key here, "Ctrl++" neither
    const std::string part = rest.substr(0, plus);
    if (plus == std::string::npos) {
      const std::optional<UINT> key = NamedKey(part);
      if (!key)
        return std::nullopt;
      combo.Key = *key;
      return combo;
    }
    const std::optional<UINT> modifier = Modifier(part);
    if (!modifier)
      return std::nullopt;
    // Modifiers are kept in the order written, duplicates included.
    combo.Modifiers.push_back(*modifier);
    rest = rest.substr(plus + 1);
  }
}
