/*
 * Tests fonts, brushes and pens read from form text through TFontHolder, the messages for bad
 * stored values, the default font and the conversion from points to pixel height at 96 DPI, when
 * the font handle is kept or remade along with its change events, the refusal of Assign across
 * kinds, and how brush and pen handles follow their properties. The font count taken before a
 * scope shows each dropped handle is deleted.
 */
#include "framework/graphics/Font.h"

#include <gtest/gtest.h>

#include "framework/FormParser.h"
#include "framework/FormReader.h"
#include "framework/PropertyHelpers.h"
#include "framework/graphics/Brush.h"
#include "framework/graphics/Pen.h"
#include "platform/gdi/Gdi.h"

namespace {

// A component holding the graphics objects the way controls publish them.
class TFontHolder : public TComponent {
 public:
  explicit TFontHolder(TComponent* owner) : TComponent(owner) {}
  TFont Font;
  TBrush Brush;
  TPen Pen;
  TFont& GetFont() { return Font; }
  TBrush& GetBrush() { return Brush; }
  TPen& GetPen() { return Pen; }
  // The class info registers three object properties so dotted names such as Font.Height or
  // Pen.Mode reach the members.
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = [] {
      TClassInfo c("TFontHolder", &TComponent::StaticClassInfo());
      c.AddProperty(ObjectProperty<TFontHolder>("Font", &TFontHolder::GetFont));
      c.AddProperty(ObjectProperty<TFontHolder>("Brush", &TFontHolder::GetBrush));
      c.AddProperty(ObjectProperty<TFontHolder>("Pen", &TFontHolder::GetPen));
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace

TEST(Font, StoredDefinitionSetsEveryProperty) {
  TFontHolder holder(nullptr);
  ReadComponent(holder,
                "object L: TFontHolder\n"
                "  Font.Charset = ARABIC_CHARSET\n"
                "  Font.Color = clWindowText\n"
                "  Font.Height = -19\n"
                "  Font.Name = 'Arabic Transparent'\n"
                "  Font.Style = [fsBold, fsUnderline]\n"
                "  Font.Pitch = fpFixed\n"
                "  Brush.Color = clRed\n"
                "  Brush.Style = bsClear\n"
                "  Pen.Width = 3\n"
                "  Pen.Mode = pmNotXor\n"
                "  Pen.Style = psDot\n"
                "end\n",
                "Label.form");
  // LogFont shows the stored properties as the LOGFONT fields the handle is made from.
  const LOGFONT lf = holder.Font.LogFont();
  EXPECT_EQ(lf.lfFaceName, "Arabic Transparent");
  EXPECT_EQ(lf.lfHeight, -19);
  // fsBold becomes FW_BOLD and fsUnderline sets lfUnderline to 1, while italic stays 0.
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfCharSet, ARABIC_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  EXPECT_EQ(holder.Font.Color(), clWindowText);
  EXPECT_EQ(holder.Brush.Color(), clRed);
  EXPECT_EQ(holder.Brush.Style(), bsClear);
  EXPECT_EQ(holder.Pen.Width(), 3);
  EXPECT_EQ(holder.Pen.Mode(), pmNotXor);
  EXPECT_EQ(holder.Pen.Style(), psDot);

  TFontHolder numbered(nullptr);
  // A numeric charset is accepted, and Size 12 gives height -16, since 12 * 96 / 72 = 16, negative
  // for a character height.
  ReadComponent(numbered, "object L: TFontHolder\n  Font.Charset = 0\n  Font.Size = 12\nend\n", "Label.form");
  EXPECT_EQ(numbered.Font.Charset(), ANSI_CHARSET);
  EXPECT_EQ(numbered.Font.Height(), -16);
}

TEST(Font, BadStoredValuesAreNamed) {
  // Each stored line must fail with a message containing its fragment, which names the value and
  // the property.
  const std::pair<const char*, const char*> cases[] = {
      {"Font.Charset = KLINGON_CHARSET", "'KLINGON_CHARSET' is not a charset"},
      {"Font.Charset = 256", "value out of range for Charset"},
      {"Font.Charset = 'x'", "charset expected for Charset, found string"},
      {"Font.Style = [fsBlink]", "'fsBlink' is not a member of Style"},
      {"Pen.Mode = pmPaint", "'pmPaint' is not a value of Mode"},
  };
  for (const auto& [line, message] : cases) {
    TFontHolder holder(nullptr);
    try {
      ReadComponent(holder, std::string("object L: TFontHolder\n  ") + line + "\nend\n", "Bad.form");
      ADD_FAILURE() << "no error for " << line;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(Font, DefaultsAndSizeInPointsAt96Dpi) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_EQ(font.Style(), 0u);

  struct Case {
    int points;
    int height;
  };
  // 96/72 pixels per point, rounded to the nearest pixel.
  for (const Case c : {Case{8, -11}, Case{9, -12}, Case{10, -13}, Case{14, -19}, Case{72, -96}, Case{-9, 12}}) {
    font.SetSize(c.points);
    EXPECT_EQ(font.Height(), c.height) << c.points;
    EXPECT_EQ(font.Size(), c.points) << c.points;
  }
}

TEST(Font, HandleIsRemadeWhenTheFaceChangesAndKeptForColour) {
  const int fontsBefore = GdiObjectCount(GdiObjectKind::Font);
  {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TPersistent* sender) {
      EXPECT_EQ(sender, &font);
      ++changes;
    };
    // The handle is made on first request and returned unchanged after that.
    const HFONT first = font.Handle();
    ASSERT_TRUE(first);
    EXPECT_EQ(font.Handle(), first);
    LOGFONT made;
    ASSERT_TRUE(GetObject(first, made));
    EXPECT_EQ(made, font.LogFont());

    // Colour is not part of the font handle, so the change fires but the handle stays.
    font.SetColor(clRed);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(font.HandleAllocated());
    EXPECT_EQ(font.Handle(), first);

    // A style change drops the handle and deletes it, so its type reads as 0.
    font.SetStyle(fsItalic);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(font.HandleAllocated());
    EXPECT_EQ(GetObjectType(first), 0u) << "the dropped handle is deleted";
    const HFONT second = font.Handle();
    ASSERT_TRUE(GetObject(second, made));
    EXPECT_EQ(made.lfItalic, 1);

    font.SetStyle(fsItalic);  // unchanged: no event, same handle
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(font.Handle(), second);

    TFont other;
    other.SetName("Comic Sans MS");
    other.SetCharset(ARABIC_CHARSET);
    // Assign copies name, charset and colour with a single change event, and the next handle
    // reflects them.
    font.Assign(other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.LogFont(), other.LogFont());
    EXPECT_EQ(font.Color(), other.Color());
    ASSERT_TRUE(GetObject(font.Handle(), made));
    EXPECT_EQ(made.lfFaceName, "Comic Sans MS");
    EXPECT_EQ(made.lfCharSet, ARABIC_CHARSET);
  }
  EXPECT_EQ(GdiObjectCount(GdiObjectKind::Font), fontsBefore);
}

TEST(Font, AssigningAnotherKindIsRefused) {
  TFont font;
  TBrush brush;
  // Assign across kinds is refused in both directions.
  EXPECT_THROW(font.Assign(brush), EConvertAssign);
  EXPECT_THROW(brush.Assign(font), EConvertAssign);
}

TEST(BrushAndPen, HandlesFollowTheirProperties) {
  TBrush brush;
  LOGBRUSH lb;
  ASSERT_TRUE(GetObject(brush.Handle(), lb));
  // A new brush is solid white.
  EXPECT_EQ(lb.lbStyle, BS_SOLID);
  EXPECT_EQ(lb.lbColor, 0xFFFFFFu);
  brush.SetStyle(bsClear);
  ASSERT_TRUE(GetObject(brush.Handle(), lb));
  EXPECT_EQ(lb.lbStyle, BS_NULL);
  // A colour makes a clear brush fill again.
  brush.SetColor(clBtnFace);
  EXPECT_EQ(brush.Style(), bsSolid);
  ASSERT_TRUE(GetObject(brush.Handle(), lb));
  EXPECT_EQ(lb.lbColor, ColorToRGB(clBtnFace));

  TPen pen;
  // A width of 0 is raised to 1.
  pen.SetWidth(0);
  EXPECT_EQ(pen.Width(), 1);
  pen.SetColor(clBlue);
  pen.SetStyle(psClear);
  LOGPEN lp;
  ASSERT_TRUE(GetObject(pen.Handle(), lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_NULL));
  // clBlue is stored in the pen as 0xFF0000.
  EXPECT_EQ(lp.lopnColor, 0xFF0000u);
  const HPEN handle = pen.Handle();
  pen.SetMode(pmXor);  // a DC setting, not part of the pen
  EXPECT_EQ(pen.Handle(), handle);
  // PenModeToRop2 maps each pen mode to the ROP2 code set on the DC.
  EXPECT_EQ(PenModeToRop2(pmXor), R2_XORPEN);
  EXPECT_EQ(PenModeToRop2(pmCopy), R2_COPYPEN);
  EXPECT_EQ(PenModeToRop2(pmNot), R2_NOT);
}
