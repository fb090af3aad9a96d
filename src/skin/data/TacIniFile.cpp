/*
 * Parses an INI text once into sections_, whose keys are kept in file order. Case-insensitive maps
 * lead from a name to the first section and, per section, to the first key. The maps hold indexes,
 * so they stay valid as the vectors grow. TryParseInteger gives the integer syntax used by
 * ReadInteger.
 */
#include "skin/data/TacIniFile.h"

#include <charconv>
#include <cstdint>

#include "framework/SysUtils.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::size_t TacIniFile::NameHash::operator()(std::string_view name) const {
  // Mixes the upper-cased bytes, so names that differ only in ASCII case hash alike, as NameEqual
  // requires.
  std::size_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash = (hash ^ static_cast<unsigned char>(Upper(c))) * 1099511628211ull;
  }
  return hash;
}

bool TacIniFile::NameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) {
      return false;
    }
  }
  return true;
}

TacIniFile::TacIniFile(std::string_view text) {
  NameMap* current = nullptr;
  Section* currentSection = nullptr;
  while (!text.empty()) {
    // A line ends at CR or LF. A CRLF pair leaves an empty line between them, which the empty-line
    // test skips.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') {
      continue;
    }
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      sections_.push_back({std::string(TrimBlanks(line.substr(1, line.size() - 2))), {}});
      // keys_ grows in step with sections_, so keys_[i] belongs to sections_[i].
      keys_.emplace_back();
      currentSection = &sections_.back();
      current = &keys_.back();
      // A repeated section is stored with its own key map, but try_emplace keeps byName_ on the
      // first one.
      byName_.try_emplace(currentSection->Name, sections_.size() - 1);
      continue;
    }
    const std::size_t equals = line.find('=');
    // The value is everything after the first "=", so "A=B=C" gives key A with value "B=C".
    if (current == nullptr || equals == std::string_view::npos) {
      continue;
    }
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    if (name.empty()) {
      continue;
    }
    currentSection->Keys.push_back({std::string(name), std::string(TrimBlanks(line.substr(equals + 1)))});
    // A repeated key keeps its first index here, while Keys still records every occurrence.
    current->try_emplace(std::string(name), currentSection->Keys.size() - 1);
  }
}

const TacIniFile::Section* TacIniFile::FindSection(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &sections_[it->second];
}

std::optional<std::size_t> TacIniFile::SectionIndexOf(std::string_view name) const {
  const auto it = byName_.find(name);
  if (it == byName_.end()) {
    return std::nullopt;
  }
  return it->second;
}

std::optional<std::string_view> TacIniFile::Find(std::string_view section, std::string_view key) const {
  const auto index = SectionIndexOf(section);
  if (!index) {
    return std::nullopt;
  }
  return FindIn(*index, key);
}

std::optional<std::string_view> TacIniFile::FindIn(std::size_t sectionIndex, std::string_view key) const {
  if (sectionIndex >= keys_.size()) {
    return std::nullopt;
  }
  const NameMap& keys = keys_[sectionIndex];
  const auto k = keys.find(key);
  if (k == keys.end()) {
    return std::nullopt;
  }
  // The view points into the stored value and lasts as long as this TacIniFile.
  return std::string_view(sections_[sectionIndex].Keys[k->second].Value);
}

std::string TacIniFile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
  const auto value = Find(section, key);
  return std::string(value ? *value : defaultValue);
}

int TacIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = Find(section, key);
  if (!value) {
    return defaultValue;
  }
  // A present but unparsable value such as "12px" also gives the default.
  return TryParseInteger(*value).value_or(defaultValue);
}

std::optional<int> TryParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // Refuses an empty number and a second sign, as in "--5" or "$-1".
  if (text.empty() || text.front() == '-' || text.front() == '+') {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, magnitude, base);
  if (ec != std::errc() || ptr != end) {
    return std::nullopt;
  }
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) {
      return std::nullopt;
    }
    // Hex keeps its 32-bit pattern: "$FFFFFFFF" gives -1, and a minus negates modulo 2^32, so
    // "-$1" also gives -1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude) : magnitude);
    return static_cast<int>(bits);
  }
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // Decimal must fit int: "2147483648" fails while "-2147483648" gives INT32_MIN.
  if (magnitude > 0x80000000u || value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}
