#pragma once

#include <string_view>

#include "platform/Handles.h"
#include "platform/gdi/LogFont.h"
#include "platform/text/DrawText.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/text/TextTarget.h"

// The text functions on a device context: the DC's selected font, origins,
// clip and visible region, text colour, background mode and colour and text
// alignment are handed to the text engine. A stale DC fails (0 or false).

FontRequest FontRequestFromLogFont(const LOGFONT& font);
// The DC's text state as the engine's target and font; false for a stale DC.
bool GetDcTextTarget(HDC dc, TextTarget& target, FontRequest& font);

int DrawText(HDC dc, std::string_view text, RECT* rect, UINT format);
int DrawTextEx(HDC dc, std::string_view text, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
// TA_UPDATECP: the text starts at the current position, which moves past it
// (left-to-right alignments).
bool TextOut(HDC dc, int x, int y, std::string_view text);
bool ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text);
bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
