#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct TFormProperty;

// A text kept as bytes of a named code page ("cp1256'...'" in a definition);
// the definition writes the characters in UTF-8.
struct TCodePageText {
  int CodePage = 0;
  std::string Utf8;
  friend bool operator==(const TCodePageText&, const TCodePageText&) = default;
};

struct TIdentifier {
  std::string Name;
  friend bool operator==(const TIdentifier&, const TIdentifier&) = default;
};

struct TIdentifierSet {
  std::vector<std::string> Items;
  friend bool operator==(const TIdentifierSet&, const TIdentifierSet&) = default;
};

struct TBinaryData {
  std::vector<std::uint8_t> Bytes;
  friend bool operator==(const TBinaryData&, const TBinaryData&) = default;
};

// One "item ... end" of a collection value: its properties in stored order.
struct TCollectionItemValue {
  std::vector<TFormProperty> Properties;
};

struct TCollectionValue {
  std::vector<TCollectionItemValue> Items;
};

// A property value as written in a stored definition.
using TFormValue = std::variant<std::int64_t, double, std::string, TCodePageText, TIdentifier, TIdentifierSet,
                                TBinaryData, TCollectionValue>;

struct TFormProperty {
  std::string Path;  // "Left", or "Font.Name" for a sub-object's property
  TFormValue Value;
  int Line = 0;
};

// One "object Name: TClass ... end" block.
struct TFormObject {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

// A value's kind as a word for error messages ("integer", "string", ...).
const char* FormValueKind(const TFormValue& value);
