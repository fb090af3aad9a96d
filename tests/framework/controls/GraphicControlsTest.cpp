// The framework's graphic controls on a form: gauge, label, image, and the
// panel and group box that hold them.
#include "ScreenPixels.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Gauge.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/controls/Memo.h"
#include "framework/controls/Panel.h"
#include "framework/graphics/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/VirtualKeys.h"

namespace {

// Counts Paint calls, so a test can tell a repaint from a mere OnChange.
class TCountingGauge : public TGauge {
 public:
  using TGauge::TGauge;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TGauge::Paint();
  }
};

class GraphicControlsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = new TForm(app.get());
    form->SetBounds(100, 100, 420, 300);
    form->SetColor(clBtnFace);
    // Counts form clicks, to check that clicks on graphic controls stay with them.
    form->OnClick = [this](TPersistent*) { ++formClicks; };
  }
  void ShowForm() {
    form->Show();
    Pump();
  }
  TForm* form = nullptr;
  int formClicks = 0;
};

TEST_F(GraphicControlsTest, GaugeCallsOnChangeButRepaintsOnlyWhenThePercentageMoves) {
  auto* gauge = new TCountingGauge(form);
  gauge->SetParent(form);
  gauge->SetBounds(10, 10, 241, 30);
  gauge->SetMaxValue(1000);
  gauge->SetProgress(470);
  int changes = 0;
  gauge->OnChange = [&](TPersistent*) { ++changes; };
  ShowForm();

  // Reset after showing so only later paints count.
  gauge->Paints = 0;
  // 470 of 1000 and 471 of 1000 are both 47 %, so OnChange runs but nothing repaints.
  gauge->SetProgress(471);  // still 47 %
  Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(gauge->Paints, 0);

  gauge->SetProgress(2000);  // clamped to 100 %
  Pump();
  EXPECT_EQ(gauge->Progress(), 1000);
  EXPECT_EQ(changes, 2);
  EXPECT_GE(gauge->Paints, 1);

  gauge->SetProgress(1000);  // no change at all
  EXPECT_EQ(changes, 2);
  // A minimum above the maximum of 1000 is refused with EInvalidOperation.
  EXPECT_THROW(gauge->SetMinValue(1001), EInvalidOperation);
}

TEST_F(GraphicControlsTest, GaugeOnTheFormShowsThePlainLook) {
  auto* gauge = new TGauge(form);
  gauge->SetParent(form);
  gauge->SetBounds(20, 30, 241, 30);
  gauge->SetMaxValue(3);
  gauge->SetProgress(1);
  gauge->SetShowText(false);
  gauge->SetForeColor(clNavy);
  ShowForm();

  // The same look drawn straight onto a bitmap, compared pixel by pixel.
  TGaugeLook look;
  look.Width = 241;
  look.Height = 30;
  look.ShowText = false;
  look.ForeColor = clNavy;
  // Progress 1 of 3 is 33 % in whole percent.
  look.Percentage = 33;
  HDC dc = CreateCompatibleDC(nullptr);
  // A 241x30 24-bit bitmap selected into a memory DC takes the reference drawing.
  HBITMAP bitmap = CreateBitmap(241, 30, 1, 24, nullptr);
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(bitmap));
  DrawGaugeLook(dc, 0, 0, look);
  const FormPixels pixels(*form);
  int mismatches = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 241; ++x) {
      mismatches += pixels.At(*gauge, x, y) != GetBitmapDib(bitmap)->PixelColor(x, y) ? 1 : 0;
    }
  }
  // The old object goes back into the DC before the bitmap is deleted, as GDI requires.
  SelectObject(dc, old);
  DeleteObject(static_cast<HGDIOBJ>(bitmap));
  DeleteDC(dc);
  EXPECT_EQ(mismatches, 0);
  // 33 % of the 240-pixel inner bar: columns 1..78 are filled.
  EXPECT_EQ(pixels.At(*gauge, 77, 15), ColorToRGB(clNavy));
  EXPECT_EQ(pixels.At(*gauge, 79, 15), ColorToRGB(clWhite));
}

