/*
 * Tests reading a text form definition into live objects. Sample classes publish typed property
 * setters, nested objects, a collection and methods through function-local TClassInfo tables.
 * ReadComponent parses the text, sets each property through the matching table entry, creates
 * child objects by registered class name, resolves component and event method names, and calls
 * Loaded afterwards. TPart records setter calls and Loaded into a static log that the fixture
 * points at its own vector, which exposes order and loading state. The last test checks
 * ParseFormDefinition's value kinds and syntax errors on their own.
 */
#include "framework/FormReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/FormParser.h"
#include "framework/PropertyHelpers.h"

namespace {

using TNotify = std::function<void(TComponent*)>;

// BorderStyle maps only bsNone and bsSingle, so bsSizeable is rejected when read, although the
// enum has it.
enum TBorder { bsNone, bsSingle, bsSizeable };
// Set members are bit flags; a stored set reads as their OR.
enum TIcons : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TSampleFont : public TPersistent {
 public:
  std::string Name = "Default";
  int Height = 0;
  void SetName(const std::string& n) { Name = n; }
  void SetHeight(int h) { Height = h; }
  static const TClassInfo& StaticClassInfo() {
    // Built once, on first call, by a function-local static initialiser; each entry pairs a stored
    // property name with the setter the reader calls.
    static const TClassInfo info = [] {
      TClassInfo c("TSampleFont", &TPersistent::StaticClassInfo());
      c.AddProperty(StringProperty<TSampleFont>("Name", &TSampleFont::SetName));
      c.AddProperty(IntegerProperty<TSampleFont>("Height", &TSampleFont::SetHeight));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TSkinItem : public TCollectionItem {
 public:
  std::string Name;
  std::vector<std::uint8_t> Data;
  void SetName(const std::string& n) { Name = n; }
  void SetData(const std::vector<std::uint8_t>& d) { Data = d; }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TSkinItem", &TPersistent::StaticClassInfo());
      c.AddProperty(StringProperty<TSkinItem>("Name", &TSkinItem::SetName));
      c.AddProperty(BinaryProperty<TSkinItem>("Data", &TSkinItem::SetData));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// A component that logs what happens to it, so order and loading state show.
class TPart : public TComponent {
 public:
  explicit TPart(TComponent* owner) : TComponent(owner) {}
  // Static because the class table's factory creates parts and cannot be handed the vector; SetUp
  // must set it before any TPart setter runs.
  static std::vector<std::string>* Log;
  TComponent* ParentComponent = nullptr;
  int Left = 0;
  TPart* Buddy = nullptr;
  TNotify OnClick;
  void SetLeft(int v) {
    Left = v;
    // The suffix shows whether the reader had marked the component as loading when the setter ran.
    Log->push_back(Name() + ".Left" + (HasState(csLoading) ? " loading" : ""));
  }
  void SetBuddy(TPart* b) { Buddy = b; }
  void SetOnClick(TNotify f) { OnClick = std::move(f); }
  // The reader passes the enclosing object here; ownership stays with the root form, as the first
  // test's checks show.
  void SetParentComponent(TComponent* parent) override { ParentComponent = parent; }
  void Loaded() override {
    TComponent::Loaded();
    // Logging the buddy's name shows the forward reference was resolved before Loaded.
    Log->push_back(Name() + ".Loaded" + (Buddy ? " buddy=" + Buddy->Name() : ""));
  }
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      // The factory lets the reader create a TPart from its name; TSampleForm has none and is not
      // registered, so it can only be the root passed in.
      TClassInfo c("TPart", &TComponent::StaticClassInfo(), [](TComponent* owner) { return new TPart(owner); });
      c.AddProperty(IntegerProperty<TPart>("Left", &TPart::SetLeft));
      c.AddProperty(ComponentProperty<TPart, TPart>("Buddy", &TPart::SetBuddy));
      c.AddProperty(EventProperty<TPart, TNotify>("OnClick", &TPart::SetOnClick));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
std::vector<std::string>* TPart::Log = nullptr;

class TSampleForm : public TPart {
 public:
  explicit TSampleForm(TComponent* owner) : TPart(owner) {}
  std::string Caption;
  TColor Color = clWhite;
  TBorder Border = bsSizeable;
  unsigned Icons = 0;
  double Version = 0;
  TSampleFont Font;
  TOwnedCollection<TSkinItem> Skins;
  int Clicks = 0;
  void SetCaption(const std::string& c) { Caption = c; }
  void SetColor(TColor c) { Color = c; }
  void SetBorder(TBorder b) { Border = b; }
  void SetIcons(unsigned i) { Icons = i; }
  void SetVersion(double v) { Version = v; }
  TSampleFont& GetFont() { return Font; }
  TOwnedCollection<TSkinItem>& GetSkins() { return Skins; }
  void ButtonClick(TComponent*) { ++Clicks; }
  void Unrelated(int) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      // Naming TPart as base lets Form1 use Left, Buddy and OnClick too: Left = 234 is read, and
      // the OnClick errors concern the method, not an unknown property.
      TClassInfo c("TSampleForm", &TPart::StaticClassInfo());
      c.AddProperty(StringProperty<TSampleForm>("Caption", &TSampleForm::SetCaption));
      c.AddProperty(ColorProperty<TSampleForm>("Color", &TSampleForm::SetColor));
      c.AddProperty(EnumProperty<TSampleForm, TBorder>("BorderStyle", &TSampleForm::SetBorder,
                                                       {{"bsNone", bsNone}, {"bsSingle", bsSingle}}));
      c.AddProperty(SetProperty<TSampleForm>("BorderIcons", &TSampleForm::SetIcons,
                                             {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}}));
      c.AddProperty(RealProperty<TSampleForm>("Version", &TSampleForm::SetVersion));
      // ObjectProperty hands out the nested font by reference, so dotted names such as Font.Name
      // reach its own table.
      c.AddProperty(ObjectProperty<TSampleForm>("Font", &TSampleForm::GetFont));
      c.AddProperty(CollectionProperty<TSampleForm>("Skins", &TSampleForm::GetSkins));
      c.AddMethod("ButtonClick", PublishedMethod<TNotify>(&TSampleForm::ButtonClick));
      // Unrelated takes an int, so it is published but does not fit OnClick's signature.
      c.AddMethod("Unrelated", PublishedMethod<std::function<void(int)>>(&TSampleForm::Unrelated));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class FormReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TPart::Log = &log;
    // Makes TPart findable by its class name when a definition nests one.
    RegisterClass(TPart::StaticClassInfo());
  }
  std::vector<std::string> log;
};

// Caption joins parts with +, where '' is a quote inside a string and #33 adds one character;
// Buddy names Button1 before Button1 is read.
constexpr const char* Sample = R"(object Form1: TSampleForm
  Left = 234
  Caption = '..:: It''s' + ' here ::..' #33
  Color = clBtnFace
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Version = 5.41
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Skins = <
    item
      Name = 'BluePlastic (internal)'
      Data = {415A 7A66
              00}
    end>
  object Panel1: TPart
    Left = -8
    Buddy = Button1   // stored further down
    object Button1: TPart
      Left = 16
      OnClick = ButtonClick
    end
  end
end
)";

}  // namespace

TEST_F(FormReaderTest, ReadsValuesChildrenAndReferences) {
  TSampleForm form(nullptr);
  ReadComponent(form, Sample, "Sample.form");
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Left, 234);
  EXPECT_EQ(form.Caption, "..:: It's here ::..!");
  EXPECT_EQ(form.Color, clBtnFace);
  EXPECT_EQ(form.Border, bsSingle);
  EXPECT_EQ(form.Icons, biSystemMenu | biMinimize);
  EXPECT_DOUBLE_EQ(form.Version, 5.41);
  EXPECT_EQ(form.Font.Name, "MS Sans Serif");
  EXPECT_EQ(form.Font.Height, -11);
  ASSERT_EQ(form.Skins.Count(), 1);
  EXPECT_EQ(form.Skins.Items(0).Name, "BluePlastic (internal)");
  EXPECT_EQ(form.Skins.Items(0).Data, (std::vector<std::uint8_t>{'A', 'Z', 'z', 'f', 0}));

