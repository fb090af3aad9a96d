/*
 * Computes a message box's whole layout without creating a window. The button set, the default
 * button and the icon come from the type bits. The text is measured, wrapped to a width the screen
 * allows. The client size, rectangles, styles, window size and centred position then follow from
 * those measurements and the spacing constants. The four-argument Build uses the system message
 * font; the five-argument one lays out for any given font.
 */
#include "platform/dialogs/MessageBoxModel.h"

#include <algorithm>
#include <cstring>

#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowApi.h"

namespace {

FontRequest MessageFont() {
  NONCLIENTMETRICS metrics;
  FontRequest font;
  // When the query fails, the default FontRequest is used.
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    const NonClientFont& f = metrics.lfMessageFont;
    // strnlen stops at the end of the array when the face name has no NUL.
    font.FaceName.assign(f.lfFaceName, strnlen(f.lfFaceName, sizeof(f.lfFaceName)));
    font.Height = f.lfHeight;
    font.Weight = f.lfWeight;
    font.Italic = f.lfItalic != 0;
    font.CharSet = f.lfCharSet;
  }
  return font;
}

int TextWidth(const FontRequest& font, std::string_view text, UINT format) {
  if (text.empty()) {
    return 0;
  }
  DrawTextLayout l = LayoutDrawText(font, text, RECT{0, 0, 0, 0}, DT_CALCRECT | DT_SINGLELINE | format);
  return l.CalcRect.right - l.CalcRect.left;
}

}  // namespace

// Five eighths of the screen width, never under 160: 1920 gives 1200, while 200 gives 125 and so
// 160.
int MessageBoxModel::MaxTextWidth(const RECT& screen) { return std::max(160, (screen.right - screen.left) * 5 / 8); }

MessageBoxModel MessageBoxModel::Build(std::string_view text, const char* caption, UINT type, const RECT& screen) {
  return Build(text, caption, type, screen, MessageFont());
}

