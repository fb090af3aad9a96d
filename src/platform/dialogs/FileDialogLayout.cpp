/*
 * Computes every control's rectangle from the client size: the top row is anchored to the top, the
 * name and type rows to the bottom with their buttons on the right, and the file list takes the
 * height between them.
 */
#include "platform/dialogs/FileDialogLayout.h"

#include <algorithm>

FileDialogLayout FileDialogLayout::Compute(SIZE client, bool sizable) {
  // Clamping here is what lays out a too-small client as MinimumClient.
  const int w = std::max(client.cx, MinimumClient.cx);
  const int h = std::max(client.cy, MinimumClient.cy);
  FileDialogLayout l;
  // Top row: label, folder line, up button.
  const int labelRight = Margin + LabelWidth;
  l.FolderLabel = RECT{Margin, Margin + 3, labelRight, Margin + RowHeight};
  l.UpButton = RECT{w - Margin - ButtonHeight, Margin, w - Margin, Margin + ButtonHeight};
  // The folder line stretches between the label and the up button, so only it grows with the width
  // in the top row.
  l.FolderLine = RECT{labelRight + Gap, Margin, l.UpButton.left - Gap, Margin + RowHeight};
  // Bottom two rows: name and type, each with a button on the right.
  const int typeTop = h - Margin - ButtonHeight;
  // At the minimum 360 by 220, typeTop is 220 - 8 - 23 = 189 and nameTop is 189 - 6 - 23 = 160.
  const int nameTop = typeTop - Gap - ButtonHeight;
  const int buttonLeft = w - Margin - ButtonWidth;
  const int fieldLeft = labelRight + Gap;
  const int fieldRight = buttonLeft - Gap;
  l.NameLabel = RECT{Margin, nameTop + 4, labelRight, nameTop + ButtonHeight};
  l.NameEdit = RECT{fieldLeft, nameTop + 1, fieldRight, nameTop + 1 + RowHeight};
  l.OkButton = RECT{buttonLeft, nameTop, w - Margin, nameTop + ButtonHeight};
  l.TypeLabel = RECT{Margin, typeTop + 4, labelRight, typeTop + ButtonHeight};
  l.TypeCombo = RECT{fieldLeft, typeTop + 1, fieldRight, typeTop + 1 + RowHeight};
  l.CancelButton = RECT{buttonLeft, typeTop, w - Margin, typeTop + ButtonHeight};
  // The list takes whatever height is left.
  l.FileList = RECT{Margin, l.UpButton.bottom + Gap, w - Margin, nameTop - Gap};
  if (sizable) {
    // The grip sits flush in the bottom-right corner, ignoring the margin.
    l.SizeGrip = RECT{w - GripSize, h - GripSize, w, h};
  }
  return l;
}
