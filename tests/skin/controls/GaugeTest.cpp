// The skinned gauge: its range rules, how much of a bar it fills and when
// it must repaint.
#include <gtest/gtest.h>

#include "SkinControlsFixture.h"
#include "skin/controls/TsGauge.h"
#include "skin/controls/TsPanel.h"

using testing_support::SkinControlsTest;

namespace {

// The background and fill colours differ, so every pixel of the bar reads either as filled or as
// empty.
constexpr COLORREF Background = 0xFFFFFF;
constexpr COLORREF Fill = 0x0000FF;

class GaugeTest : public SkinControlsTest {
 protected:
  // Both bar directions take the fill colour, and the caption is turned off so no text pixels fall
  // inside the bar.
  void SetUp() override {
    SkinControlsTest::SetUp();
    Section("GAUGE").Color = Background;
    AddSection("PROGRESSH", Fill);
    AddSection("PROGRESSV", Fill);
    form = NewForm({100, 100, 400, 300});
    gauge = new TsGauge(form);
    gauge->SetParent(form);
    gauge->SetShowText(false);
  }
  // Pump handles the messages posted by Show before Update paints.
  void ShowAndPaint() {
    form->Show();
    Pump();
    form->Update();
  }
  // Maps gauge-relative coordinates to the form's client pixel.
  COLORREF Pixel(int x, int y) { return ClientPixel(*form, gauge->Left() + x, gauge->Top() + y); }

  TForm* form = nullptr;
  TsGauge* gauge = nullptr;
};

TEST_F(GaugeTest, ProgressStaysInsideTheRangeAndTheEndsDoNotCross) {
  const struct {
    int Value;
    int Stored;
  } progress[] = {{150, 100}, {-5, 0}, {100, 100}, {0, 0}, {33, 33}};
  for (const auto& c : progress) {
    gauge->SetProgress(c.Value);
    EXPECT_EQ(gauge->Progress(), c.Stored) << c.Value;
  }
  // Each refusal names the allowed range: a minimum up to max - 1 = 99, or a maximum from min + 1
  // = 1.
  try {
    gauge->SetMinValue(101);
    ADD_FAILURE() << "a minimum above the maximum is refused";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Value must be between -2147483647 and 99");
  }
  try {
    gauge->SetMaxValue(-1);
    ADD_FAILURE() << "a maximum below the minimum is refused";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Value must be between 1 and 2147483647");
  }
  // Raising the minimum to 50 pulls progress up from 33 to 50. With the maximum also at 50 the
  // range is empty.
  gauge->SetMinValue(50);
  EXPECT_EQ(gauge->Progress(), 50) << "progress follows a minimum that passes it";
  gauge->SetMaxValue(50);
  EXPECT_EQ(gauge->Percentage(), 0) << "an empty range is 0 %, not a division by zero";

  // While a definition is read the ends may arrive in any order.
  gauge->SetLoadingState(true);
  // With loading on, a minimum of 200 is accepted while the maximum is still 50.
  gauge->SetMinValue(200);
  gauge->SetMaxValue(300);
  gauge->SetLoadingState(false);
  EXPECT_EQ(gauge->MinValue(), 200);
  EXPECT_EQ(gauge->MaxValue(), 300);
}

TEST_F(GaugeTest, TheBarFillsTheTruncatedShareOfItsLength) {
  const struct {
    TsGaugeKind Kind;
    SIZE Size;
    int Max;
    int Progress;
    int Filled;
  } cases[] = {
      // A third is 33 %: Trunc(241 * 0.33) = 79 of the main window's 241 pixels.
      {gkHorizontalBar, {241, 20}, 3, 1, 79},      {gkHorizontalBar, {100, 20}, 100, 29, 29},
      {gkHorizontalBar, {100, 20}, 100, 100, 100}, {gkHorizontalBar, {100, 20}, 100, 0, 0},
      {gkVerticalBar, {20, 90}, 100, 50, 45},
  };
  // Painted once; every case then changes kind, size, maximum and progress on the same gauge
  // before it updates.
  ShowAndPaint();
  for (const auto& c : cases) {
    gauge->SetKind(c.Kind);
    gauge->SetBounds(10, 10, c.Size.cx, c.Size.cy);
    // The minimum stays 0, so the share is Progress/Max: 29/100 fills 29 of 100 pixels, and 50/100
    // fills 45 of a 90-pixel vertical bar.
    gauge->SetMaxValue(c.Max);
    gauge->SetProgress(c.Progress);
    form->Update();
    const bool horizontal = c.Kind == gkHorizontalBar;
    const int length = horizontal ? c.Size.cx : c.Size.cy;
    int filled = 0;
    // Walks the bar's centre line. Each pixel must be fill or background, and the fill pixels must
    // form one run from the start.
    for (int i = 0; i < length; ++i) {
      // Vertical bars grow up from the bottom.
      const COLORREF p = horizontal ? Pixel(i, c.Size.cy / 2) : Pixel(c.Size.cx / 2, c.Size.cy - 1 - i);
      if (p == Fill) {
        EXPECT_EQ(filled, i) << "the filled part is one run from the start";
        ++filled;
      } else {
        EXPECT_EQ(p, Background);
      }
    }
    EXPECT_EQ(filled, c.Filled) << c.Progress << " of " << c.Max << " over " << length;
  }
}

TEST_F(GaugeTest, AChangeWithinTheSamePercentageTellsButDoesNotRepaint) {
  // 470/1000 is 47 %. 479 stays at 47 %, so OnChange fires but the cache stays fresh. 480 reaches
  // 48 % and marks the cache stale. Setting 480 again fires nothing.
  gauge->SetMaxValue(1000);
  gauge->SetProgress(470);
  ShowAndPaint();
  ASSERT_FALSE(gauge->SkinData().CacheStale);
  int changes = 0;
  gauge->OnChange = [&changes](TPersistent*) { ++changes; };
  gauge->SetProgress(479);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(gauge->SkinData().CacheStale);
  gauge->SetProgress(480);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(gauge->SkinData().CacheStale);
  gauge->SetProgress(480);
  EXPECT_EQ(changes, 2);
}

// On a skinned panel the gauge is painted with the panel's other graphic
// children over the panel's cache: what the screen shows is its own look
// where it lies and the panel's cache around it.
TEST_F(GaugeTest, OnASkinnedPanelItIsPaintedOverThePanelsCache) {
  // The panel's green differs from both gauge colours, so each sampled pixel shows which layer it
  // came from.
  Section("PANEL").Color = 0x00C000;
  auto* panel = new TsPanel(form);
  panel->SetParent(form);
  panel->SetBounds(4, 4, 200, 60);
  panel->SetCaption("");
  gauge->SetParent(panel);
  gauge->SetBounds(10, 10, 100, 20);
  gauge->SetProgress(50);
  ShowAndPaint();
  // The panel is updated as well, so its cache and its graphic children are on screen before the
  // sampling.
  panel->Update();
  const auto screen = [&](int x, int y) { return ClientPixel(*form, panel->Left() + x, panel->Top() + y); };
  // At 50 of 100 the 100-wide bar fills 50 pixels: x = 20 inside the gauge is fill and x = 80 is
  // background. (5,5) and x = 110 lie outside the gauge, on the panel.
  EXPECT_EQ(screen(10 + 20, 20), Fill);
  EXPECT_EQ(screen(10 + 80, 20), Background);
  EXPECT_EQ(screen(5, 5), 0x00C000u);
  EXPECT_EQ(screen(10 + 100, 20), 0x00C000u) << "nothing of the gauge past its right edge";
}

}  // namespace
