// Pictures of the plain controls and of a message form, written to the test
// output folder to be looked at, with the facts of each that a wrong drawing
// would change.
#include <climits>
#include <filesystem>

#include "framework/FrameworkTestSupport.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/Button.h"
#include "framework/controls/Gauge.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Image.h"
#include "framework/controls/Label.h"
#include "framework/controls/Memo.h"
#include "framework/controls/Panel.h"
#include "framework/controls/StandardControls.h"
#include "framework/forms/MessageForm.h"
#include "platform/text/CodePage.h"

namespace {

std::string OutputPath(const char* name) {
  std::filesystem::create_directories(VX_TEST_OUTPUT_DIR);
  return std::string(VX_TEST_OUTPUT_DIR) + "/" + name;
}

template <class T>
T* Add(TComponent* owner, TWinControl* parent, RECT bounds) {
  auto* c = new T(owner);
  c->SetParent(parent);
  c->SetBoundsRect(bounds);
  return c;
}

// A small arrow glyph: two cells (up, disabled), olive background as the
// see-through colour.
void ArrowGlyph(TBitmap& glyph) {
  glyph.SetSize(36, 14);
  TCanvas& c = glyph.Canvas();
  c.Brush().SetColor(clOlive);
  c.FillRect(RECT{0, 0, 36, 14});
  for (int cell = 0; cell < 2; ++cell) {
    c.Brush().SetColor(cell == 0 ? clGreen : clGray);
    for (int i = 0; i < 6; ++i) {
      c.FillRect(RECT{cell * 18 + 3 + i, 7 - i, cell * 18 + 4 + i, 7 + i + 1});
    }
    c.FillRect(RECT{cell * 18 + 9, 5, cell * 18 + 15, 10});
  }
}

// A form as the screen shows it, read in the client coordinates of any of
// its controls.
class FormShot {
 public:
  explicit FormShot(TForm& form) : shot_(HeadlessBackend::CaptureWindow(form.Handle())) {
    GetWindowRect(form.Handle(), &window_);
  }

  COLORREF Pixel(const TControl& control, int x, int y) const {
    const POINT at = control.ClientToScreen({x, y});
    return shot_.PixelColor(at.x - window_.left, at.y - window_.top);
  }

  // How many pixels of the control's client area (or of `area` in it) have
  // this colour.
  int Count(const TControl& control, COLORREF colour, RECT area = {0, 0, INT_MAX, INT_MAX}) const {
    int count = 0;
    ForEach(control, area, [&](int, int, COLORREF c) { count += c == colour ? 1 : 0; });
    return count;
  }

  // The box around the pixels darker than `darker` (sum of the channels);
  // empty when there are none.
  RECT DarkBox(const TControl& control, int darker, RECT area = {0, 0, INT_MAX, INT_MAX}) const {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    ForEach(control, area, [&](int x, int y, COLORREF c) {
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < darker) {
        box = {std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
               std::max<int>(box.bottom, y + 1)};
      }
    });
    return box.left == INT_MAX ? RECT{0, 0, 0, 0} : box;
  }

 private:
  template <class F>
  void ForEach(const TControl& control, RECT area, F&& f) const {
    for (int y = std::max(0, area.top); y < std::min(control.ClientHeight(), area.bottom); ++y) {
      for (int x = std::max(0, area.left); x < std::min(control.ClientWidth(), area.right); ++x) {
        f(x, y, Pixel(control, x, y));
      }
    }
  }

  Dib shot_;
  RECT window_{};
};

class ScreenshotTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterStandardControls();
  }
};

