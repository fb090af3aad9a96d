// The main window's stored definition read into a form class, with small
// pictures in place of the program's icon and glyphs.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/FrameworkTestSupport.h"
#include "framework/MainMenu.h"
#include "framework/PropertyHelpers.h"
#include "framework/StandardComponents.h"
#include "framework/Timer.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/Gauge.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Image.h"
#include "framework/controls/Memo.h"
#include "framework/controls/Panel.h"
#include "framework/controls/StandardControls.h"
#include "framework/graphics/Icon.h"

namespace {

// Reads the whole file in binary mode, so CR LF pairs reach the caller untranslated. A file that
// cannot be opened yields an empty string, and the placeholder checks in Replace then fail.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes each byte as two uppercase hex digits inside braces. For example, bytes 0x0A and 0xFF
// give "{0AFF}", and an empty vector gives "{}". The three-character buffer holds the two digits
// plus snprintf's terminating NUL.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex = "{";
  for (std::uint8_t byte : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", byte);
    hex += digits;
  }
  return hex + "}";
}

// Builds a solid green bitmap of the requested size and returns its serialised bytes as hex. The
// sizes passed in SetUp are the glyph widths and heights the first test reads back.
std::string GlyphData(int width, int height) {
  TBitmap glyph;
  glyph.SetSize(width, height);
  glyph.Canvas().Brush().SetColor(clGreen);
  glyph.Canvas().FillRect(RECT{0, 0, width, height});
  return Hex(glyph.WriteData());
}

// Replaces only the first occurrence. If the placeholder is missing, ASSERT_NE returns from this
// function with the text unchanged and reports the placeholder's name.
void Replace(std::string& text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  ASSERT_NE(at, std::string::npos) << what;
  text.replace(at, what.size(), with);
}

class TMainForm : public TForm {
 public:
  // ReadDefinition runs in this constructor's body, where virtual calls already reach this class's
  // ClassInfo override, so the TForm1 table below is the one in effect while "Form1" is read.
  explicit TMainForm(TComponent* owner, const std::string& definition) : TForm(owner) {
    ReadDefinition(definition, "Form1");
  }
  // Handler names in the order they fired. Timers read from the definition can append here too,
  // which is why the click test filters them out.
  std::vector<std::string> Calls;
  // Stays null unless the definition sets the Menu property, which goes through SetMenu.
  TMainMenu* StoredMenu = nullptr;
  void SetMenu(TMainMenu* menu) { StoredMenu = menu; }

  // Returns nullptr both when no component has that name and when it has another type.
  template <class T>
  T* Find(const char* name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // Built once, on the first call, as a function-local static that names TForm's info as its
  // parent.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TForm1", &TForm::StaticClassInfo());
      // The window's menu bar is wired by the program; the stored reference
      // is only kept here.
      c.AddProperty(ComponentProperty<TMainForm, TMainMenu>("Menu", &TMainForm::SetMenu));
      c.AddMethod("FormClose", PublishedMethod<TCloseEvent>(&TMainForm::FormClose));
      // Each name becomes a published method. Its factory binds the instance being read and
      // returns a TNotifyEvent that appends that name to Calls. The name is copied into the lambda
      // because it outlives this loop.
      for (const char* name : {"Open1Click", "SaveAs1Click", "New1Click", "Exit1Click", "About1Click", "Image1Click",
                               "sBitBtn1Click", "sBitBtn2Click", "Timer1Timer", "Timer2Timer", "Timer3Timer"}) {
        const std::string method = name;
        c.AddMethod(method, [method](TPersistent& instance) -> std::any {
          auto* form = dynamic_cast<TMainForm*>(&instance);
          return TNotifyEvent([form, method](TPersistent*) { form->Calls.push_back(method); });
        });
      }
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  // Only logs the call and leaves the close action as it was.
  void FormClose(TPersistent*, TCloseAction&) { Calls.push_back("FormClose"); }
};

class MainFormTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    RegisterStandardControls();
    RegisterStandardComponents();
    // The definition is the application's own template, found relative to the test data folder. It
    // still holds @ICON@, @OPENGLYPH@ and @SAVEGLYPH@ markers, which the following lines fill in.
    definition = ReadText(std::string(VX_TEST_DATA_DIR) + "/../../src/app/Form1.form.in");
    TPicture icon;
    const std::string ico = ReadText(std::string(VX_TEST_DATA_DIR) + "/ico/sizes.ico");
    // The icon goes through a TPicture so that WriteData produces the picture form the definition
    // expects. The first test checks that the Image's graphic comes back as a TIcon.
    icon.Icon().LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(ico.data()), ico.size()));
    Replace(definition, "@ICON@", Hex(icon.WriteData()));
    Replace(definition, "@OPENGLYPH@", GlyphData(18, 14));
    Replace(definition, "@SAVEGLYPH@", GlyphData(18, 17));
  }
  std::string definition;
};

