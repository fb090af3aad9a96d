#pragma once

#include <string_view>

#include "framework/Colors.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

class TCanvas;
class TsCommonData;

// Each of red, green and blue as c2 + (c1 - c2) * k, rounded to the nearest
// integer: k = 0.4 gives 40 % of c1 against 60 % of c2.
TColor MixColor(TColor c1, TColor c2, double k);

// Writes a caption in the colours of skinData's section: enabled, a
// one-pixel contour in the section's four contour colours (those not -1)
// under the text in its font colour (the hot ones when hot); disabled, once
// in a colour between the font colour and the section colour. Without a
// valid section, or with CustomFont, the canvas's own font colour is used.
// flags are DrawText flags; the text is clipped to rect.
void DrawSkinText(TCanvas& canvas, std::string_view text, bool enabled, RECT rect, UINT flags,
                  const TsCommonData& skinData, bool hot);