MessageBoxModel MessageBoxModel::Build(std::string_view text, const char* caption, UINT type, const RECT& screen,
                                       const FontRequest& font) {
  MessageBoxModel m;
  m.Text = std::string(text);
  m.Caption = caption != nullptr && *caption != '\0' ? caption : "Error";
  m.Font = font;

  struct Choice {
    int Id;
    const char* Caption;
  };
  std::vector<Choice> choices;
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      choices = {{IDOK, "OK"}};
      m.EscapeResult = IDOK;
      break;
    case MB_OKCANCEL:
      choices = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
      m.EscapeResult = IDCANCEL;
      break;
    case MB_ABORTRETRYIGNORE:
      choices = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
      break;
    case MB_YESNOCANCEL:
      choices = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
      m.EscapeResult = IDCANCEL;
      break;
    case MB_YESNO:
      choices = {{IDYES, "&Yes"}, {IDNO, "&No"}};
      break;
    case MB_RETRYCANCEL:
      choices = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
      m.EscapeResult = IDCANCEL;
      break;
    default:
      // Returns with Valid false and nothing laid out.
      return m;  // not Valid
  }
  m.Valid = true;
  // The default-button field yields 0..15. An index past the set falls back to the first button,
  // so MB_DEFBUTTON3 in a Yes/No box makes Yes the default.
  const auto defaultIndex = static_cast<std::size_t>((type & MB_DEFMASK) >> 8);
  m.DefaultButton = defaultIndex < choices.size() ? static_cast<int>(defaultIndex) : 0;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      m.IconKind = Icon::Hand;
      break;
    case MB_ICONQUESTION:
      m.IconKind = Icon::Question;
      break;
    case MB_ICONEXCLAMATION:
      m.IconKind = Icon::Exclamation;
      break;
    case MB_ICONASTERISK:
      m.IconKind = Icon::Asterisk;
      break;
    default:
      break;
  }

  // The text, wrapped at word boundaries to a width the screen allows. It is
  // shown as written: a path with "&" keeps it.
  m.TextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
  if (type & MB_RIGHT) {
    m.TextFormat |= DT_RIGHT;
  }
  if (type & MB_RTLREADING) {
    m.TextFormat |= DT_RTLREADING;
  }
  TEXTMETRIC tm;
  GetTextMetrics(font, &tm);
  RECT measure{0, 0, MaxTextWidth(screen), 0};
  DrawTextLayout layout = LayoutDrawText(font, m.Text, measure, m.TextFormat | DT_CALCRECT);
  const int textWidth = layout.CalcRect.right - layout.CalcRect.left;
  // At least one line high, so empty text still takes a line's height.
  const int textHeight = std::max<int>(layout.CalcRect.bottom - layout.CalcRect.top, tm.tmHeight);

  const bool hasIcon = m.IconKind != Icon::None;
  const int iconSize = hasIcon ? GetSystemMetrics(SM_CXICON) : 0;
  const int textLeft = Margin + (hasIcon ? iconSize + IconGap : 0);
  const int contentHeight = std::max(textHeight, iconSize);

  int buttonsWidth = 0;
  for (const Choice& c : choices) {
    int width = std::max(ButtonWidth, TextWidth(font, c.Caption, 0) + 2 * ButtonPadding);
    // For now Rect holds only the width, in right; the placement loop below reads it back before
    // setting the real position.
    m.Buttons.push_back(Button{c.Id, c.Caption, RECT{0, 0, width, ButtonHeight}});
    buttonsWidth += width;
  }
  // choices is never empty here, so size() - 1 does not wrap.
  buttonsWidth += ButtonGap * static_cast<int>(choices.size() - 1);

  // Wide enough for the text, the buttons and the caption with its close box.
  const int captionWidth = TextWidth(font, m.Caption, DT_NOPREFIX) + GetSystemMetrics(SM_CXSIZE) + 2 * Margin;
  const int screenWidth = screen.right - screen.left;
  // Only the caption width is capped at the screen width (taken as 0 if negative). For example,
  // 200-pixel text beside a 32-pixel icon needs 11 + 32 + 10 + 200 + 11 = 264, and two 75-wide
  // buttons need 75 + 6 + 75 + 22 = 178, so 264 wins unless the caption needs more.
  m.Client.cx = std::max(
      {textLeft + textWidth + Margin, buttonsWidth + 2 * Margin, std::min(captionWidth, std::max(screenWidth, 0))});
  m.Client.cy = Margin + contentHeight + ButtonAreaGap + ButtonHeight + Margin;

  m.IconRect = hasIcon ? RECT{Margin, Margin, Margin + iconSize, Margin + iconSize} : RECT{};
  // The text is centred vertically against the icon: a 32-pixel icon and a 16-pixel line give
  // textTop 11 + 8 = 19.
  const int textTop = Margin + (contentHeight - textHeight) / 2;
  m.TextRect = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};

  // The buttons are centred as one row under the content.
  int x = (m.Client.cx - buttonsWidth) / 2;
  const int buttonTop = m.Client.cy - Margin - ButtonHeight;
  for (Button& b : m.Buttons) {
    int width = b.Rect.right;
    b.Rect = RECT{x, buttonTop, x + width, buttonTop + ButtonHeight};
    x += width + ButtonGap;
  }

  m.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  m.ExStyle = WS_EX_DLGMODALFRAME | ((type & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
  RECT window{0, 0, m.Client.cx, m.Client.cy};
  // Frame and caption are added so that Position centres the whole window, not just its client
  // area.
  AdjustWindowRectEx(&window, m.Style, false, m.ExStyle);
  m.WindowSize = SIZE{window.right - window.left, window.bottom - window.top};

  // Centred on the screen; a box larger than the screen keeps its top left
  // corner (and so its caption) on it.
  const int screenHeight = screen.bottom - screen.top;
  // A window 2000 wide on a screen 1920 wide gives max(0, -40) = 0, so the window starts at
  // screen.left.
  m.Position.x = screen.left + std::max(0, (screenWidth - m.WindowSize.cx) / 2);
  m.Position.y = screen.top + std::max(0, (screenHeight - m.WindowSize.cy) / 2);
  return m;
}