TEST_F(MainFormTest, StoredControlsAreBuiltWithTheirValues) {
  // The form is given the application as owner and is not deleted here.
  auto* main = new TMainForm(app.get(), definition);
  auto* memo = main->Find<TMemo>("Memo1");
  auto* panel = main->Find<TPanel>("sPanel1");
  auto* gauge = main->Find<TGauge>("sGauge1");
  auto* group = main->Find<TGroupBox>("GroupBox1");
  auto* image = main->Find<TImage>("Image1");
  auto* open = main->Find<TBitBtn>("sBitBtn1");
  auto* save = main->Find<TBitBtn>("sBitBtn2");
  ASSERT_TRUE(memo && panel && gauge && group && image && open && save);

  EXPECT_EQ(memo->BoundsRect(), (RECT{0, 0, 585, 289}));
  EXPECT_EQ(memo->ScrollBars(), ssVertical);
  EXPECT_TRUE(memo->WordWrap());
  EXPECT_FALSE(memo->ReadOnly());
  EXPECT_EQ(memo->Font().Style(), fsBold);
  EXPECT_EQ(memo->Text(), "");

  // The negative left edge comes straight from the stored definition.
  EXPECT_EQ(panel->BoundsRect(), (RECT{-8, 288, 585, 353}));
  EXPECT_EQ(panel->BevelOuter(), bvRaised);
  EXPECT_EQ(gauge->Parent(), panel);
  EXPECT_EQ(gauge->BoundsRect(), (RECT{296, 20, 537, 50}));
  EXPECT_EQ(gauge->Progress(), 0);
  EXPECT_EQ(gauge->MinValue(), 0);
  EXPECT_EQ(gauge->MaxValue(), 100);
  EXPECT_EQ(gauge->ForeColor(), clBlack);
  EXPECT_EQ(group->Parent(), panel);
  EXPECT_EQ(group->BoundsRect(), (RECT{16, 8, 273, 57}));

  EXPECT_EQ(image->Parent(), group);
  EXPECT_EQ(image->Cursor(), crHandPoint);
  EXPECT_NE(dynamic_cast<TIcon*>(image->Picture().Graphic()), nullptr);

  EXPECT_EQ(open->Parent(), group);
  EXPECT_EQ(open->Caption(), "&Open");
  EXPECT_EQ(open->Glyph().Width(), 18);
  EXPECT_EQ(open->Glyph().Height(), 14);
  EXPECT_TRUE(open->Enabled());
  EXPECT_EQ(save->Caption(), "&Save");
  EXPECT_EQ(save->Glyph().Height(), 17);
  EXPECT_FALSE(save->Enabled());
  EXPECT_NE(main->StoredMenu, nullptr);
  EXPECT_EQ(main->Find<TTimer>("Timer2")->Interval(), 1u);
}

TEST_F(MainFormTest, ClicksOnTheIconAndTheButtonsReachTheirHandlers) {
  auto* main = new TMainForm(app.get(), definition);
  // The form is shown and pumped so that the windows exist and have positions before any click is
  // sent to their centres.
  main->Show();
  Pump();
  backend.Click(CentreOf(*main->Find<TImage>("Image1")));
  backend.Click(CentreOf(*main->Find<TBitBtn>("sBitBtn1")));
  backend.Click(CentreOf(*main->Find<TBitBtn>("sBitBtn2")));  // disabled: nothing
  Pump();
  std::vector<std::string> clicks;
  for (const std::string& call : main->Calls) {
    if (call.find("Timer") == std::string::npos) {
      clicks.push_back(call);
    }
  }
  // sBitBtn2 is stored disabled, so its click adds nothing and exactly two entries remain.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Image1Click", "sBitBtn1Click"}));
}

}  // namespace
