/*
 * Copies a template's text through unchanged and replaces each "{{kind arg}}" placeholder with
 * either an image reference or a decimal colour number. It counts newlines in the copied text, so
 * every error names the line its placeholder is on. After the whole text is expanded, it checks
 * that each supplied image was named at least once.
 */
#include "Template.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace skingen {

namespace {

// Rounds each channel and packs R into the low byte, G into the next byte and B into bits 16–23,
// then prints the result in decimal. For example, R=255, G=128, B=0 gives 255 | 32768 = 33023.
std::string ColorValue(Rgb c) {
  const long r = std::lround(c.R), g = std::lround(c.G), b = std::lround(c.B);
  return std::to_string(r | (g << 8) | (b << 16));
}

// Accepts exactly six hex digits in either case and reads the most significant digit first, so
// "FF8000" becomes 0xFF8000. On a bad character it returns false, and out then holds only the
// digits read so far.
bool ParseHex(const std::string& s, std::uint32_t& out) {
  if (s.size() != 6) {
    return false;
  }
  out = 0;
  for (char ch : s) {
    int d;
    if (ch >= '0' && ch <= '9') {
      d = ch - '0';
    } else if (ch >= 'A' && ch <= 'F') {
      d = ch - 'A' + 10;
    } else if (ch >= 'a' && ch <= 'f') {
      d = ch - 'a' + 10;
    } else {
      return false;
    }
    out = out * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

}  // namespace

std::string ExpandTemplate(const std::string& text, const std::map<std::string, std::string>& images,
                           const std::map<std::string, Rgb>& palette) {
  std::string out;
  std::set<std::string> used;
  int line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find("{{", pos);
    // With no further "{{", the rest of the text is copied and counted, and the loop ends.
    const std::size_t stop = open == std::string::npos ? text.size() : open;
    for (std::size_t i = pos; i < stop; ++i) {
      line += text[i] == '\n' ? 1 : 0;
    }
    out.append(text, pos, stop - pos);
    if (open == std::string::npos) {
      break;
    }
    const std::size_t close = text.find("}}", open);
    const std::size_t newline = text.find('\n', open);
    // Every call throws, so the code after a failed check never runs with close set to npos.
    auto fail = [&](const std::string& why) {
      throw std::runtime_error("Options.dat.in line " + std::to_string(line) + ": " + why);
    };
    // A placeholder must close on its own line; a "}}" that comes only after a newline is reported
    // as unterminated.
    if (close == std::string::npos || (newline != std::string::npos && newline < close)) {
      fail("unterminated placeholder");
    }
    const std::string body = text.substr(open + 2, close - open - 2);
    const std::size_t space = body.find(' ');
    // kind is everything up to the first space, and arg is everything after it, further spaces
    // included. "{{img}}" gives an empty arg.
    const std::string kind = body.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : body.substr(space + 1);
    if (kind == "img") {
      const auto it = images.find(arg);
      if (it == images.end()) {
        fail("unknown image '" + arg + "'");
      }
      used.insert(arg);
      out += it->second;
    } else if (kind == "rgb") {
      const auto it = palette.find(arg);
      std::uint32_t hex = 0;
      // Palette names are tried before the literal form, so a palette entry named like six hex
      // digits takes precedence.
      if (it != palette.end()) {
        out += ColorValue(it->second);
      } else if (ParseHex(arg, hex)) {
        out += ColorValue(Hex(hex));
      } else {
        fail("unknown colour '" + arg + "'");
      }
    } else {
      fail("unknown placeholder '" + body + "'");
    }
    // Scanning resumes after the "}}", so a stray "}}" outside a placeholder is copied literally.
    pos = close + 2;
  }
  // An image that is never referenced is an error even though the expansion itself succeeded.
  for (const auto& [name, ref] : images) {
    if (used.count(name) == 0) {
      throw std::runtime_error("Options.dat.in never names the image " + name);
    }
  }
  return out;
}

}  // namespace skingen
