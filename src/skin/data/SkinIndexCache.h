#pragma once

#include <cstdint>

#include "skin/data/TsSkinTables.h"

// Section and image indexes that painting asks for all the time, looked up
// once per skin change. -1 throughout means none.
struct SkinIndexCache {
  using Index16 = std::int16_t;

  // A scroll-bar part: its section and the images painting needs of it.
  struct ScrollPart {
    Index16 Section = -1;
    Index16 BordersMask = -1;
    Index16 Pattern = -1;
    Index16 HotPattern = -1;
    Index16 GlyphMask = -1;  // buttons and sliders only
  };

  Index16 GlobalInfo = -1;

  Index16 TabTop = -1;
  Index16 TabBottom = -1;
  Index16 TabLeft = -1;
  Index16 TabRight = -1;
  Index16 TabTopBordersMask = -1;
  Index16 TabBottomBordersMask = -1;
  Index16 TabLeftBordersMask = -1;
  Index16 TabRightBordersMask = -1;

  ScrollPart ScrollBtnTop;
  ScrollPart ScrollBtnBottom;
  ScrollPart ScrollBtnLeft;
  ScrollPart ScrollBtnRight;
  ScrollPart ScrollSliderV;
  ScrollPart ScrollSliderH;
  ScrollPart ScrollBar1H;
  ScrollPart ScrollBar1V;
  ScrollPart ScrollBar2H;
  ScrollPart ScrollBar2V;

  // Check-box and radio-button glyphs of GLOBALINFO.
  Index16 BoxChecked = -1;
  Index16 BoxUnchecked = -1;
  Index16 BoxGrayed = -1;
  Index16 RadioChecked = -1;
  Index16 RadioUnchecked = -1;
  Index16 RadioGrayed = -1;
  Index16 SmallChecked = -1;
  Index16 SmallUnchecked = -1;
  Index16 SmallGrayed = -1;

  int ComboBtn = -1;
  int ComboBtnBordersMask = -1;
  int ComboBtnPattern = -1;
  int ComboBtnHotPattern = -1;
  int ComboBoxGlyphMask = -1;
};

// Fills every field from the skin, in the order the fields are declared.
// An index too large for a 16-bit field is kept as none rather than cut.
void PrepareIndexCache(const TsSkinTables& skin, SkinIndexCache& cache);