  auto* panel = dynamic_cast<TPart*>(form.FindComponent("Panel1"));
  auto* button = dynamic_cast<TPart*>(form.FindComponent("Button1"));
  ASSERT_TRUE(panel && button);
  // Both belong to the root form; nesting sets only the parent, so Button1's parent is Panel1.
  EXPECT_EQ(panel->Owner(), &form);
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(panel->ParentComponent, &form);
  EXPECT_EQ(button->ParentComponent, panel);
  EXPECT_EQ(panel->Buddy, button);
  ASSERT_TRUE(button->OnClick);
  // The handler is bound to this form instance, so calling it counts clicks on form.
  button->OnClick(button);
  EXPECT_EQ(form.Clicks, 1);
}

TEST_F(FormReaderTest, LoadedRunsAfterEverythingIsRead) {
  TSampleForm form(nullptr);
  ReadComponent(form, Sample, "Sample.form");
  // Every setter runs during reading with csLoading set, in text order, and Loaded runs only after
  // the whole tree is read, root first; by then Panel1 already sees Button1.
  EXPECT_EQ(log, (std::vector<std::string>{"Form1.Left loading", "Panel1.Left loading", "Button1.Left loading",
                                           "Form1.Loaded", "Panel1.Loaded buddy=Button1", "Button1.Loaded"}));
  EXPECT_FALSE(form.HasState(csLoading | csReading));
}

TEST_F(FormReaderTest, ErrorsNameTheDefinitionAndLineAndUndoTheRead) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message leads with the definition name and the line of the offending item.
  const Case cases[] = {
      {"object Form1: TSampleForm\n  Left = 1\n  object X: TNoSuchClass\n  end\nend",
       "Bad.form:3: class TNoSuchClass not found"},
      {"object Form1: TSampleForm\n  object P: TPart\n    Nope = 1\n  end\nend",
       "Bad.form:3: unknown property Nope of TPart"},
      {"object Form1: TSampleForm\n  Font.Nope = 1\nend", "Bad.form:2: unknown property Font.Nope"},
      {"object Form1: TSampleForm\n  Left = 'x'\nend", "Bad.form:2: integer expected for Left, found string"},
      {"object Form1: TSampleForm\n  Left = 99999999999\nend", "Bad.form:2: value out of range for Left"},
      {"object Form1: TSampleForm\n  BorderStyle = bsSizeable\nend",
       "Bad.form:2: 'bsSizeable' is not a value of BorderStyle"},
      {"object Form1: TSampleForm\n  BorderIcons = [biHelp]\nend",
       "Bad.form:2: 'biHelp' is not a member of BorderIcons"},
      {"object Form1: TSampleForm\n  Color = clPlaid\nend", "Bad.form:2: 'clPlaid' is not a colour"},
      {"object Form1: TSampleForm\n  OnClick = Missing\nend",
       "Bad.form:2: method Missing is not published by TSampleForm"},
      {"object Form1: TSampleForm\n  OnClick = Unrelated\nend",
       "Bad.form:2: method Unrelated does not fit the event OnClick"},
      {"object Form1: TSampleForm\n  object P: TPart\n    Buddy = Q\n  end\nend", "Bad.form:3: component Q not found"},
      {"object Form1: TSampleForm\n  object P: TPart\n  end\n  object P: TPart\n  end\nend",
       "Bad.form:4: A component named P already exists"},
      {"object Form1: TOther\nend", "Bad.form:1: the definition is of class TOther, not TSampleForm"},
  };
  for (const Case& c : cases) {
    TSampleForm form(nullptr);
    try {
      ReadComponent(form, c.text, "Bad.form");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // After a failure the read is undone: children created so far are gone and the loading state
    // is cleared.
    EXPECT_EQ(form.ComponentCount(), 0) << c.text;
    EXPECT_FALSE(form.HasState(csLoading)) << c.text;
  }
}

TEST(FormParser, ValueKindsAndSyntaxErrors) {
  const TFormObject o = ParseFormDefinition(
      "object A: TA\n  I = -$1F\n  R = -2.5\n  S = #1605#1593\n  C = cp1256'\xd9\x85'\n  E = []\n  B = {}\nend\n", "x");
  ASSERT_EQ(o.Properties.size(), 6u);
  EXPECT_EQ(std::get<std::int64_t>(o.Properties[0].Value), -31);
  EXPECT_DOUBLE_EQ(std::get<double>(o.Properties[1].Value), -2.5);
  EXPECT_EQ(std::get<std::string>(o.Properties[2].Value), "\xd9\x85\xd8\xb9");
  EXPECT_EQ(std::get<TCodePageText>(o.Properties[3].Value), (TCodePageText{1256, "\xd9\x85"}));
  EXPECT_TRUE(std::get<TIdentifierSet>(o.Properties[4].Value).Items.empty());
  EXPECT_TRUE(std::get<TBinaryData>(o.Properties[5].Value).Bytes.empty());
  // Lines count from 1 at the object line, so B on the seventh line reports 7.
  EXPECT_EQ(o.Properties[5].Line, 7);

  // Cases: an unclosed string, odd or non-hex binary digits, a missing value, a missing or extra
  // end, a missing colon, and a character code above the largest Unicode code point.
  const char* bad[] = {"object A: TA\n  S = 'open\nend",
                       "object A: TA\n  B = {ABC}\nend",
                       "object A: TA\n  B = {XY}\nend",
                       "object A: TA\n  X = \nend",
                       "object A: TA\n",
                       "object A: TA\nend\nend",
                       "object A TA\nend",
                       "object A: TA\n  S = #99999999\nend"};
  for (const char* text : bad) {
    EXPECT_THROW(ParseFormDefinition(text, "x"), EReadError) << text;
  }
}
