/*
 * Places a message form's parts with arithmetic alone. The icon sits at the top-left margin, and
 * the text sits beside it or is centred when there is no icon. The button row is centred under the
 * taller of text and icon, and the outer window is centred on the screen.
 */
#include "framework/forms/MessageFormLayout.h"

#include <algorithm>

// Half the screen width, at least 1: 1920 gives 960, and a 1-pixel screen gives 1 instead of 0.
int MessageTextWidthLimit(SIZE screen) { return std::max(screen.cx / 2, 1); }

TMessageFormLayout LayoutMessageForm(SIZE text, bool hasIcon, int buttonCount, SIZE screen, SIZE frame,
                                     const TMessageFormMetrics& m, int minClientWidth) {
  TMessageFormLayout layout;
  buttonCount = std::max(buttonCount, 0);
  const int textLeft = m.Margin + (hasIcon ? m.IconSize + m.IconGap : 0);
  const int textWidth = std::max(text.cx, m.MinTextWidth);
  const int rowWidth = buttonCount * m.ButtonWidth + std::max(buttonCount - 1, 0) * m.ButtonGap;
  const int needed = std::max(textLeft + textWidth + m.Margin, rowWidth + 2 * m.Margin);
  // The title's minimum is capped by the screen, but the content's need is not. With an icon,
  // 200x30 text and two buttons: textLeft 56, row 156, needed max(268, 180) = 268.
  const int clientWidth = std::max(needed, std::min(minClientWidth, screen.cx - frame.cx));
  const int topBlock = std::max(text.cy, hasIcon ? m.IconSize : 0);

  if (hasIcon) {
    layout.Icon = {m.Margin, m.Margin, m.Margin + m.IconSize, m.Margin + m.IconSize};
  }
  // A line shorter than the icon sits level with the icon's middle.
  const int textTop = m.Margin + (topBlock - text.cy) / 2;
  // Centre the text in the space beside the icon when the box is wider than it.
  const int room = clientWidth - m.Margin - textLeft;
  // Continuing that example, the icon case leaves the text at x 56, textTop 12 + (32 - 30) / 2 =
  // 13, and the buttons at y 58 from x (268 - 156) / 2 = 56, giving a client height of 95.
  const int textX = hasIcon ? textLeft : textLeft + (room - text.cx) / 2;
  layout.Text = {textX, textTop, textX + text.cx, textTop + text.cy};

  const int buttonTop = m.Margin + topBlock + m.TextToButtons;
  int x = (clientWidth - rowWidth) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    layout.Buttons.push_back({x, buttonTop, x + m.ButtonWidth, buttonTop + m.ButtonHeight});
    x += m.ButtonWidth + m.ButtonGap;
  }
  const int clientHeight = buttonTop + (buttonCount > 0 ? m.ButtonHeight : 0) + m.Margin;
  layout.Client = {clientWidth, clientHeight};
  // Negative when the outer window is larger than the screen.
  layout.Position = {(screen.cx - (clientWidth + frame.cx)) / 2, (screen.cy - (clientHeight + frame.cy)) / 2};
  return layout;
}
