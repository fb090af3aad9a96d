/*
 * Builds a small bordered form that mixes several kinds of child: windowless graphic controls, a
 * custom-painted windowed strip holding graphic children of its own, native edit and button
 * windows, and a bottom-aligned swatch. It then checks sample pixels to see where each was painted
 * and saves a PNG of the window. Graphic controls paint on their parent's canvas in the parent's
 * coordinates. Swatches inside the strip are therefore offset by the strip's position on the form.
 */
#include <filesystem>
#include <string>

#include "framework/ClassInfo.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/controls/CustomControl.h"
#include "framework/controls/GraphicControl.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/EditMessages.h"

namespace {

// A caption drawn by its parent.
class TCaption : public TGraphicControl {
 public:
  explicit TCaption(TComponent* owner) : TGraphicControl(owner) {}

 protected:
  void Paint() override {
    // A clear brush draws the text over whatever the parent painted, with no background box behind
    // it.
    Canvas().Brush().SetStyle(bsClear);
    Canvas().TextOut(0, 0, Caption());
  }
};

// A framed swatch drawn by its parent.
class TSwatch : public TGraphicControl {
 public:
  explicit TSwatch(TComponent* owner) : TGraphicControl(owner) {}

 protected:
  void Paint() override {
    Canvas().Brush().SetColor(Color());
    Canvas().Pen().SetColor(clBlack);
    // Rectangle fills with the brush colour and outlines with the black pen, so every inner pixel,
    // including the centre, is the swatch colour.
    Canvas().Rectangle(0, 0, Width(), Height());
  }
};

// A window that draws a title strip and holds graphic children of its own.
class TStrip : public TCustomControl {
 public:
  explicit TStrip(TComponent* owner) : TCustomControl(owner) {}

 protected:
  // Fills the whole client area white, then a 20-pixel navy title band with the caption in bold
  // white. The graphic children appear over this painting.
  void Paint() override {
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(ClientRect());
    Canvas().Brush().SetColor(clNavy);
    Canvas().FillRect({0, 0, Width(), 20});
    Canvas().Font().SetColor(clWhite);
    Canvas().Font().SetStyle(fsBold);
    Canvas().Brush().SetStyle(bsClear);
    Canvas().TextOut(6, 3, Caption());
  }
};

// Wraps a native window class named by the template argument. A pointer template argument needs a
// named array with static storage, hence the namespace-scope arrays below.
template <const char* StandardClass>
class TStandard : public TWinControl {
 public:
  explicit TStandard(TComponent* owner) : TWinControl(owner) {}
  DWORD ExtraStyle = 0;

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    // ExtraStyle is or-ed in after the subclassing, so it takes effect only if it is set before
    // the window is made.
    CreateSubClass(params, StandardClass);
    params.Style |= ExtraStyle;
  }
};
constexpr char EditClass[] = "edit";
constexpr char ButtonClass[] = "button";

class FormScreenshotTest : public FrameworkTest {};

TEST_F(FormScreenshotTest, SmallFormWithGraphicAndWindowedChildren) {
  TForm* form = NewForm({100, 100, 420, 330});
  form->SetCaption("Framework form");
  form->SetBorderStyle(bsSingle);
  // The client size is set after the border style, so the frame is sized around a 300 by 190
  // client area.
  form->SetClientWidth(300);
  form->SetClientHeight(190);

  auto* title = new TCaption(form);
  title->SetParent(form);
  title->SetBounds(12, 12, 200, 16);
  title->SetCaption("Name of the key file:");

  auto* edit = new TStandard<EditClass>(form);
  edit->ExtraStyle = ES_AUTOHSCROLL | WS_BORDER;
  edit->SetParent(form);
  edit->SetBounds(12, 32, 276, 22);
  edit->SetCaption("notes.key");

  auto* strip = new TStrip(form);
  strip->SetParent(form);
  strip->SetBounds(12, 64, 180, 80);
  strip->SetCaption("Colours");
  const TColor colours[] = {clRed, clLime, clBlue, clYellow};
  for (int i = 0; i < 4; ++i) {
    auto* swatch = new TSwatch(form);
    swatch->SetParent(strip);
    swatch->SetBounds(10 + i * 40, 32, 30, 30);
    swatch->SetColor(colours[i]);
  }

  auto* button = new TStandard<ButtonClass>(form);
  button->SetParent(form);
  button->SetBounds(208, 150, 80, 26);
  button->SetCaption("OK");

  auto* aligned = new TSwatch(form);
  aligned->SetParent(form);
  // alBottom stretches the swatch across the client width at the bottom. With height 6 and a
  // client height of 190, it covers rows 184 to 189.
  aligned->SetAlign(alBottom);
  aligned->SetHeight(6);
  aligned->SetColor(clGreen);

  form->Show();
  Pump();

  // Layout facts: the graphic children landed where they were put, in their
  // parent's coordinates, over the form's and the strip's own painting.
  EXPECT_EQ(ClientPixel(*form, 5, 5), ColorToRGB(clBtnFace));
  // The strip's origin (12, 64), plus the first swatch's offset (10, 32), plus half its 30-pixel
  // size.
  EXPECT_EQ(ClientPixel(*form, 12 + 10 + 15, 64 + 32 + 15), ColorToRGB(clRed));
  EXPECT_EQ(ClientPixel(*form, 12 + 130 + 15, 64 + 32 + 15), ColorToRGB(clYellow));
  // x = 187 lies right of the last swatch, which ends at 12 + 130 + 30 = 172, and y = 114 lies
  // below the 20-pixel title band, so the strip's white shows.
  EXPECT_EQ(ClientPixel(*form, 12 + 175, 64 + 50), ColorToRGB(clWhite));
  EXPECT_EQ(ClientPixel(*form, 12 + 100, 64 + 2), ColorToRGB(clNavy));
  // Row 187 falls inside the bottom-aligned swatch's rows 184 to 189.
  EXPECT_EQ(ClientPixel(*form, 150, 187), ColorToRGB(clGreen));
  // The caption set before the handle existed became the edit window's text.
  EXPECT_EQ(edit->Text(), "notes.key");

  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  const std::string path = std::string(VX_TEST_OUTPUT_DIR) + "/framework-form.png";
  ASSERT_TRUE(HeadlessBackend::WindowShotPng(form->Handle(), path));
}

}  // namespace
