/*
 * Reads menu mnemonics from captions, finds items by a typed key and steps to the next selectable
 * item. FindMnemonic and NextMenuItem look the menu up through FindMenuData and give -1 positions
 * for an unknown menu. Both walk the item list circularly, so a search wraps past either end.
 */
#include "platform/menu/MenuNavigation.h"

#include "platform/menu/MenuData.h"
#include "platform/text/Utf8.h"

namespace {

// Decodes one UTF-8 character at offset; when Utf8SequenceLength reports 0 for the sequence, the
// result is U+FFFD.
char32_t Decode(std::string_view text, std::size_t offset) {
  std::size_t n = Utf8SequenceLength(text, offset);
  if (n == 0) {
    return 0xFFFD;
  }
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[offset + i])); };
  switch (n) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

char32_t Fold(char32_t c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

bool Selectable(const MenuItemData& item) { return !item.IsSeparator() && item.IsEnabled(); }

}  // namespace

char32_t MnemonicOf(std::string_view caption) {
  // Stopping one short of the end ignores a trailing "&". "&&" skips both characters, so "A&&B"
  // has no mnemonic.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') {
      continue;
    }
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return Fold(Decode(caption, i + 1));
  }
  return 0;
}

MnemonicMatch FindMnemonic(HMENU menu, char32_t key, int after) {
  MnemonicMatch match;
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr || key == 0) {
    return match;
  }
  const int count = static_cast<int>(data->Items.size());
  key = Fold(key);
  int found = 0;
  // An out-of-range start becomes -1, so the scan begins at item 0. With 5 items and after = 3 the
  // order is 4, 0, 1, 2, 3, so the item itself is tried last.
  int start = after < -1 || after >= count ? -1 : after;
  for (int step = 1; step <= count; ++step) {
    int i = (start + step) % count;
    const MenuItemData& item = data->Items[static_cast<std::size_t>(i)];
    if (item.IsSeparator() || MnemonicOf(item.Text) != key) {
      continue;
    }
    if (found++ == 0) {
      match.Position = i;
    }
  }
  match.Unique = found == 1;
  return match;
}

int NextMenuItem(HMENU menu, int current, int direction) {
  const MenuData* data = FindMenuData(menu);
  if (data == nullptr || data->Items.empty()) {
    return -1;
  }
  const int count = static_cast<int>(data->Items.size());
  const int step = direction < 0 ? -1 : 1;
  if (current < 0 || current >= count) {
    current = step > 0 ? -1 : count;
  }
  for (int n = 1; n <= count; ++n) {
    // Adding count before the second modulo keeps negative indices in range: with 4 items going
    // back from -1, current becomes 4 and the first index tried is 3.
    int i = ((current + step * n) % count + count) % count;
    if (Selectable(data->Items[static_cast<std::size_t>(i)])) {
      return i;
    }
  }
  return -1;
}
