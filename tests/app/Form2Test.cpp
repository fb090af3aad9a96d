// The About window as start-up builds it from its stored definition.
#include "app/Form2.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/controls/Label.h"
#include "framework/controls/StandardControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/CodePage.h"
#include "platform/text/DcText.h"

namespace {

// The About window as the program builds it, with a way to reach its labels.
class TAboutForm : public TForm2 {
 public:
  // Constructing it runs TForm2's constructor, so each test sees the window as start-up builds it;
  // the tests hand it to app as owner and never delete it, leaving that to the owner.
  explicit TAboutForm(TComponent* owner) : TForm2(owner) {}
  // FindComponent searches the form's owned components by name; dynamic_cast gives null both for a
  // missing name and for a component that is not a label, which the loop's ASSERT_NE catches.
  TLabel* Label(const char* name) const { return dynamic_cast<TLabel*>(FindComponent(name)); }
};

class AboutFormTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Must run before any form is built, so the label class named in the stored definition can be
    // found by name while reading.
    RegisterStandardControls();
  }
};

TEST_F(AboutFormTest, EveryStoredValueReachesTheFormAndItsLabels) {
  auto* about = new TAboutForm(app.get());
  EXPECT_FALSE(about->Visible());
  EXPECT_EQ(about->Left(), 370);
  EXPECT_EQ(about->Top(), 233);
  EXPECT_EQ(about->ClientWidth(), 294);
  EXPECT_EQ(about->ClientHeight(), 172);
  EXPECT_EQ(about->BorderStyle(), bsSingle);
  EXPECT_EQ(about->BorderIcons(), biSystemMenu | biMinimize);
  EXPECT_EQ(about->Color(), clBtnFace);
  // The caption is compared after conversion to the Arabic code page, so the expected text is
  // given as bytes of that code page.
  EXPECT_EQ(Utf8ToCodePage(about->Caption(), CP_ARABIC),
            "\xe3\xda\xe1\xe6\xe3\xc7\xca \xda\xe4 \xc7\xe1\xe3\xc8\xd1\xe3\xcc");
  EXPECT_EQ(about->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(about->Font().Height(), -11);
  EXPECT_EQ(about->Font().Color(), clWindowText);
  EXPECT_EQ(about->Font().Charset(), DEFAULT_CHARSET);
  // The form's own click handler is bound; the second test shows that it ends ShowModal.
  EXPECT_TRUE(static_cast<bool>(about->OnClick));

  struct Expected {
    const char* name;
    RECT bounds;
    const char* face;
    TFontCharset charset;
    int height;
    TFontStyles style;
    TCursor cursor;
  };
  const Expected labels[] = {
      {"sLabelFX1", {48, 64, 235, 94}, "Arabic Transparent", ARABIC_CHARSET, -19, 0, crDefault},
      {"sLabelFX2", {88, 96, 208, 130}, "Comic Sans MS", ANSI_CHARSET, -19, 0, crDefault},
      {"sLabelFX3", {48, 16, 245, 51}, "Comic Sans MS", ANSI_CHARSET, -19, fsBold, crDefault},
      {"sLabelFX4", {0, 152, 136, 173}, "MS Sans Serif", DEFAULT_CHARSET, -11, fsUnderline, crHandPoint},
  };
  for (const Expected& e : labels) {
    SCOPED_TRACE(e.name);
    TLabel* label = about->Label(e.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), about);
    // Stored where the definition puts them, then fitted to their text as
    // this system's fonts draw it: never cut off.
    EXPECT_EQ(label->Left(), e.bounds.left);
    EXPECT_EQ(label->Top(), e.bounds.top);
    SIZE text{};
    // Measures each caption in a memory DC with the label's own font selected, and selects the old
    // object back before deleting the DC.
    const HDC dc = CreateCompatibleDC(HDC());
    const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(label->Font().Handle()));
    GetTextExtentPoint32(dc, label->Caption(), &text);
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_GE(label->Width(), text.cx);
    EXPECT_GE(label->Height(), text.cy);
    EXPECT_EQ(label->Font().Name(), e.face);
    EXPECT_EQ(label->Font().Charset(), e.charset);
    EXPECT_EQ(label->Font().Height(), e.height);
    EXPECT_EQ(label->Font().Style(), e.style);
    EXPECT_EQ(label->Font().Color(), clBlack);
    // All four labels use their own black font rather than following the form's window-text font.
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Cursor(), e.cursor);
    EXPECT_FALSE(static_cast<bool>(label->OnClick));
  }
  EXPECT_EQ(Utf8ToCodePage(about->Label("sLabelFX1")->Caption(), CP_ARABIC),
            ":\xca\xe3\xca \xc8\xd1\xe3\xcc\xc9 \xc7\xe1\xc8\xd1\xe3\xcc\xc9 \xc8\xe6\xc7\xd3\xd8\xc9");
  EXPECT_EQ(about->Label("sLabelFX2")->Caption(), "Quorvan");
  EXPECT_EQ(about->Label("sLabelFX3")->Caption(), "Vexlor EditorV1.0");
}

TEST_F(AboutFormTest, LabelClicksDoNothingAndAClickBesideThemClosesItEveryTime) {
  auto* about = new TAboutForm(app.get());
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    // Each step runs while ShowModal below is running: two label clicks, then a check that the
    // window is still up and a click on bare client area.
    Script({
        [&] { backend.Click(CentreOf(*about->Label("sLabelFX4"))); },
        [&] { backend.Click(CentreOf(*about->Label("sLabelFX2"))); },
        [&] {
          EXPECT_TRUE(about->Visible());
          // (280,140) lies inside the 294x172 client area but right of every label, whose right
          // edges reach at most 245, so the click lands on the form itself.
          backend.Click(about->ClientToScreen({280, 140}));
        },
    });
    // Closing through the form's click yields mrCancel, and ScriptDone confirms that every
    // scripted step ran.
    EXPECT_EQ(about->ShowModal(), mrCancel);
    EXPECT_TRUE(ScriptDone());
    EXPECT_FALSE(about->Visible());
    EXPECT_EQ(about->Label("sLabelFX2")->Caption(), "Quorvan");
  }
}

}  // namespace