TEST_F(ScreenshotTest, OneOfEachControl) {
  auto* form = new TForm(app.get());
  form->SetCaption("Framework controls");
  form->SetBounds(40, 40, 600, 380);
  form->SetColor(clBtnFace);

  auto* memo = Add<TMemo>(form, form, {10, 10, 290, 150});
  memo->SetScrollBars(ssVertical);
  memo->Lines().SetText(
      "A memo on the edit class.\nIts lines follow the window.\n\xd8\xaa\xd9\x85\xd8\xaa "
      "\xd8\xa7\xd9\x84\xd8\xb9\xd9\x85\xd9\x84\xd9\x8a\xd8\xa9");

  auto* group = Add<TGroupBox>(form, form, {300, 10, 580, 150});
  group->SetCaption("Group box");
  auto* label = Add<TLabel>(form, group, {12, 24, 200, 40});
  label->SetCaption("&Label with an accelerator");
  auto* image = Add<TImage>(form, group, {12, 50, 60, 98});
  image->SetCenter(true);
  TBitmap& picture = image->Picture().Bitmap();
  picture.SetSize(32, 32);
  picture.Canvas().Brush().SetColor(clTeal);
  picture.Canvas().FillRect(RECT{0, 0, 32, 32});
  picture.Canvas().Brush().SetColor(clYellow);
  picture.Canvas().Ellipse(RECT{6, 6, 26, 26});
  auto* wrapped = Add<TLabel>(form, group, {80, 50, 270, 130});
  wrapped->SetAutoSize(false);
  wrapped->SetWordWrap(true);
  wrapped->SetAlignment(taCenter);
  wrapped->SetLayout(tlCenter);
  wrapped->SetCaption("A centred label whose words wrap inside its own box.");

  auto* panel = Add<TPanel>(form, form, {10, 160, 580, 330});
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  panel->SetCaption("Panel caption");
  panel->SetAlignment(taLeftJustify);
  auto* open = Add<TBitBtn>(form, panel, {16, 16, 91, 41});
  open->SetCaption("&Open");
  ArrowGlyph(open->Glyph());
  open->SetNumGlyphs(2);
  auto* save = Add<TBitBtn>(form, panel, {100, 16, 175, 41});
  save->SetCaption("&Save");
  ArrowGlyph(save->Glyph());
  save->SetNumGlyphs(2);
  save->SetEnabled(false);
  auto* ok = Add<TBitBtn>(form, panel, {184, 16, 259, 41});
  ok->SetKind(bkOK);
  auto* plain = Add<TButton>(form, panel, {268, 16, 343, 41});
  plain->SetCaption("Button");

  const TGaugeKind kinds[] = {gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle, gkText};
  for (int i = 0; i < 5; ++i) {
    const int left = 16 + i * 70;
    auto* gauge = Add<TGauge>(form, panel, {left, 60, left + (i == 0 ? 130 : 60), 150});
    if (i == 0) {
      gauge->SetBounds(16, 120, 241, 30);
    } else {
      gauge->SetBounds(left + 200, 60, 60, 90);
    }
    gauge->SetKind(kinds[i]);
    gauge->SetProgress(33 + 12 * i);
    gauge->SetForeColor(i == 0 ? clBlack : clNavy);
  }
  form->Show();
  Pump();
  const std::string path = OutputPath("framework-controls.png");
  ASSERT_TRUE(HeadlessBackend::WindowShotPng(form->Handle(), path));

  // The picture sits centred in its 48-pixel box: teal from (20, 58), the
  // group's colour just outside, the yellow disc in the middle.
  const FormShot shot(*form);
  EXPECT_EQ(shot.Pixel(*group, 20, 58), ColorToRGB(clTeal));
  EXPECT_EQ(shot.Pixel(*group, 51, 89), ColorToRGB(clTeal));
  EXPECT_EQ(shot.Pixel(*group, 19, 57), ColorToRGB(clBtnFace));
  EXPECT_EQ(shot.Pixel(*group, 52, 90), ColorToRGB(clBtnFace));
  EXPECT_EQ(shot.Pixel(*group, 36, 74), ColorToRGB(clYellow));
  // The enabled glyph shows its first (green) cell, the disabled one its second (grey).
  EXPECT_GT(shot.Count(*open, ColorToRGB(clGreen)), 20);
  EXPECT_EQ(shot.Count(*save, ColorToRGB(clGreen)), 0);
  EXPECT_GT(shot.Count(*save, ColorToRGB(clGray)), 20);
  // The bar gauges are filled to their progress, 33 % from the left and 45 % from the bottom.
  EXPECT_EQ(shot.Pixel(*panel, 16 + 241 * 25 / 100, 123), ColorToRGB(clBlack));
  EXPECT_EQ(shot.Pixel(*panel, 16 + 241 * 40 / 100, 123), ColorToRGB(clWhite));
  EXPECT_EQ(shot.Pixel(*panel, 286 + 30, 60 + 90 * 60 / 100), ColorToRGB(clNavy));
  EXPECT_EQ(shot.Pixel(*panel, 286 + 10, 60 + 90 * 30 / 100), ColorToRGB(clWhite));
}

TEST_F(ScreenshotTest, ArabicNotice) {
  const std::string notice =
      CodePageToUtf8(" ! \xca\xe3\xca \xc7\xe1\xda\xe3\xe1\xed\xc9 \xc8\xe4\xcc\xc7\xcd", CP_ARABIC);
  app->SetTitle("..:: Vexlor Editor V1.0 ::..");
  const std::string path = OutputPath("framework-message.png");
  bool shot = false;
  Script({[&] {
            backend.MouseMove({0, 0});
          },
          [&] {
            char name[64] = {};
            GetClassName(GetActiveWindow(), name, sizeof name);
            EXPECT_STREQ(name, "TMessageForm");
            shot = HeadlessBackend::WindowShotPng(GetActiveWindow(), path);
            // The notice's text is drawn across its whole measured box and nowhere
            // else above the buttons.
            auto* form = dynamic_cast<TForm*>(FindControl(GetActiveWindow()));
            ASSERT_NE(form, nullptr);
            auto* message = dynamic_cast<TControl*>(form->FindComponent("Message"));
            ASSERT_NE(message, nullptr);
            const RECT box = message->BoundsRect();
            const RECT ink = FormShot(*form).DarkBox(*form, 3 * 0x60, {0, 0, INT_MAX, box.bottom + 4});
            EXPECT_GE(ink.left, box.left) << "text left of its box";
            EXPECT_LE(ink.right, box.right) << "text right of its box";
            EXPECT_GE(RectWidth(ink), RectWidth(box) * 9 / 10) << "text narrower than measured";  // a blank starts it
            EXPECT_GE(ink.top, box.top);
            EXPECT_LE(ink.bottom, box.bottom);
            backend.KeyPress(VK_RETURN);
          }});
  ShowMessage(notice);
  EXPECT_TRUE(shot);
  EXPECT_TRUE(ScriptDone());
}

}  // namespace
