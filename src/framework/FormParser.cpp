/*
 * Reads a stored definition text with a recursive-descent Parser that walks one position and line
 * counter through the text. ParseObject and ParseBody build the object tree, ParseProperty reads
 * dotted paths, and ParseValue picks one value kind from the first character after blanks. Every
 * reader calls Peek or SkipBlanks first, which steps over spaces, line ends and // comments and
 * counts lines, so Fail can name the definition and the current line in its EReadError.
 */
#include "framework/FormParser.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Encodes one code point as UTF-8 in one to four bytes; callers keep it at most 0x10FFFF and
// outside the surrogates. For example 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class Parser {
 public:
  Parser(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  TFormObject ParseRoot() {
    TFormObject root = ParseObject();
    // Exactly one root object; anything but blanks and comments after its end fails.
    SkipBlanks();
    if (pos_ < text_.size()) {
      Fail("text after the final 'end'");
    }
    return root;
  }

 private:
  // The message reads "name:line: what", with the line where reading stopped.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError(name_ + ":" + std::to_string(line_) + ": " + what);
  }

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
          ++pos_;
        }
      } else {
        return;
      }
    }
  }

  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) {
      Fail(std::string("'") + c + "' expected");
    }
    ++pos_;
  }

  std::string Identifier() {
    SkipBlanks();
    if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) {
      Fail("identifier expected");
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
      ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  // Case-insensitive and only on a whole word, without advancing: "END" matches "end", "endx" does
  // not.
  bool AtWord(std::string_view word) {
    SkipBlanks();
    const std::size_t end = pos_ + word.size();
    return end <= text_.size() && SameWord(text_.substr(pos_, word.size()), word) &&
           (end == text_.size() || !IsIdentChar(text_[end]));
  }

  void ExpectWord(std::string_view word) {
    if (!AtWord(word)) {
      Fail("'" + std::string(word) + "' expected");
    }
    pos_ += word.size();
  }

  TFormObject ParseObject() {
    TFormObject object;
    ExpectWord("object");
    object.Line = line_;
    object.Name = Identifier();
    Expect(':');
    object.ClassName = Identifier();
    ParseBody(object.Properties, &object.Children);
    return object;
  }

  // Properties (and, for objects, children) up to the closing "end".
  void ParseBody(std::vector<TFormProperty>& properties, std::vector<TFormObject>* children) {
    while (true) {
      if (Peek() == '\0') {
        Fail("'end' expected before the end of the text");
      }
      // Checked before "object" and properties, so a property named end cannot be written here.
      if (AtWord("end")) {
        pos_ += 3;
        return;
      }
      // With no child list, as in a collection item, "object" is read as a property name.
      if (children && AtWord("object")) {
        children->push_back(ParseObject());
        continue;
      }
      properties.push_back(ParseProperty());
    }
  }

  TFormProperty ParseProperty() {
    TFormProperty property;
    // Blanks are skipped first so the line is the property's own, not the end of the line before.
    property.Line = (SkipBlanks(), line_);
    property.Path = Identifier();
    while (Peek() == '.') {
      ++pos_;
      property.Path += "." + Identifier();
    }
    Expect('=');
    property.Value = ParseValue();
    return property;
  }

  TFormValue ParseValue() {
    const char c = Peek();
    if (c == '\'' || c == '#') {
      return ParseString();
    }
    if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      return ParseNumber();
    }
    if (c == '[') {
      return ParseSet();
    }
    if (c == '{') {
      return ParseBinary();
    }
    if (c == '<') {
      return ParseCollection();
    }
    if (IsIdentStart(c)) {
      std::string word = Identifier();
      // Only a word of more than two characters starting with "cp" and followed directly by a
      // quote, with no blank, becomes code-page text: cp1256'x' does, cp1256 'x' does not.
      if (pos_ < text_.size() && text_[pos_] == '\'' && word.size() > 2 && SameWord(word.substr(0, 2), "cp")) {
        return ParseCodePageText(word);
      }
      return TIdentifier{std::move(word)};
    }
    Fail("value expected");
  }

  TCodePageText ParseCodePageText(const std::string& word) {
    int codePage = 0;
    const char* first = word.data() + 2;
    const char* last = word.data() + word.size();
    // The digits must fill the rest of the word and be positive: "cp0" and "cp12a" both fail.
    const auto [ptr, ec] = std::from_chars(first, last, codePage);
    if (ec != std::errc() || ptr != last || codePage <= 0) {
      Fail("code page expected in '" + word + "'");
    }
    return TCodePageText{codePage, ParseString()};
  }

  // 'quoted' and #code pieces, joined directly or with "+".
  std::string ParseString() {
    std::string out;
    while (true) {
      const char c = Peek();
      if (c == '\'') {
        ParseQuoted(out);
      } else if (c == '#') {
        ++pos_;
        const std::int64_t code = ParseInteger();
        // The code is read with ParseInteger, so #$41 and #-1 parse; the range check rejects
        // negatives, values past 0x10FFFF and surrogates.
        if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
          Fail("character code out of range");
        }
        AppendUtf8(out, static_cast<std::uint32_t>(code));
      } else {
        Fail("string expected");
      }
      // Pieces join when adjacent or with "+": 'It''s' + ' two' gives It's two, and 'a'#66 gives
      // aB.
      const char next = Peek();
      if (next == '\'' || next == '#') {
        continue;
      }
      if (next == '+') {
        ++pos_;
        continue;
      }
      return out;
    }
  }

  void ParseQuoted(std::string& out) {
    ++pos_;
    while (true) {
      // A string may not run past a line end; two quotes in a row stand for one quote.
      if (pos_ >= text_.size() || text_[pos_] == '\n') {
        Fail("unterminated string");
      }
      const char c = text_[pos_++];
      if (c != '\'') {
        out += c;
      } else if (pos_ < text_.size() && text_[pos_] == '\'') {
        out += '\'';
        ++pos_;
      } else {
        return;
      }
    }
  }

  std::int64_t ParseInteger() {
    SkipBlanks();
    bool negative = false;
    // Sign before base: "-$1F" gives -31. A value beyond the int64 range makes from_chars fail, so
    // it is reported as no number.
    if (pos_ < text_.size() && text_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int base = 10;
    if (pos_ < text_.size() && text_[pos_] == '$') {
      base = 16;
      ++pos_;
    }
    std::int64_t value = 0;
    const char* first = text_.data() + pos_;
    const auto [ptr, ec] = std::from_chars(first, text_.data() + text_.size(), value, base);
    if (ec != std::errc() || ptr == first) {
      Fail("number expected");
    }
    pos_ += static_cast<std::size_t>(ptr - first);
    return negative ? -value : value;
  }

  TFormValue ParseNumber() {
    SkipBlanks();
    const std::size_t start = pos_;
    const int startLine = line_;
    const std::int64_t integer = ParseInteger();
    // A dot after a decimal integer restarts at the number's start as a double: "5.41" first reads
    // 5, then 5.41. Hex numbers never become reals, so their dot is left unread.
    if (pos_ < text_.size() && text_[pos_] == '.' && text_[start] != '$' &&
        !(text_[start] == '-' && start + 1 < text_.size() && text_[start + 1] == '$')) {
      double real = 0;
      const char* first = text_.data() + start;
      const auto [ptr, ec] = std::from_chars(first, text_.data() + text_.size(), real);
      if (ec != std::errc()) {
        line_ = startLine;
        Fail("number expected");
      }
      pos_ = static_cast<std::size_t>(ptr - text_.data());
      return real;
    }
    return integer;
  }

  TIdentifierSet ParseSet() {
    TIdentifierSet set;
    Expect('[');
    // An empty set "[]" is allowed; after a comma another identifier is required, so "[a,]" fails.
    if (Peek() == ']') {
      ++pos_;
      return set;
    }
    while (true) {
      set.Items.push_back(Identifier());
      if (Peek() == ']') {
        ++pos_;
        return set;
      }
      Expect(',');
    }
  }

  TBinaryData ParseBinary() {
    TBinaryData data;
    Expect('{');
    int high = -1;
    while (true) {
      if (Peek() == '}') {
        ++pos_;
        break;
      }
      // Digits may be spread over lines and blanks, since Peek skips them between digits; each
      // pair gives one byte, high digit first, so "4 1" gives the byte 0x41.
      const char c = text_[pos_++];
      int digit = -1;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        Fail("hexadecimal digit expected in binary data");
      }
      if (high < 0) {
        high = digit;
      } else {
        data.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
        high = -1;
      }
    }
    if (high >= 0) {
      Fail("binary data has an odd number of digits");
    }
    return data;
  }

  TCollectionValue ParseCollection() {
    TCollectionValue collection;
    Expect('<');
    // Each item is "item", its properties and "end"; "<>" gives an empty collection.
    while (Peek() != '>') {
      ExpectWord("item");
      TCollectionItemValue item;
      ParseBody(item.Properties, nullptr);
      collection.Items.push_back(std::move(item));
    }
    ++pos_;
    return collection;
  }

  std::string_view text_;
  const std::string& name_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

TFormObject ParseFormDefinition(std::string_view text, const std::string& definitionName) {
  // The Parser keeps a view of text and a reference to definitionName, both valid because it lives
  // only during this call.
  return Parser(text, definitionName).ParseRoot();
}

const char* FormValueKind(const TFormValue& value) {
  // Indexed by the variant's alternative, so the order must match TFormValue's alternatives one to
  // one.
  static constexpr const char* Kinds[] = {"integer",    "real", "string",      "code-page text",
                                          "identifier", "set",  "binary data", "collection"};
  return Kinds[value.index()];
}
