/*
 * Looks up, once per skin, the section and image indexes that painting uses, and stores them in a
 * SkinIndexCache. Tab, scroll-bar and check-glyph indexes pass through Narrow into 16-bit fields,
 * while the combo-box indexes stay full ints. Each image lookup is given the section index found
 * earlier together with the section's name.
 */
#include "skin/data/SkinIndexCache.h"

#include <limits>

#include "skin/data/SkinLookup.h"

namespace {

using Index16 = SkinIndexCache::Index16;

Index16 Narrow(int index) {
  // Negative results and indexes above 32767 both become -1, so 40000 reads as none instead of
  // wrapping to a negative 16-bit value.
  return index >= 0 && index <= std::numeric_limits<Index16>::max() ? static_cast<Index16>(index) : Index16{-1};
}

Index16 Section(const TsSkinTables& skin, const char* name) { return Narrow(FindSectionIndex(skin, name)); }

Index16 Mask(const TsSkinTables& skin, Index16 section, const char* sectionName, const char* key) {
  return Narrow(FindMaskIndex(skin, section, sectionName, key));
}

// A scroll-bar part: its section, then its images. Bars have no glyph.
SkinIndexCache::ScrollPart ScrollPart(const TsSkinTables& skin, const char* name, bool withGlyph) {
  // A new part starts with every field at -1, and GlyphMask keeps that value when withGlyph is
  // false.
  SkinIndexCache::ScrollPart part;
  part.Section = Section(skin, name);
  part.BordersMask = Mask(skin, part.Section, name, "BORDERSMASK");
  part.Pattern = Mask(skin, part.Section, name, "PATTERN");
  part.HotPattern = Mask(skin, part.Section, name, "HOTPATTERN");
  if (withGlyph) {
    part.GlyphMask = Mask(skin, part.Section, name, "GLYPHMASK");
  }
  return part;
}

}  // namespace

void PrepareIndexCache(const TsSkinTables& skin, SkinIndexCache& c) {
  // GLOBALINFO comes first because the check and radio glyph lookups below need its index.
  c.GlobalInfo = Section(skin, "GLOBALINFO");

  c.TabTop = Section(skin, "TABTOP");
  c.TabBottom = Section(skin, "TABBOTTOM");
  c.TabLeft = Section(skin, "TABLEFT");
  c.TabRight = Section(skin, "TABRIGHT");
  // Each borders mask is looked up with the index of its own tab section, so all four sections
  // have to be found first.
  c.TabTopBordersMask = Mask(skin, c.TabTop, "TABTOP", "BORDERSMASK");
  c.TabBottomBordersMask = Mask(skin, c.TabBottom, "TABBOTTOM", "BORDERSMASK");
  c.TabLeftBordersMask = Mask(skin, c.TabLeft, "TABLEFT", "BORDERSMASK");
  c.TabRightBordersMask = Mask(skin, c.TabRight, "TABRIGHT", "BORDERSMASK");

  c.ScrollBtnTop = ScrollPart(skin, "SCROLLBTNTOP", true);
  c.ScrollBtnBottom = ScrollPart(skin, "SCROLLBTNBOTTOM", true);
  c.ScrollBtnLeft = ScrollPart(skin, "SCROLLBTNLEFT", true);
  c.ScrollBtnRight = ScrollPart(skin, "SCROLLBTNRIGHT", true);
  c.ScrollSliderV = ScrollPart(skin, "SCROLLSLIDERV", true);
  c.ScrollSliderH = ScrollPart(skin, "SCROLLSLIDERH", true);
  c.ScrollBar1H = ScrollPart(skin, "SCROLLBAR1H", false);
  c.ScrollBar1V = ScrollPart(skin, "SCROLLBAR1V", false);
  c.ScrollBar2H = ScrollPart(skin, "SCROLLBAR2H", false);
  c.ScrollBar2V = ScrollPart(skin, "SCROLLBAR2V", false);

  c.BoxChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXCHECKED");
  c.BoxUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXUNCHECKED");
  c.BoxGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "BOXGRAYED");
  c.RadioChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOCHECKED");
  c.RadioUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOUNCHECKED");
  c.RadioGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "RADIOGRAYED");
  c.SmallChecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLCHECKED");
  c.SmallUnchecked = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLUNCHECKED");
  c.SmallGrayed = Mask(skin, c.GlobalInfo, "GLOBALINFO", "SMALLGRAYED");

  // The combo-box indexes skip Narrow and keep the full int range. Their borders and glyph masks
  // are found by section name alone.
  c.ComboBtn = FindSectionIndex(skin, "COMBOBTN");
  c.ComboBtnBordersMask = FindMaskIndexByName(skin, "COMBOBTN", "BORDERSMASK");
  c.ComboBtnPattern = FindTextureIndex(skin, c.ComboBtn, "COMBOBTN", "PATTERN");
  c.ComboBtnHotPattern = FindTextureIndex(skin, c.ComboBtn, "COMBOBTN", "HOTPATTERN");
  c.ComboBoxGlyphMask = FindMaskIndexByName(skin, "COMBOBOX", "GLYPHMASK");
}
