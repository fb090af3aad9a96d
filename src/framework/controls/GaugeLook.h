#pragma once

#include "framework/Colors.h"
#include "framework/EInvalidOperation.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/gdi/LogFont.h"

enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };

// 0 for an empty range; otherwise how far Progress lies into the range, in
// whole percent truncated toward zero.
int GaugePercentage(int minValue, int maxValue, int progress);

// The part of a bar of `length` pixels that `percentage` fills, computed in
// extended precision so that, say, 29 % of 100 is 29 and not 28.
int GaugeFilledLength(int length, int percentage);

// The gauge's range and value with their setter rules: the range ends refuse
// to cross each other (except while a definition is being read, when the
// values may arrive in any order) and Progress is always kept inside them.
class TGaugeRange {
 public:
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  int Percentage() const { return GaugePercentage(min_, max_, progress_); }

  // True when the stored value changed. Progress follows a range end that
  // moves past it, without counting as a change of its own.
  bool SetMinValue(int value, bool loading);
  bool SetMaxValue(int value, bool loading);

  struct ProgressChange {
    bool Changed = false;            // the stored value changed: OnChange is due
    bool PercentageChanged = false;  // the picture changed: a repaint is due
  };
  ProgressChange SetProgress(int value);

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 47;
};

// Everything the plain (unskinned) gauge picture depends on.
struct TGaugeLook {
  int Width = 0;
  int Height = 0;
  TGaugeKind Kind = gkHorizontalBar;
  bool ShowText = true;
  bool SingleBorder = true;
  TColor ForeColor = clBlack;
  TColor BackColor = clWhite;
  int Percentage = 0;
  LOGFONT Font;
};

// Composes the plain gauge picture and copies it to dc at (x, y): a black
// image, the figure laid over it with an exclusive-or copy, then the
// percentage in white laid over the same way so that it shows inverted over
// the bar. A degenerate size paints nothing.
void DrawGaugeLook(HDC dc, int x, int y, const TGaugeLook& look);

// The pie figure in r: an ellipse in back outlined in fore, with the share
// Percentage filled in fore clockwise from the top.
void DrawGaugePie(HDC dc, const RECT& r, const TGaugeLook& look, COLORREF fore, COLORREF back);
// The needle figure: the upper half of an ellipse standing on r's bottom
// edge, its base line, and the needle at Percentage of the half turn.
void DrawGaugeNeedle(HDC dc, const RECT& r, const TGaugeLook& look, COLORREF fore);
