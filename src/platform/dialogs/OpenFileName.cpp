/*
 * Parses the file-type filter of the open and save dialogs and matches names against its patterns.
 * A filter arrives either as the platform's double-NUL list or in the framework's "|" form, which
 * FilterFromFramework turns into the double-NUL form. ParseFilterList splits a list into
 * description and pattern pairs, and SplitPatterns breaks each pattern string at ";".
 */
#include "platform/dialogs/OpenFileName.h"

#include <cstring>

namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The test is <= so that the piece after the last ";" is read: "*.txt; *.log;" gives {"*.txt",
  // "*.log"}, with the empty tail dropped.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) {
      end = patterns.size();
    }
    std::string_view p = patterns.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') {
      p.remove_prefix(1);
    }
    while (!p.empty() && p.back() == ' ') {
      p.remove_suffix(1);
    }
    if (!p.empty()) {
      out.emplace_back(p);
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<FileFilter> ParseFilterList(std::string_view list) {
  std::vector<FileFilter> out;
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find('\0', at);
    if (end == std::string_view::npos) {
      end = list.size();
    }
    std::string_view description = list.substr(at, end - at);
    if (description.empty()) {
      break;  // the list's closing empty string
    }
    at = end + 1;
    if (at >= list.size()) {
      break;
    }
    end = list.find('\0', at);
    if (end == std::string_view::npos) {
      end = list.size();
    }
    std::string_view patterns = list.substr(at, end - at);
    at = end + 1;
    if (patterns.empty()) {
      break;
    }
    out.push_back(FileFilter{std::string(description), SplitPatterns(patterns)});
  }
  return out;
}

std::vector<FileFilter> ParseFilterList(LPCSTR list) {
  if (list == nullptr) {
    return {};
  }
  // The list ends at the first empty string: two NULs in a row, or a NUL
  // right at the start.
  std::size_t length = 0;
  // length stops before the closing empty string: for "A\0*.a\0\0" it is 2 + 4 = 6.
  while (list[length] != '\0') {
    length += std::strlen(list + length) + 1;
  }
  return ParseFilterList(std::string_view(list, length));
}

std::string FilterFromFramework(std::string_view filter) {
  std::string out;
  std::size_t parts = 0;
  std::size_t start = 0;
  while (start <= filter.size() && !filter.empty()) {
    std::size_t end = filter.find('|', start);
    if (end == std::string_view::npos) {
      end = filter.size();
    }
    out.append(filter.substr(start, end - start));
    out.push_back('\0');
    ++parts;
    start = end + 1;
  }
  // A description without its patterns would shift every later pair.
  if (parts % 2 == 1) {
    // Drops the unpaired last part. "A|*.a|B" first becomes "A\0*.a\0B\0"; cutting after the NUL
    // that ends "*.a" leaves "A\0*.a\0". A lone part leaves nothing.
    std::size_t cut = out.rfind('\0', out.size() - 2);
    out.resize(cut == std::string::npos ? 0 : cut + 1);
  }
  out.push_back('\0');
  // An empty result still ends in two NULs, which is the empty list.
  if (out.size() == 1) {
    out.push_back('\0');
  }
  return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") {
    return true;
  }
  // Iterative glob with one backtrack point: linear in practice and never
  // recursive, whatever the pattern holds.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // "?" and equal letters advance both positions. A "*" records where to resume, and on a
    // mismatch the star takes one more name character and matching restarts after it. For example,
    // "a.txt" against "*.TXT" fails at "a", then succeeds once the star takes "a".
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  // Stars left at the end of the pattern match the empty rest of the name.
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}
