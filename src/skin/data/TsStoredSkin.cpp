/*
 * Stores a stored skin's Data as a four-byte little-endian length followed by the bytes, and reads
 * that form back with checks. It also describes the stored skin's fields as properties that stored
 * definitions can set. StaticClassInfo builds the property table once. Each plain field converts
 * its stored value with Text, Integer, Color or Real, while Data goes through ReadData.
 */
#include "skin/data/TsStoredSkin.h"

#include <limits>
#include <string>

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "skin/data/ESkinError.h"

// Writes the length lowest byte first: 300 bytes of data give 2C 01 00 00, then the 300 bytes.
void TsStoredSkin::WriteData(std::vector<std::uint8_t>& out) const {
  const auto length = static_cast<std::uint32_t>(Data.size());
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(length >> shift));
  }
  out.insert(out.end(), Data.begin(), Data.end());
}

// Any bytes after the declared length are ignored. For example, 10 stored bytes with length 6 give
// Data bytes 4 to 9, while a length of 7 throws "claims 7 bytes but holds 6".
void TsStoredSkin::ReadData(std::span<const std::uint8_t> stored) {
  if (stored.size() < 4) {
    throw ESkinError("Stored skin \"" + Name + "\": the Data property has no length");
  }
  // The last byte is widened first because the promoted int shifted left by 24 would overflow for
  // values of 0x80 and above.
  const std::uint32_t length =
      stored[0] | (stored[1] << 8) | (stored[2] << 16) | (static_cast<std::uint32_t>(stored[3]) << 24);
  // The check is made against the remaining size rather than adding 4 to length, which could wrap
  // around in 32 bits.
  if (length > stored.size() - 4) {
    throw ESkinError("Stored skin \"" + Name + "\": the Data property claims " + std::to_string(length) +
                     " bytes but holds " + std::to_string(stored.size() - 4));
  }
  Data.assign(stored.begin() + 4, stored.begin() + 4 + length);
}

namespace {

// A stored skin's properties are plain fields; each is set from its stored value.
template <class Field, class Convert>
TPropertyInfo FieldProperty(const char* name, Field TsStoredSkin::*field, Convert convert) {
  // The setter captures the property name so that conversion failures can name the property.
  return {name,
          [name, field, convert](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            property_detail::Target<TsStoredSkin>(object, context).*field = convert(value, name, context);
          },
          {}};
}

// Text in a code page is taken in its UTF-8 form; any other value must be a plain string.
std::string Text(const TFormValue& value, const char* name, const TReadContext& context) {
  if (const auto* codePage = std::get_if<TCodePageText>(&value)) {
    return codePage->Utf8;
  }
  return property_detail::Expect<std::string>(value, "string", name, context);
}

// The 64-bit value read is checked against the range of int before it is narrowed; values outside
// it are reported through context.Fail.
int Integer(const TFormValue& value, const char* name, const TReadContext& context) {
  const std::int64_t v = property_detail::Expect<std::int64_t>(value, "integer", name, context);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    context.Fail(std::string("value out of range for ") + name);
  }
  return static_cast<int>(v);
}

// A number keeps only its low 32 bits, so -1 becomes 0xFFFFFFFF; otherwise the value must be an
// identifier that IdentToColor knows.
TColor Color(const TFormValue& value, const char* name, const TReadContext& context) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return static_cast<TColor>(static_cast<std::uint32_t>(*number));
  }
  TColor color = 0;
  const std::string& word = property_detail::Expect<TIdentifier>(value, "colour", name, context).Name;
  if (!IdentToColor(word, color)) {
    context.Fail("'" + word + "' is not a colour");
  }
  return color;
}

// Whole numbers are accepted and widened, so both Version = 5 and Version = 5.41 load.
double Real(const TFormValue& value, const char* name, const TReadContext& context) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    return static_cast<double>(*i);
  }
  return property_detail::Expect<double>(value, "number", name, context);
}

}  // namespace

const TClassInfo& TsStoredSkin::StaticClassInfo() {
  // The table is a function-local static, built on first use and reused by every later call.
  static const TClassInfo info = [] {
    TClassInfo c("TsStoredSkin", &TPersistent::StaticClassInfo());
    c.AddProperty(FieldProperty("Name", &TsStoredSkin::Name, Text));
    c.AddProperty(FieldProperty("Shadow1Color", &TsStoredSkin::Shadow1Color, Color));
    c.AddProperty(FieldProperty("Shadow1Offset", &TsStoredSkin::Shadow1Offset, Integer));
    c.AddProperty(FieldProperty("Shadow1Blur", &TsStoredSkin::Shadow1Blur, Integer));
    c.AddProperty(FieldProperty("Shadow1Transparency", &TsStoredSkin::Shadow1Transparency, Integer));
    c.AddProperty(FieldProperty("BorderColor", &TsStoredSkin::BorderColor, Color));
    c.AddProperty(FieldProperty("Version", &TsStoredSkin::Version, Real));
    c.AddProperty(FieldProperty("Author", &TsStoredSkin::Author, Text));
    c.AddProperty(FieldProperty("Description", &TsStoredSkin::Description, Text));
    // Data is not a plain field: its binary value goes through ReadData, which checks the length
    // prefix.
    c.AddProperty({"Data",
                   [](TPersistent& object, const TFormValue& value, const TReadContext& context) {
                     const auto& bytes = property_detail::Expect<TBinaryData>(value, "binary data", "Data", context);
                     property_detail::Target<TsStoredSkin>(object, context).ReadData(bytes.Bytes);
                   },
                   {}});
    return c;
  }();
  return info;
}
