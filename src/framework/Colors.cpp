/*
 * Converts colour values to RGB and colour names to values. Negative values stand for system
 * colours, whose low byte is passed to GetSysColor. Other values keep only their low 24 bits.
 * Names are matched against the table without regard to case.
 */
#include "framework/Colors.h"

#include <cctype>

#include "platform/SysColors.h"

COLORREF ColorToRGB(TColor color) {
  // Only the low byte of a negative value selects the system colour.
  if (color < 0) {
    return GetSysColor(color & 0xFF);
  }
  // The top byte is dropped, so 0x01FF8000 gives 0xFF8000.
  return static_cast<COLORREF>(color) & 0xFFFFFFu;
}

namespace {

struct NamedColor {
  const char* Name;
  TColor Color;
};

// Searched front to back by IdentToColor, with the names spelled as stored definitions write them.
constexpr NamedColor ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuBar", clMenuBar},
};

bool EqualsIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  // Stops at the end of either string.
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  // True only if both strings end together, so "clBlu" does not match "clBlue".
  return i == a.size() && b[i] == '\0';
}

}  // namespace

// On no match, color is left unchanged and the result is false.
bool IdentToColor(const std::string& name, TColor& color) {
  for (const NamedColor& entry : ColorNames) {
    if (EqualsIgnoringCase(name, entry.Name)) {
      color = entry.Color;
      return true;
    }
  }
  return false;
}
