// The skinned panel: its look lives in its cache, see-through children
// compose over that cache, and a repaint from a fresh cache composes nothing.
#include <gtest/gtest.h>

#include "SkinControlsFixture.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/Canvas.h"
#include "platform/Dib.h"
#include "skin/controls/ComposeSurface.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/controls/TsPanel.h"

using testing_support::SkinControlsTest;

namespace {

// Each test starts with a form holding one 200x100 panel placed at (8, 10) and skinned from the
// hand-made PANEL section; tests add children and read pixels back.
class PanelTest : public SkinControlsTest {
 protected:
  void SetUp() override {
    SkinControlsTest::SetUp();
    // A gradient so that every pixel row of the panel differs.
    Section("PANEL").GradientPercent = 100;
    // With GradientPercent at 100 the single stage covers the whole panel, so its two colours
    // blend from top to bottom.
    Section("PANEL").GradientArray = {TsGradStage{0x2040C0, 0xC04020, 100, 0, 0}};
    // SEE is fully transparent; a control given this section should show only what lies behind it.
    AddSection("SEE", 0x000000).Transparency = 100;
    form = NewForm({100, 100, 340, 260});
    panel = new TsPanel(form);
    panel->SetParent(form);
    panel->SetBounds(8, 10, 200, 100);
    panel->SetCaption("");
  }
  void ShowAndPaint() {
    form->Show();
    Pump();
    // The panel paints once its parent is ready; a plain form always is.
    panel->Update();
    Pump();
  }
  // A pixel of a control as the screen shows it, in the control's coordinates.
  COLORREF ScreenPixel(TControl& control, int x, int y) {
    // Goes through screen coordinates so the same helper works for a child nested in the panel,
    // whose client origin is offset from the form's by every parent in between.
    const POINT at = form->ScreenToClient(control.ClientToScreen({x, y}));
    return ClientPixel(*form, at.x, at.y);
  }
  // Dereferences the cache bitmap without a check, so it must only be called once the control has
  // painted.
  static Dib CacheOf(TsPanel& p) { return *CacheDib(*p.SkinData().CacheBitmap()); }

  TForm* form = nullptr;
  TsPanel* panel = nullptr;
};

TEST_F(PanelTest, TheScreenShowsTheComposedCache) {
  ShowAndPaint();
  ASSERT_TRUE(panel->SkinData().SkinInForce(false));
  EXPECT_FALSE(panel->SkinData().CacheStale);
  const Dib cache = CacheOf(*panel);
  ASSERT_EQ(cache.Width(), 200);
  for (int y : {0, 50, 99}) {
    // The top, middle and last of the panel's 100 rows must match the cache exactly.
    EXPECT_EQ(ScreenPixel(*panel, 100, y), cache.PixelColor(100, y)) << y;
  }
  // Without differing rows, the loop above would also pass if the screen showed the cache shifted
  // vertically.
  EXPECT_NE(cache.PixelColor(100, 0), cache.PixelColor(100, 99)) << "the gradient runs top to bottom";
}

TEST_F(PanelTest, ASeeThroughChildShowsTheParentsCacheUnderIt) {
  auto* child = new TsPanel(form);
  child->SetParent(panel);
  child->SetBounds(20, 30, 60, 40);
  child->SkinData().SetSkinSection("SEE");
  ShowAndPaint();
  child->Update();
  Pump();
  ASSERT_TRUE(child->SkinData().SkinInForce(false));
  const Dib parentCache = CacheOf(*panel);
  const Dib childCache = CacheOf(*child);
  // Samples every 3rd row and 7th column of the 60x40 child; child pixel (7, 3) lies over parent
  // pixel (27, 33), given the child's bounds at (20, 30).
  for (int y = 0; y < 40; y += 3) {
    for (int x = 0; x < 60; x += 7) {
      ASSERT_EQ(childCache.PixelColor(x, y), parentCache.PixelColor(20 + x, 30 + y)) << x << "," << y;
      ASSERT_EQ(ScreenPixel(*child, x, y), parentCache.PixelColor(20 + x, 30 + y)) << x << "," << y;
    }
  }
}

TEST_F(PanelTest, ARepaintFromAFreshCacheComposesNothing) {
  int painted = 0;
  panel->OnPaint = [&painted](TPersistent*, TCanvas& canvas) {
    ++painted;
    canvas.Brush().SetColor(0x00FF00);
    canvas.FillRect({0, 0, 4, 4});
  };
  ShowAndPaint();
  ASSERT_EQ(painted, 1);
  // The count after the first paint is the baseline; later steps are measured against it.
  const auto composed = SurfaceCompositionCount();
  // A repaint with the cache still valid must reuse it: no new composition, no second OnPaint
  // call, yet the green square drawn on the first call still shows.
  panel->Invalidate();
  panel->Update();
  Pump();
  EXPECT_EQ(SurfaceCompositionCount(), composed);
  EXPECT_EQ(painted, 1) << "the application's drawing is kept in the cache";
  EXPECT_EQ(ScreenPixel(*panel, 1, 1), 0x00FF00u);

  // Widening from 200 to 210 changes the size, so the cache is rebuilt with exactly one
  // composition and one more OnPaint call.
  panel->SetBounds(8, 10, 210, 100);
  panel->Update();
  Pump();
  EXPECT_EQ(SurfaceCompositionCount(), composed + 1) << "a new size rebuilds the cache once";
  EXPECT_EQ(painted, 2);
}

TEST_F(PanelTest, AChildWaitsUntilItsParentHasBuiltItsCache) {
  auto* child = new TsPanel(form);
  child->SetParent(panel);
  child->SetBounds(20, 30, 60, 40);
  form->Show();
  Pump();
  // Marking the parent's cache stale by hand must hold the child's painting until the parent has
  // repainted and cleared the flag.
  panel->SkinData().CacheStale = true;
  EXPECT_TRUE(child->SkinData().IsPaintSuspended());
  panel->Update();
  panel->Invalidate();
  Pump();
  EXPECT_FALSE(panel->SkinData().CacheStale);
  EXPECT_FALSE(child->SkinData().IsPaintSuspended());
}

}  // namespace
