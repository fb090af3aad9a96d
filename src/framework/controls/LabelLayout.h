#pragma once

#include <string>

#include "framework/controls/TextAlignment.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

// How a label's caption is drawn: alignment, wrapping, and whether "&" marks
// an accelerator (ShowAccelChar) or is shown as it stands.
unsigned LabelDrawFlags(TAlignment alignment, bool wordWrap, bool showAccelChar);

// The caption's size in the font selected into dc: one line per line break,
// or broken into lines no wider than `width` when wordWrap. An empty caption
// still measures one line high, so an auto-sized label does not collapse.
SIZE MeasureLabelText(HDC dc, const std::string& caption, int width, bool wordWrap, bool showAccelChar);

// Where text of size `text` is drawn in `client`: across the whole width
// (the flags align it there), placed vertically by layout.
RECT LabelTextRect(const RECT& client, SIZE text, TTextLayout layout);

// The bounds an auto-sized label takes for text of size `text`. Without word
// wrap the label keeps the edge its alignment anchors (left, right or centre)
// and fits its width to the text; with word wrap the width stays and only the
// height follows the text.
RECT AutoSizeLabelBounds(const RECT& bounds, SIZE text, bool wordWrap, TAlignment alignment);
