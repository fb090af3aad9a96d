// The common skin data: which section a control gets, how it answers the
// skin commands and what its state questions say.
#include <gtest/gtest.h>

#include "SkinControlsFixture.h"
#include "framework/controls/GraphicControl.h"
#include "framework/controls/Panel.h"
#include "framework/graphics/Bitmap.h"
#include "platform/Dib.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinExchange.h"

using testing_support::SkinControlsTest;
using testing_support::SkinHost;

namespace {

// Every panel built here sits on one white form whose handle is made before the test body runs.
class CommonDataTest : public SkinControlsTest {
 protected:
  // Builds a 100x40 skinned panel at (10,10) inside parent. Its owner is always the form, whatever
  // the parent.
  SkinHost<TPanel>* Panel(TWinControl* parent, int kind = 51) {
    auto* panel = new SkinHost<TPanel>(form, kind);
    panel->SetParent(parent);
    panel->SetBounds(10, 10, 100, 40);
    return panel;
  }
  void SetUp() override {
    SkinControlsTest::SetUp();
    form = NewForm();
    form->SetColor(0xFFFFFF);
    form->HandleNeeded();
  }
  // Builds an SM_SKINCMD message whose wParam packs the command with a low word, such as the 1 or
  // 0 that SKC_SETUPDATING and SKC_SETPARENTUPDATED read. Query commands write their answer back
  // into LParam.
  TMessage Command(WORD command, LPARAM lParam = 0, WORD low = 0) {
    return TMessage{SM_SKINCMD, SkinCommandWParam(command, low), lParam, 0};
  }
  // The fixture's manager pointer, passed as the lParam that the skin-loaded and skin-removed
  // commands compare against.
  LPARAM Manager() const { return reinterpret_cast<LPARAM>(manager.get()); }
  TForm* form = nullptr;
};

TEST_F(CommonDataTest, LoadedTakesTheDefaultSectionOfTheKindOrTheClassName) {
  const struct {
    int Kind;
    const char* Section;
  } cases[] = {{51, "PANEL"},    {52, "PANEL_LOW"},  {161, "GAUGE"},         {94, "BUTTON"},
               {93, "BUTTON"},   {17, "COMBOBOX"},   {227, "EDIT"},          {2, "EDIT"},
               {74, "GROUPBOX"}, {98, "TOOLBUTTON"}, {1, "TGRAPHICCONTROL"}, {500, "TGRAPHICCONTROL"}};
  // Each case uses a fresh owner and fresh data, so a section chosen for one kind cannot carry
  // into the next. Kinds 1 and 500 fall back to the owner's class name in upper case.
  for (const auto& c : cases) {
    TGraphicControl owner(nullptr);
    TsCommonData data(&owner, false);
    data.KindCode = c.Kind;
    data.Loaded();
    EXPECT_EQ(data.SkinSection(), c.Section) << "kind " << c.Kind;
  }
  TGraphicControl owner(nullptr);
  TsCommonData data(&owner, false);
  // Kind 161 takes the GAUGE section, which lies at index 1 in the fixture's skin.
  data.KindCode = 161;
  data.Loaded();
  EXPECT_EQ(data.SectionIndex, 1);
}

TEST_F(CommonDataTest, NoHotKindsAreTheContainerAndProgressKinds) {
  for (int kind : {51, 60, 74, 110, 141, 152, 161}) {
    EXPECT_TRUE(IsNoHotKind(kind)) << kind;
  }
  // 256 + 51 shows that the check does not reduce a kind to its low byte.
  for (int kind : {0, 50, 75, 94, 109, 111, 140, 162, 255, 256 + 51}) {
    EXPECT_FALSE(IsNoHotKind(kind)) << kind;
  }
}

TEST_F(CommonDataTest, SectionNamesAreStoredUpperCasedAndAnEmptyOneIsUnknown) {
  auto* panel = Panel(form);
  const int before = panel->SkinCommandsHeard;
  // A lower-case name is stored as PANEL and found at index 0, and the owner hears the change.
  // Setting the same upper-cased name again sends nothing.
  panel->SkinData.SetSkinSection("panel");
  EXPECT_EQ(panel->SkinData.SkinSection(), "PANEL");
  EXPECT_EQ(panel->SkinData.SectionIndex, 0);
  const int afterFirst = panel->SkinCommandsHeard;
  EXPECT_GT(afterFirst, before) << "the owner hears that it must repaint";
  panel->SkinData.SetSkinSection("PANEL");
  EXPECT_EQ(panel->SkinCommandsHeard, afterFirst);

  // An empty name becomes UNKNOWN with index -1, and then the skin is not in force.
  panel->SkinData.SetSkinSection("");
  EXPECT_EQ(panel->SkinData.SkinSection(), "UNKNOWN");
  EXPECT_EQ(panel->SkinData.SectionIndex, -1);
  EXPECT_FALSE(panel->SkinData.SkinInForce(false));
}

TEST_F(CommonDataTest, SkinCommandsChangeTheStateTheyName) {
  auto* panel = Panel(form);
  TsCommonData& data = panel->SkinData;
  data.Loaded();
  ASSERT_TRUE(data.SkinInForce(true));

  data.CacheStale = false;
  // SKC_INVALIDATE marks the cache stale yet returns false. The query commands below return true
  // and put their answer in LParam.
  TMessage m = Command(SKC_INVALIDATE);
  EXPECT_FALSE(data.HandleSkinCommand(m));
  EXPECT_TRUE(data.CacheStale);

  m = Command(SKC_SETUPDATING, 0, 1);
  data.HandleSkinCommand(m);
  EXPECT_TRUE(data.PaintSuspended);
  m = Command(SKC_SETUPDATING, 0, 0);
  data.HandleSkinCommand(m);
  EXPECT_FALSE(data.PaintSuspended);

  m = Command(SKC_SETPARENTUPDATED, 0, 1);
  data.HandleSkinCommand(m);
  EXPECT_TRUE(data.CacheFrozen);

  // PartlyPainted is cleared first, so the query answers 0 until SKC_SETPARTLYPAINTED sets it.
  data.PartlyPainted = false;
  m = Command(SKC_ISPARTLYPAINTED);
  EXPECT_TRUE(data.HandleSkinCommand(m));
  EXPECT_EQ(m.LParam, 0);
  m = Command(SKC_SETPARTLYPAINTED);
  data.HandleSkinCommand(m);
  m = Command(SKC_ISPARTLYPAINTED);
  data.HandleSkinCommand(m);
  EXPECT_EQ(m.LParam, 1);

  m = Command(SKC_ISSKINNED);
  EXPECT_TRUE(data.HandleSkinCommand(m));
  EXPECT_EQ(m.LParam, 1);
}

TEST_F(CommonDataTest, SkinRemovedActsOnlyForItsOwnManager) {
  auto* panel = Panel(form);
  TsCommonData& data = panel->SkinData;
  data.Loaded();
  data.SizeCache();
  ASSERT_EQ(data.CacheBitmap()->Width(), 100);

  TsSkinManager other(nullptr);
  // A command that names a different manager leaves both the section index and the 100-pixel cache
  // untouched.
  TMessage m = Command(SKC_SKINREMOVED, reinterpret_cast<LPARAM>(&other));
  data.HandleSkinCommand(m);
  EXPECT_EQ(data.SectionIndex, 0);
  EXPECT_EQ(data.CacheBitmap()->Width(), 100);

  // For its own manager the data drops its section (-1), suspends painting and empties the cache.
  // SKC_SKINLOADED brings the section back, but painting stays suspended until SKC_REFRESH, which
  // also marks the cache stale.
  m = Command(SKC_SKINREMOVED, Manager());
  data.HandleSkinCommand(m);
  EXPECT_EQ(data.SectionIndex, -1);
  EXPECT_TRUE(data.PaintSuspended);
  EXPECT_TRUE(data.CacheBitmap()->Empty());

  m = Command(SKC_SKINLOADED, Manager());
  data.HandleSkinCommand(m);
  EXPECT_EQ(data.SectionIndex, 0);
  m = Command(SKC_REFRESH, Manager());
  data.HandleSkinCommand(m);
  EXPECT_FALSE(data.PaintSuspended);
  EXPECT_TRUE(data.CacheStale);
}

TEST_F(CommonDataTest, BackgroundColourAnswerFollowsTheTransparency) {
  // SEE is black and the form is white. At 100 the answer is the form's white, at 0 it is the
  // section's black, and with a custom colour the panel's own 0x123456 wins regardless of
  // transparency.
  TsGeneralData& see = AddSection("SEE", 0x000000);
  const struct {
    int Transparency;
    bool Custom;
    COLORREF Expected;
  } cases[] = {
      // T out of 256, not out of 100: 255 * 50 / 256 rounds down to 49.
      {50, false, 0x313131},
      {100, false, 0xFFFFFF},
      {0, false, 0x000000},
      {0, true, 0x123456},
  };
  auto* panel = Panel(form);
  panel->SetColor(0x123456);
  for (const auto& c : cases) {
    Section("SEE").Transparency = c.Transparency;
    panel->SkinData.SetSkinSection("SEE");
    panel->SkinData.SetCustomColor(c.Custom);
    EXPECT_EQ(AskBgColor(panel), c.Expected) << c.Transparency << (c.Custom ? " custom" : "");
  }
  (void)see;
}

TEST_F(CommonDataTest, AChildDoesNotPaintWhileItsParentsCacheIsStale) {
  auto* parent = Panel(form);
  auto* child = Panel(parent);
  parent->SkinData.Loaded();
  child->SkinData.Loaded();
  parent->SkinData.PaintSuspended = false;
  child->SkinData.PaintSuspended = false;

  // A stale parent cache suspends the child's painting even though the child's own flag is clear.
  // An inactive manager does the same.
  parent->SkinData.CacheStale = true;
  EXPECT_TRUE(child->SkinData.IsPaintSuspended());
  parent->SkinData.CacheStale = false;
  EXPECT_FALSE(child->SkinData.IsPaintSuspended());
  manager->SetActive(false);
  EXPECT_TRUE(child->SkinData.IsPaintSuspended());
}

TEST_F(CommonDataTest, HotStateNeedsTheMouseOnAKindThatHasOne) {
  auto* button = Panel(form, 94);
  button->SkinData.Loaded();
  // Kind 94 turns hot on CM_MOUSEENTER and loses it when disabled. Kind 51 is a no-hot kind, so
  // the same message does not even set MouseInside.
  button->Perform(CM_MOUSEENTER);
  EXPECT_TRUE(button->SkinData.ShowsHotState());
  button->SetEnabled(false);
  EXPECT_FALSE(button->SkinData.ShowsHotState());

  auto* panel = Panel(form, 51);
  panel->Perform(CM_MOUSEENTER);
  EXPECT_FALSE(panel->SkinData.MouseInside);
  EXPECT_FALSE(panel->SkinData.ShowsHotState());
}

TEST_F(CommonDataTest, AskingForTheCacheAnswersTheParentsBitmap) {
  auto* parent = Panel(form);
  auto* child = Panel(parent);
  // Only the parent's cache is sized. The child's question is answered with that 100-pixel-wide
  // bitmap, while the parent, whose parent is the form, gets no ready cache.
  parent->SkinData.SizeCache();
  const CacheRef answer = AskParentCache(child->SkinData);
  EXPECT_TRUE(answer.Ready);
  EXPECT_NE(answer.Bmp, nullptr);
  EXPECT_EQ(answer.Bmp->Width(), 100);
  EXPECT_FALSE(AskParentCache(parent->SkinData).Ready) << "a plain form has no cache";
}

}  // namespace
