/*
 * Describes a font by name, height, style, colour, charset and pitch, and builds a platform font
 * from the LOGFONT they form only when Handle() is called. Setters pass Modified() a flag that
 * says whether the cached handle must be dropped. A colour change keeps it, while the others drop
 * it. Dropped handles are deleted only after Changed(), and any that cannot be deleted yet wait in
 * retired_. The class info also lets stored forms set Charset by number or by a platform charset
 * name.
 */
#include "framework/graphics/Font.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "framework/PropertyHelpers.h"
#include "platform/gdi/Gdi.h"

namespace {

// Names are matched through SameIdent by IdentToCharset and by the Charset property reader.
const std::pair<const char*, TFontCharset> CharsetNames[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},    {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129},    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},      {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},  {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// Rounds half away from zero, as the platform's MulDiv does.
int MulDiv(int number, int numerator, int denominator) {
  // Example: MulDiv(-16, 72, 96) is -12 exactly. MulDiv(10, 72, 96) gives 7.5, which rounds to 8.
  const double exact = static_cast<double>(number) * numerator / denominator;
  return static_cast<int>(std::lround(exact));
}

// Charset accepts a number or one of the platform's charset names.
TPropertyInfo CharsetProperty() {
  return {"Charset",
          [](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            TFontCharset charset = 0;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
              // Charset is stored in a byte, so a number outside 0 to 255 is rejected.
              if (*number < 0 || *number > 255) {
                context.Fail("value out of range for Charset");
              }
              charset = static_cast<TFontCharset>(*number);
            } else {
              const std::string& word = property_detail::Expect<TIdentifier>(value, "charset", "Charset", context).Name;
              // An unknown name fails the read instead of keeping the old charset.
              if (!IdentToCharset(word, charset)) {
                context.Fail("'" + word + "' is not a charset");
              }
            }
            property_detail::Target<TFont>(object, context).SetCharset(charset);
          },
          {}};
}

}  // namespace

bool IdentToCharset(const std::string& name, TFontCharset& charset) {
  for (const auto& [text, value] : CharsetNames) {
    if (property_detail::SameIdent(text, name)) {
      charset = value;
      return true;
    }
  }
  return false;
}

TFont::~TFont() {
  if (handle_) {
    retired_.push_back(handle_);
  }
  DeleteRetired();
}

void TFont::Assign(const TPersistent& source) {
  const auto* font = dynamic_cast<const TFont*>(&source);
  if (!font) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (font == this) {
    return;
  }
  // The LOGFONTs are compared before the fields are copied. A source that differs only in colour
  // therefore keeps the cached handle, because colour is not part of the LOGFONT.
  const bool sameFace = LogFont() == font->LogFont();
  name_ = font->name_;
  height_ = font->height_;
  style_ = font->style_;
  color_ = font->color_;
  charset_ = font->charset_;
  pitch_ = font->pitch_;
  Modified(!sameFace);
}

void TFont::SetName(const std::string& name) {
  if (name != name_) {
    name_ = name;
    Modified(true);
  }
}

void TFont::SetHeight(int height) {
  if (height != height_) {
    height_ = height;
    Modified(true);
  }
}

// Height is negative for a character height in pixels. For example, if ScreenPixelsPerInch is 96,
// a height of -16 gives -MulDiv(-16, 72, 96) = 12 points.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch); }

// Example at 96 pixels per inch: SetSize(12) gives -MulDiv(12, 96, 72) = -16.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles style) {
  // Bits other than the four known styles are dropped, so passing them alone counts as no change.
  style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
  if (style != style_) {
    style_ = style;
    Modified(true);
  }
}

void TFont::SetColor(TColor color) {
  if (color != color_) {
    color_ = color;
    // The colour is applied by the canvas with SetTextColor, so the platform font stays valid.
    Modified(false);
  }
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset != charset_) {
    charset_ = charset;
    Modified(true);
  }
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch != pitch_) {
    pitch_ = pitch;
    Modified(true);
  }
}

LOGFONT TFont::LogFont() const {
  LOGFONT font;
  font.lfHeight = height_;
  font.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (style_ & fsItalic) ? 1 : 0;
  font.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
  font.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
  font.lfCharSet = charset_;
  font.lfQuality = DEFAULT_QUALITY;
  // Any pitch other than fpFixed and fpVariable maps to DEFAULT_PITCH.
  font.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  font.lfFaceName = name_;
  return font;
}

HFONT TFont::Handle() {
  if (!handle_) {
    handle_ = CreateFontIndirect(LogFont());
  }
  return handle_;
}

void TFont::Modified(bool dropsHandle) {
  HFONT old;
  if (dropsHandle) {
    old = std::exchange(handle_, HFONT());
  }
  // Listeners deselect the old handle before it is deleted.
  Changed();
  // Added to retired_ only after Changed(), so listeners have already deselected the handle when
  // DeleteRetired tries to delete it.
  if (old) {
    retired_.push_back(old);
  }
  DeleteRetired();
}

void TFont::DeleteRetired() {
  // Keeps only the fonts that neither delete nor read as already gone, so they are retried on the
  // next change or in the destructor.
  std::erase_if(retired_, [](HFONT font) { return DeleteObject(font) || GetObjectType(font) == 0; });
}

const TClassInfo& TFont::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TFont", &TGraphicsObject::StaticClassInfo());
    c.AddProperty(CharsetProperty());
    c.AddProperty(ColorProperty<TFont>("Color", &TFont::SetColor));
    c.AddProperty(IntegerProperty<TFont>("Height", &TFont::SetHeight));
    c.AddProperty(StringProperty<TFont>("Name", &TFont::SetName));
    c.AddProperty(EnumProperty<TFont, TFontPitch>(
        "Pitch", &TFont::SetPitch, {{"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}}));
    c.AddProperty(IntegerProperty<TFont>("Size", &TFont::SetSize));
    c.AddProperty(SetProperty<TFont>(
        "Style", &TFont::SetStyle,
        {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}));
    return c;
  }();
  return info;
}
