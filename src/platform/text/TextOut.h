#pragma once

#include <string_view>

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextTarget.h"

// Text alignment flags (SetTextAlign), with the platform's values. The
// horizontal flags say which edge of the text lies on the reference point,
// the vertical ones whether its top, baseline or bottom does.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT ETO_RTLREADING = 0x0080;

// Draws one line of UTF-8 text with its reference point at logical (x, y),
// placed by `textAlign`. The font's escapement turns the text about the
// reference point in quarter turns (900: reading upwards). Line breaks are
// not drawn; a tab shows as a blank. Returns false when there is no surface.
bool TextOut(const TextTarget& target, const FontRequest& font, int x, int y, std::string_view text,
             UINT textAlign = TA_LEFT | TA_TOP);

// TextOut with a rectangle: ETO_OPAQUE fills it with the background colour
// first, ETO_CLIPPED keeps the text inside it. TA_UPDATECP is the device
// context's business and is ignored here.
bool ExtTextOut(const TextTarget& target, const FontRequest& font, int x, int y, UINT options, const RECT* rect,
                std::string_view text, UINT textAlign = TA_LEFT | TA_TOP);
