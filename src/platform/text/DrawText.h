#pragma once

#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextTarget.h"

// Format flags of DrawText, with the platform's values.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;

struct DRAWTEXTPARAMS {
  UINT cbSize = sizeof(DRAWTEXTPARAMS);
  int iTabLength = 0;  // tab stops in average character widths; 0 means 8
  int iLeftMargin = 0;
  int iRightMargin = 0;
  UINT uiLengthDrawn = 0;  // out: bytes of the text processed
};

// Draws UTF-8 text formatted in `rect` (logical coordinates) as the platform's
// DrawText does, and returns the height of the text; with DT_VCENTER or
// DT_BOTTOM on a single line, the offset from rect.top to the bottom of the
// text. With DT_CALCRECT nothing is drawn: rect.right and rect.bottom are set
// to fit the text (for DT_WORDBREAK only the height grows, the width becomes
// the widest line; the whole text is measured, never shortened by an
// ellipsis). Empty text measures 0 x 0 and returns 0.
//
// "&" marks the next character as the accelerator (underlined; "&&" is one
// literal "&") unless DT_NOPREFIX; DT_HIDEPREFIX removes the marks without
// underlining. Lines are one font height apart (plus the external leading
// with DT_EXTERNALLEADING). DT_VCENTER and DT_BOTTOM apply to single lines
// only. Without DT_EXPANDTABS a tab shows as a blank. DT_END_ELLIPSIS shortens
// each line that does not fit, or with DT_WORDBREAK the last line that fits
// in the rectangle's height. DT_RTLREADING makes right to left the base
// reading order; it does not change the alignment. Invalid UTF-8 is drawn with
// replacement characters. A target without a surface only measures.
int DrawText(const TextTarget& target, const FontRequest& font, std::string_view text, RECT& rect, UINT format);

// DrawText with tab length and left and right margins.
int DrawTextEx(const TextTarget& target, const FontRequest& font, std::string_view text, RECT& rect, UINT format,
               DRAWTEXTPARAMS* params);

// Where DrawText would put the text, without drawing it.
struct DrawTextLayout {
  std::vector<RECT> Lines;  // the logical cell of each line: its width by the font's height
  int Result = 0;           // what DrawText returns
  RECT CalcRect;            // what DT_CALCRECT makes of the rectangle
};
DrawTextLayout LayoutDrawText(const FontRequest& font, std::string_view text, const RECT& rect, UINT format,
                              const DRAWTEXTPARAMS* params = nullptr);
