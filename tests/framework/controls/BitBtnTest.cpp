/*
 * Tests TBitBtn: which cell of its glyph strip is drawn in each state, clicks and the Kind
 * presets, closing a modal form, and reading glyph and layout from a form definition. The fixture
 * puts a captioned button on a form. FillGlyph builds strips of 8x8 cells, and Count pumps pending
 * messages and then counts the pixels of one colour inside the button in the form's screen image.
 */
#include <cstdio>

#include "ScreenPixels.h"
#include "framework/FormReader.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/StandardControls.h"

namespace {

// Count(SeeThrough) == 0 also relies on nothing else on the button being drawn in this colour.
constexpr TColor SeeThrough = clBlue;

// A strip of `cells` cells of 8x8, cell i in colours[i], each with its
// bottom-left pixel in the see-through colour.
void FillGlyph(TBitmap& glyph, int cells, const TColor* colours) {
  glyph.SetSize(8 * cells, 8);
  for (int c = 0; c < cells; ++c) {
    glyph.Canvas().Brush().SetColor(colours[c]);
    glyph.Canvas().FillRect(RECT{8 * c, 0, 8 * c + 8, 8});
    // The bottom-left pixel of each cell is the one the button leaves undrawn, so a shown cell
    // gives 64 - 1 = 63 pixels of its colour.
    glyph.Canvas().SetPixel(8 * c, 7, SeeThrough);
  }
}

class BitBtnTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterStandardControls();
    form = new TForm(app.get());
    form->SetBounds(100, 100, 300, 200);
    button = new TBitBtn(form);
    button->SetParent(form);
    button->SetBounds(20, 20, 100, 30);
    button->SetCaption("&Open");
  }
  int Count(TColor color) {
    // Pumping first lets pending repaints finish before the pixels are read.
    Pump();
    return FormPixels(*form).Count(*button, ColorToRGB(color));
  }
  TForm* form = nullptr;
  TBitBtn* button = nullptr;
};

// Cell 0 is drawn while enabled and cell 1 while disabled.
TEST_F(BitBtnTest, EachStateShowsItsCellOfTheGlyph) {
  const TColor colours[] = {clRed, clLime};
  FillGlyph(button->Glyph(), 2, colours);
  button->SetNumGlyphs(2);
  form->Show();
  EXPECT_EQ(Count(clRed), 63);  // one cell less its see-through pixel
  EXPECT_EQ(Count(clLime), 0);
  EXPECT_EQ(Count(SeeThrough), 0);

  button->SetEnabled(false);
  EXPECT_EQ(Count(clRed), 0);
  EXPECT_EQ(Count(clLime), 63);

  // With one cell the disabled look is made from it: grey, never its colour.
  button->SetNumGlyphs(1);
  EXPECT_EQ(Count(clRed), 0);
  EXPECT_EQ(Count(clLime), 0);
  EXPECT_GT(Count(clBtnShadow), 0);
}

// With three cells, the third (yellow) is drawn while the mouse holds the button down.
TEST_F(BitBtnTest, PressedButtonShowsItsDownCell) {
  const TColor colours[] = {clRed, clLime, clYellow};
  FillGlyph(button->Glyph(), 3, colours);
  button->SetNumGlyphs(3);
  form->Show();
  Pump();
  backend.Input().MouseDown(CentreOf(*button));
  // Pumped before counting so the pressed state has been painted.
  Pump();
  EXPECT_EQ(Count(clYellow), 63);
  EXPECT_EQ(Count(clRed), 0);
  backend.Input().MouseUp(CentreOf(*button));
  EXPECT_EQ(Count(clRed), 63);
  EXPECT_EQ(Count(clYellow), 0);
}

TEST_F(BitBtnTest, ClickRunsOnClickAndKindsSetCaptionAndResult) {
  int clicks = 0;
  button->OnClick = [&](TPersistent*) { ++clicks; };
  form->Show();
  Pump();
  backend.Click(CentreOf(*button));
  Pump();
  EXPECT_EQ(clicks, 1);

  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault, isCancel;
  };
  // Each kind presets the caption, with or without a mnemonic, and the modal result; Help and
  // Close give mrNone.
  const Case cases[] = {{bkOK, "OK", mrOk, true, false},
                        {bkCancel, "Cancel", mrCancel, false, true},
                        {bkYes, "&Yes", mrYes, true, false},
                        {bkNo, "&No", mrNo, false, true},
                        {bkAbort, "Abort", mrAbort, false, true},
                        {bkRetry, "&Retry", mrRetry, false, false},
                        {bkIgnore, "&Ignore", mrIgnore, false, false},
                        {bkAll, "&All", mrAll, true, false},
                        {bkHelp, "&Help", mrNone, false, false},
                        {bkClose, "&Close", mrNone, false, false}};
  for (const Case& c : cases) {
    // Owned by the form, which frees them; they need no parent to check the properties.
    auto* b = new TBitBtn(form);
    b->SetKind(c.kind);
    EXPECT_EQ(b->Caption(), c.caption);
    EXPECT_EQ(b->ModalResult(), c.result) << c.caption;
    EXPECT_EQ(b->Default(), c.isDefault) << c.caption;
    EXPECT_EQ(b->Cancel(), c.isCancel) << c.caption;
  }
}

TEST_F(BitBtnTest, CloseKindClosesItsModalForm) {
  button->SetKind(bkClose);
  // Script runs the click once ShowModal's loop is running. A Close-kind button has mrNone, yet
  // the modal form ends with mrCancel and is hidden.
  Script({[this] { backend.Click(CentreOf(*button)); }});
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_FALSE(form->Visible());
}

TEST_F(BitBtnTest, GlyphAndLayoutAreReadFromADefinition) {
  TBitmap glyph;
  const TColor colours[] = {clRed, clLime, clYellow};
  FillGlyph(glyph, 3, colours);
  std::string hex;
  // The glyph is written out as hex digits for the `Glyph.Data = {...}` value, the form a
  // definition stores binary data in.
  for (std::uint8_t byte : glyph.WriteData()) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    hex += digits;
  }
  const std::string text =
      "object Host: TForm\n"
      "  object Go: TBitBtn\n"
      "    Left = 5\n"
      "    Caption = '&Go'\n"
      "    Glyph.Data = {" +
      hex +
      "}\n"
      "    NumGlyphs = 3\n"
      "    Layout = blGlyphTop\n"
      "    Margin = 2\n"
      "    Spacing = -1\n"
      "  end\n"
      "end\n";
  auto* host = new TForm(app.get());
  ReadComponent(*host, text, "host");
  auto* go = dynamic_cast<TBitBtn*>(host->FindComponent("Go"));
  ASSERT_NE(go, nullptr);
  // Three 8x8 cells give a 24x8 strip.
  EXPECT_EQ(go->Glyph().Width(), 24);
  EXPECT_EQ(go->Glyph().Height(), 8);
  EXPECT_EQ(go->NumGlyphs(), 3);
  EXPECT_EQ(go->Layout(), blGlyphTop);
  EXPECT_EQ(go->Margin(), 2);
  EXPECT_EQ(go->Spacing(), -1);
  EXPECT_EQ(go->Left(), 5);
  // A control read inside a form definition gets that form as its parent.
  EXPECT_EQ(go->Parent(), host);
}

}  // namespace
