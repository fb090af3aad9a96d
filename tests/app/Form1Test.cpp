// The main window as start-up builds it from its stored definition, with the
// program's own icon and glyphs.
#include "app/Editor.h"
#include "app/Form1.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/MainMenu.h"
#include "framework/PropertyHelpers.h"
#include "framework/StandardComponents.h"
#include "framework/Timer.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Image.h"
#include "framework/controls/Memo.h"
#include "framework/controls/Panel.h"
#include "framework/controls/StandardControls.h"
#include "framework/graphics/Icon.h"
#include "platform/window/WindowApi.h"
#include "skin/controls/TsGauge.h"
#include "skin/controls/TsPanel.h"
#include "skin/data/TsSkinManager.h"

namespace {

// Returns null both when no component has that name and when it has another type, because
// dynamic_cast yields null.
template <class T>
T* Find(const TComponent& owner, const char* name) {
  return dynamic_cast<T*>(owner.FindComponent(name));
}

class MainFormTest : public FrameworkTest {
 protected:
  // The editor's classes are registered before each test builds a form from its stored definition.
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterEditorClasses();
  }
};

// Checks that each stored control exists, has its stored parent, and carries the values in its
// definition.
TEST_F(MainFormTest, StoredControlsAreBuiltWithTheirValues) {
  auto* main = new TForm1(app.get());
  auto* memo = Find<TMemo>(*main, "Memo1");
  auto* panel = Find<TsPanel>(*main, "sPanel1");
  auto* gauge = Find<TsGauge>(*main, "sGauge1");
  auto* group = Find<TGroupBox>(*main, "GroupBox1");
  auto* image = Find<TImage>(*main, "Image1");
  auto* open = Find<TBitBtn>(*main, "sBitBtn1");
  auto* save = Find<TBitBtn>(*main, "sBitBtn2");
  // Stopping here keeps the checks below from dereferencing a control that was not found.
  ASSERT_TRUE(memo && panel && gauge && group && image && open && save);

  EXPECT_EQ(memo->BoundsRect(), (RECT{0, 0, 585, 289}));
  EXPECT_EQ(memo->ScrollBars(), ssVertical);
  EXPECT_TRUE(memo->WordWrap());
  EXPECT_FALSE(memo->ReadOnly());
  EXPECT_EQ(memo->Font().Style(), fsBold);
  EXPECT_EQ(memo->Text(), "");

  // The stored bounds are kept as they are, including the panel's negative left edge.
  EXPECT_EQ(panel->BoundsRect(), (RECT{-8, 288, 585, 353}));
  EXPECT_EQ(panel->BevelOuter(), bvRaised);
  EXPECT_EQ(gauge->Parent(), panel);
  EXPECT_EQ(gauge->BoundsRect(), (RECT{296, 20, 537, 50}));
  EXPECT_EQ(gauge->Progress(), 0);
  EXPECT_EQ(gauge->MinValue(), 0);
  EXPECT_EQ(gauge->MaxValue(), 100);
  EXPECT_EQ(gauge->ForeColor(), clBlack);
  EXPECT_EQ(gauge->Suffix(), "%");
  EXPECT_EQ(gauge->SkinData().SkinSection(), "GAUGE");
  EXPECT_EQ(panel->SkinData().SkinSection(), "PANEL");
  EXPECT_EQ(panel->Caption(), "");
  EXPECT_EQ(group->Parent(), panel);
  EXPECT_EQ(group->BoundsRect(), (RECT{16, 8, 273, 57}));

  EXPECT_EQ(image->Parent(), group);
  EXPECT_EQ(image->Cursor(), crHandPoint);
  // The picture holds an icon of 12 images, each 32 pixels wide, rather than some other graphic
  // type.
  auto* icon = dynamic_cast<TIcon*>(image->Picture().Graphic());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->ImageCount(), 12);
  EXPECT_EQ(icon->Width(), 32);

  EXPECT_EQ(open->Parent(), group);
  EXPECT_EQ(open->Caption(), "&Open");
  EXPECT_EQ(open->Glyph().Width(), 18);
  EXPECT_EQ(open->Glyph().Height(), 14);
  EXPECT_TRUE(open->Enabled());
  EXPECT_EQ(save->Caption(), "&Save");
  EXPECT_EQ(save->Glyph().Height(), 17);
  EXPECT_FALSE(save->Enabled());
  EXPECT_EQ(main->Menu(), Find<TMainMenu>(*main, "MainMenu1"));
  EXPECT_EQ(main->Caption(), "..:: Vexlor Editor V1.0 ::..  ..:: By : Quorvan ::..");
  EXPECT_EQ(main->ClientWidth(), 584);
  EXPECT_EQ(main->ClientHeight(), 352);
  EXPECT_EQ(main->BorderIcons(), biSystemMenu | biMinimize);
  struct TimerValues {
    const char* Name;
    unsigned Interval;
    bool Enabled;
  };
  // Each timer's stored interval and enabled state are checked; SCOPED_TRACE names the timer in
  // any failure.
  for (const TimerValues& t : {TimerValues{"Timer1", 100, true}, {"Timer2", 1, false}, {"Timer3", 3000, false}}) {
    SCOPED_TRACE(t.Name);
    EXPECT_EQ(Find<TTimer>(*main, t.Name)->Interval(), t.Interval);
    EXPECT_EQ(Find<TTimer>(*main, t.Name)->Enabled(), t.Enabled);
  }
}

// Closing runs a fade through the window's opacity before the program ends.
TEST_F(MainFormTest, ClosingFadesTheWindowOutOver800MsAndEndsTheProgram) {
  TForm1* main = nullptr;
  app->CreateForm(main);
  main->Show();
  Pump();
  const HWND window = main->Handle();
  const std::uint64_t start = clock.NowMs();
  // The close is posted before the loop starts, so it is handled inside Run.
  PostMessage(window, WM_CLOSE, 0, 0);
  app->Run();  // returns once the main window has closed
  // The backend records every opacity change. Every step here belongs to this window, the first is
  // already below 255 and the last is fully transparent.
  const auto& steps = backend.Input().OpacitySteps;
  ASSERT_FALSE(steps.empty());
  for (const auto& step : steps)
    EXPECT_EQ(step.Window, window);
  EXPECT_LT(steps.front().Alpha, 255);
  EXPECT_EQ(steps.back().Alpha, 0);
  // The elapsed time on the test clock shows the fade lasted at least 800 ms.
  EXPECT_GE(clock.NowMs() - start, 800u);
  // At the end the window is either destroyed or no longer visible.
  EXPECT_FALSE(IsWindow(window) && IsWindowVisible(window));
}

}  // namespace
