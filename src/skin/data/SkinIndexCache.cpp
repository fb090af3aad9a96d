#include "skin/data/SkinIndexCache.h"

#include <limits>

#include "skin/data/SkinLookup.h"

namespace {

using Index16 = SkinIndexCache::Index16;

Index16 Narrow(int index) {
  return index >= 0 && index <= std::numeric_limits<Index16>::max() ? static_cast<Index16>(index) : Index16{-1};
}

Index16 Section(const TsSkinTables& skin, const char* name) { return Narrow(FindSectionIndex(skin, name)); }

Index16 Mask(const TsSkinTables& skin, Index16 section, const char* sectionName, const char* key) {
  return Narrow(FindMaskIndex(skin, section, sectionName, key));
}

// Scroll buttons: borders, pattern, hot pattern, then the glyph.
SkinIndexCache::ScrollPart ScrollButton(const TsSkinTables& skin, const char* name) {
  SkinIndexCache::ScrollPart part;
  part.Section = Section(skin, name);
  part.BordersMask = Mask(skin, part.Section, name, "BORDERSMASK");
  part.Pattern = Mask(skin, part.Section, name, "PATTERN");
  part.HotPattern = Mask(skin, part.Section, name, "HOTPATTERN");
  part.GlyphMask = Mask(skin, part.Section, name, "GLYPHMASK");
  return part;
}

// Sliders: borders, glyph, then pattern and hot pattern.
SkinIndexCache::ScrollPart ScrollSlider(const TsSkinTables& skin, const char* name) {
  SkinIndexCache::ScrollPart part;
  part.Section = Section(skin, name);
  part.BordersMask = Mask(skin, part.Section, name, "BORDERSMASK");
  part.GlyphMask = Mask(skin, part.Section, name, "GLYPHMASK");
  part.Pattern = Mask(skin, part.Section, name, "PATTERN");
  part.HotPattern = Mask(skin, part.Section, name, "HOTPATTERN");
  return part;
}

SkinIndexCache::ScrollPart ScrollBar(const TsSkinTables& skin, const char* name) {
  SkinIndexCache::ScrollPart part;
  part.Section = Section(skin, name);
  part.BordersMask = Mask(skin, part.Section, name, "BORDERSMASK");
  part.Pattern = Mask(skin, part.Section, name, "PATTERN");
  part.HotPattern = Mask(skin, part.Section, name, "HOTPATTERN");
  return part;
}

}  // namespace

void PrepareIndexCache(const TsSkinTables& skin, SkinIndexCache& c) {
  c.GlobalInfo = Section(skin, "GLOBALINFO");

  c.TabTop = Section(skin, "TABTOP");
  c.TabBottom = Section(skin, "TABBOTTOM");
  c.TabLeft = Section(skin, "TABLEFT");
  c.TabRight = Section(skin, "TABRIGHT");
  c.TabTopBordersMask = Mask(skin, c.TabTop, "TABTOP", "BORDERSMASK");
  c.TabBottomBordersMask = Mask(skin, c.TabBottom, "TABBOTTOM", "BORDERSMASK");
  c.TabLeftBordersMask = Mask(skin, c.TabLeft, "TABLEFT", "BORDERSMASK");
  c.TabRightBordersMask = Mask(skin, c.TabRight, "TABRIGHT", "BORDERSMASK");

  c.ScrollBtnTop = ScrollButton(skin, "SCROLLBTNTOP");
  c.ScrollBtnBottom = ScrollButton(skin, "SCROLLBTNBOTTOM");
  c.ScrollBtnLeft = ScrollButton(skin, "SCROLLBTNLEFT");
  c.ScrollBtnRight = ScrollButton(skin, "SCROLLBTNRIGHT");
  c.ScrollSliderV = ScrollSlider(skin, "SCROLLSLIDERV");
  c.ScrollSliderH = ScrollSlider(skin, "SCROLLSLIDERH");
  c.ScrollBar1H = ScrollBar(skin, "SCROLLBAR1H");
  c.ScrollBar1V = ScrollBar(skin, "SCROLLBAR1V");
  c.ScrollBar2H = ScrollBar(skin, "SCROLLBAR2H");
  c.ScrollBar2V = ScrollBar(skin, "SCROLLBAR2V");

  c.BoxChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXCHECKED");
  c.BoxUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXUNCHECKED");
  c.BoxGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXGRAYED");
  c.RadioChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOCHECKED");
  c.RadioUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOUNCHECKED");
  c.RadioGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOGRAYED");
  c.SmallChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLCHECKED");
  c.SmallUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLUNCHECKED");
  c.SmallGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLGRAYED");

  c.ComboBtn = FindSectionIndex(skin, "COMBOBTN");
  c.ComboBtnBordersMask = FindMaskIndexByName(skin, "COMBOBTN", "BORDERSMASK");
  c.ComboBtnPattern = FindTextureIndex(skin, c.ComboBtn, "COMBOBTN", "PATTERN");
  c.ComboBtnHotPattern = FindTextureIndex(skin, c.ComboBtn, "COMBOBTN", "HOTPATTERN");
  c.ComboBoxGlyphMask = FindMaskIndexByName(skin, "COMBOBOX", "GLYPHMASK");
}