TEST_F(GraphicControlsTest, LabelClicksNeverReachTheForm) {
  auto* silent = new TLabel(form);
  silent->SetParent(form);
  silent->SetBounds(10, 10, 100, 20);
  silent->SetCaption("no handler");
  auto* link = new TLabel(form);
  link->SetParent(form);
  link->SetBounds(10, 40, 100, 20);
  link->SetCaption("handler");
  int linkClicks = 0;
  link->OnClick = [&](TPersistent*) { ++linkClicks; };
  ShowForm();

  // The label without a handler does not pass its click to the form either.
  backend.Click(CentreOf(*silent));
  Pump();
  EXPECT_EQ(formClicks, 0);
  backend.Click(CentreOf(*link));
  Pump();
  EXPECT_EQ(linkClicks, 1);
  EXPECT_EQ(formClicks, 0);
  // This client point lies outside both labels, so the form gets the click.
  backend.Click(form->ClientToScreen({300, 200}));
  Pump();
  EXPECT_EQ(formClicks, 1);
}

TEST_F(GraphicControlsTest, LabelMnemonicFocusesItsControlAndAutoSizeFollowsTheText) {
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetBounds(10, 100, 200, 80);
  auto* other = new TMemo(form);
  other->SetParent(form);
  other->SetBounds(220, 100, 150, 80);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(10, 10, 10, 10);
  label->SetCaption("&Notes");
  label->SetFocusControl(memo);
  ShowForm();

  // The mnemonic moves the focus to the label's FocusControl even from another control.
  other->SetFocus();
  backend.Input().KeyDown(VK_MENU);
  backend.KeyPress('N');
  backend.Input().KeyUp(VK_MENU);
  Pump();
  EXPECT_TRUE(memo->Focused());

  const int oneLine = label->Height();
  const int shortWidth = label->Width();
  EXPECT_GT(oneLine, 0);
  // With AutoSize the longer caption widens the label and stays one line high.
  label->SetCaption("&Notes about the file being edited");
  EXPECT_GT(label->Width(), shortWidth);
  EXPECT_EQ(label->Height(), oneLine);
  label->SetWordWrap(true);
  label->SetWidth(60);
  // With WordWrap the width stays 60 and the text wraps to more than two lines.
  label->SetCaption("Notes about the file being edited");  // a new text fits the label again
  EXPECT_EQ(label->Width(), 60);
  EXPECT_GT(label->Height(), 2 * oneLine);

  delete memo;  // the label lets go of a control that goes
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(GraphicControlsTest, PanelFramesItselfAndHoldsAGroupBoxWhoseImageTakesClicks) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 300, 120);
  auto* group = new TGroupBox(form);
  group->SetParent(panel);
  group->SetBounds(10, 10, 200, 90);
  group->SetCaption("Group");
  auto* image = new TImage(form);
  image->SetParent(group);
  image->SetBounds(20, 30, 33, 33);
  image->SetCenter(true);
  TBitmap& picture = image->Picture().Bitmap();
  picture.SetSize(11, 11);
  picture.Canvas().Brush().SetColor(clRed);
  picture.Canvas().FillRect(RECT{0, 0, 11, 11});
  int imageClicks = 0;
  image->OnClick = [&](TPersistent*) { ++imageClicks; };
  ShowForm();

  const FormPixels pixels(*form);
  // The panel's frame is light at top-left and shadowed at bottom-right, with button face inside.
  EXPECT_EQ(pixels.At(*panel, 0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(pixels.At(*panel, 299, 119), ColorToRGB(clBtnShadow));
  EXPECT_EQ(pixels.At(*panel, 250, 60), ColorToRGB(clBtnFace));
  // The 11x11 picture is centred in 33x33 at offset (33 - 11) / 2 = 11, covering 11..21, so 16 is
  // red and 2 shows the group's face; 11 * 11 = 121 red pixels.
  EXPECT_EQ(pixels.At(*image, 16, 16), ColorToRGB(clRed));  // centred picture
  EXPECT_EQ(pixels.At(*image, 2, 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(pixels.Count(*image, ColorToRGB(clRed)), 121);

  backend.Click(CentreOf(*image));
  Pump();
  EXPECT_EQ(imageClicks, 1);
  // The image takes the click, and the form sees none.
  EXPECT_EQ(formClicks, 0);

  image->SetAutoSize(true);  // the box takes the picture's size
  // AutoSize keeps the top-left 20,30 and takes the picture's 11x11, giving 31,41.
  EXPECT_EQ(image->BoundsRect(), (RECT{20, 30, 31, 41}));
}

}  // namespace
