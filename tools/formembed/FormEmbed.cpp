#include "FormEmbed.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace formembed {

namespace {

constexpr std::size_t BytesPerLine = 32;  // 64 hexadecimal digits

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) {
    return false;
  }
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) {
    words.push_back(w);
  }
  return words;
}

std::size_t SkipBlanks(std::string_view s, std::size_t pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) {
    ++pos;
  }
  return pos;
}

// The bytes a placeholder's words ask for.
std::vector<std::uint8_t> Resolve(const std::vector<std::string>& words,
                                  const std::map<std::string, std::vector<std::uint8_t>>& values,
                                  std::set<std::string>& used) {
  if (words.empty()) {
    throw std::runtime_error("empty placeholder");
  }
  const auto it = values.find(words[0]);
  if (it == values.end()) {
    throw std::runtime_error("no file given for '" + words[0] + "'");
  }
  used.insert(words[0]);
  const std::vector<std::uint8_t>& data = it->second;
  std::vector<std::uint8_t> out;
  if (words.size() == 1) {
    return data;
  }
  if (words[1] == "graphic" && words.size() == 3) {
    const std::string& className = words[2];
    if (!IsIdentifier(className) || className.size() > 255) {
      throw std::runtime_error("'" + className + "' is not a class name");
    }
    out.push_back(static_cast<std::uint8_t>(className.size()));
    out.insert(out.end(), className.begin(), className.end());
  } else if (words[1] == "sized" && words.size() == 2) {
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::runtime_error("'" + words[0] + "' is too large for a 32-bit length");
    }
    for (int i = 0; i < 4; ++i) {
      out.push_back(static_cast<std::uint8_t>(data.size() >> (8 * i)));
    }
  } else {
    throw std::runtime_error("expected '@key@', '@key graphic <class>@' or '@key sized@'");
  }
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace

std::string FormatBinaryValue(std::span<const std::uint8_t> bytes, std::string_view indent, std::string_view newline) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % BytesPerLine == 0) {
      out += newline;
      out += indent;
      out += "  ";
    }
    out += Digits[bytes[i] >> 4];
    out += Digits[bytes[i] & 0xF];
  }
  out += "}";
  return out;
}

std::string EmbedBinaryValues(std::string_view definition,
                              const std::map<std::string, std::vector<std::uint8_t>>& values) {
  std::string out;
  std::set<std::string> used;
  std::size_t pos = 0;
  for (int lineNo = 1; pos < definition.size(); ++lineNo) {
    std::size_t end = definition.find('\n', pos);
    const bool lastLine = end == std::string_view::npos;
    end = lastLine ? definition.size() : end;
    std::string_view line = definition.substr(pos, end - pos);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) {
      line.remove_suffix(1);
    }
    pos = lastLine ? end : end + 1;

    // "<indent><path> = @...@": anything else is copied as it stands.
    const std::size_t nameAt = SkipBlanks(line, 0);
    std::size_t nameEnd = nameAt;
    while (nameEnd < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[nameEnd])) || line[nameEnd] == '_' || line[nameEnd] == '.')) {
      ++nameEnd;
    }
    const std::size_t eq = SkipBlanks(line, nameEnd);
    const std::size_t valueAt = eq < line.size() && line[eq] == '=' ? SkipBlanks(line, eq + 1) : line.size();
    if (nameEnd == nameAt || valueAt >= line.size() || line[valueAt] != '@') {
      out.append(line);
      out.append(crlf ? "\r" : "");
      out.append(lastLine ? "" : "\n");
      continue;
    }
    try {
      const std::size_t close = line.find('@', valueAt + 1);
      if (close == std::string_view::npos) {
        throw std::runtime_error("placeholder without its closing '@'");
      }
      if (SkipBlanks(line, close + 1) != line.size()) {
        throw std::runtime_error("text after the placeholder");
      }
      const std::vector<std::uint8_t> bytes =
          Resolve(Words(line.substr(valueAt + 1, close - valueAt - 1)), values, used);
      out.append(line.substr(0, valueAt));
      out.append(FormatBinaryValue(bytes, line.substr(0, nameAt), crlf ? "\r\n" : "\n"));
      out.append(crlf ? "\r" : "");
      out.append(lastLine ? "" : "\n");
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.what());
    }
  }
  for (const auto& [key, bytes] : values) {
    if (!used.contains(key)) {
      throw std::runtime_error("'" + key + "' is given but the template has no placeholder for it");
    }
  }
  return out;
}

std::string TextAsCpp(std::string_view text, const std::string& function, const std::string& header) {
  if (!IsIdentifier(function)) {
    throw std::runtime_error("'" + function + "' is not a function name");
  }
  std::string s = "// Generated by vx_formembed; do not edit.\n";
  if (!header.empty()) {
    s += "#include \"" + header + "\"\n";
  }
  s += "#include <string_view>\n\nstd::string_view " + function + "() {\n  static constexpr char Text[] =";
  bool lineOpen = false;
  char buf[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!lineOpen) {
      s += "\n      \"";
      lineOpen = true;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      s += "\\n\"";
      lineOpen = false;
    } else if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      // Three octal digits always end the escape, whatever follows.
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      s += buf;
    }
  }
  if (lineOpen) {
    s += "\"";
  }
  if (text.empty()) {
    s += " \"\"";
  }
  s += ";\n  return {Text, sizeof Text - 1};\n}\n";
  return s;
}

}  // namespace formembed
