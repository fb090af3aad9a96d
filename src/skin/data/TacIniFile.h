#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An INI text held in memory: "[NAME]" opens a section, "KEY=VALUE" adds a
// key to it; blanks around names and values are dropped; empty lines, lines
// beginning with ";" and lines before the first section are ignored. Section
// and key look-ups ignore letter case and find the first occurrence.
class TacIniFile {
 public:
  struct Key {
    std::string Name;
    std::string Value;
  };
  struct Section {
    std::string Name;  // as written
    std::vector<Key> Keys;
  };

  TacIniFile() = default;
  explicit TacIniFile(std::string_view text);

  // Every section in file order, duplicates included.
  const std::vector<Section>& Sections() const { return sections_; }
  bool Empty() const { return sections_.empty(); }

  // The first section of this name (any letter case), or none.
  const Section* FindSection(std::string_view name) const;
  bool SectionExists(std::string_view name) const { return FindSection(name) != nullptr; }

  // Index into Sections() of the first section of this name, or none.
  std::optional<std::size_t> SectionIndexOf(std::string_view name) const;

  // The value of the first occurrence of key in the first section of that name.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // The value of the first occurrence of key in Sections()[sectionIndex].
  std::optional<std::string_view> FindIn(std::size_t sectionIndex, std::string_view key) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The framework's integer syntax: decimal with an optional sign, or
  // hexadecimal after "$", "0x" or "0X"; anything else gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

 private:
  // Names compared and hashed ignoring the case of ASCII letters, so that
  // look-ups need no upper-cased copy of the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using NameMap = std::unordered_map<std::string, std::size_t, NameHash, NameEqual>;

  std::vector<Section> sections_;
  std::vector<NameMap> keys_;  // per section: key name -> first key
  NameMap byName_;             // section name -> first section
};

// Parses an integer in the framework's syntax (see ReadInteger); values that
// do not fit 32 bits fail, except hexadecimal up to eight digits, which wraps.
std::optional<int> TryParseInteger(std::string_view text);
