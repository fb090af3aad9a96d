/*
 * Paints a rough scene from the generated options text and bitmaps, so the skin can be judged
 * while drawing it. Options parses the text into sections of key/value pairs and answers lookups
 * through PARENTCLASS chains. Scene turns a reference value into a Ref by reading the fixed
 * character offsets that FormatReference writes. It then draws either whole glyph states or
 * nine-piece frames through Put, which skips key colour or blends through the mask row. Surface
 * paints a section's colour, then its texture or gradient, then its frame. RenderMockup calls
 * these in painting order, so each later surface covers the earlier ones.
 */
#include "Mockup.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "skin/data/GradientData.h"
#include "skin/render/PaintGradient.h"

namespace skingen {

namespace {

// The same value as KeyColor.
constexpr std::uint32_t Key = 0xFF00FF;

// Right and bottom are exclusive. The rectangle holds Count states side by side and, when Mask is
// 1, a mask row of the same height below them.
struct Ref {
  const Dib* Source = nullptr;
  int L = 0, T = 0, R = 0, B = 0, Count = 1, Mask = 0;
  int WL = 0, WT = 0, WR = 0, WB = 0;
  int StateW() const { return (R - L) / Count; }
  // A 63x36 glyph with three states and a mask gives 21x18 per state.
  int StateH() const { return (B - T) / (Mask + 1); }
};

class Options {
 public:
  explicit Options(const std::string& text) {
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ';') {
        continue;
      }
      if (line[0] == '[') {
        // Without a closing bracket, the rest of the line becomes the section name.
        section = line.substr(1, line.find(']') - 1);
        continue;
      }
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) {
        // emplace keeps the first value when a key repeats within a section.
        values_[section].emplace(line.substr(0, eq), line.substr(eq + 1));
      }
    }
  }

  // With PARENTCLASS inheritance; empty when absent.
  std::string Get(const std::string& section, const std::string& key) const {
    std::string s = section;
    // The walk stops at a section that does not exist. The depth limit ends chains that loop back
    // on themselves.
    for (int depth = 0; depth < 16 && values_.count(s) != 0; ++depth) {
      const auto& keys = values_.at(s);
      if (auto it = keys.find(key); it != keys.end()) {
        return it->second;
      }
      auto parent = keys.find("PARENTCLASS");
      if (parent == keys.end()) {
        break;
      }
      s = parent->second;
    }
    return "";
  }

  // The fallback applies only when the value is empty. Text that is not a number makes std::stoi
  // throw.
  int Int(const std::string& section, const std::string& key, int fallback) const {
    const std::string v = Get(section, key);
    return v.empty() ? fallback : std::stoi(v);
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> values_;
};

// Holds references only; the caller keeps the options and bitmaps alive while the scene draws into
// Out.
struct Scene {
  const Options& Opts;
  const Dib& Master;
  const Dib& Button;
  Dib& Out;

  bool FindRef(const std::string& section, const std::string& key, Ref& r) const {
    const std::string v = Opts.Get(section, key);
    if (v.empty()) {
      return false;
    }
    // Offsets follow FormatReference. In @0000@0000@0063@0036@3@1, the four coordinates start at
    // 1, 6, 11 and 16, the state count is at 21 and the mask at 23.
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(v.substr(at, len)); };
    if (v[0] == '!') {
      // A file reference always means the whole button bitmap with three states and a mask row;
      // the fields in the string are not read.
      r.Source = &Button;
      r.R = Button.Width();
      r.B = Button.Height();
      r.Count = 3;
      r.Mask = 1;
    } else {
      r.Source = &Master;
      r.L = num(1, 4);
      r.T = num(6, 4);
      r.R = num(11, 4);
      r.B = num(16, 4);
      if (v[0] == '@') {
        r.Count = num(21, 1);
        r.Mask = num(23, 1);
      } else if (v[0] == '^') {
        // For frames, the four borders start at 21, 26, 31 and 36, the state count is at 41, the
        // mask at 43, the stretch digit at 45 and W at 47.
        r.WL = num(21, 4);
        r.WT = num(26, 4);
        r.WR = num(31, 4);
        r.WB = num(36, 4);
        r.Count = num(41, 1);
        r.Mask = num(43, 1);
        const int w = num(47, 1);
        // A nonzero W replaces all-zero borders on every side.
        if (r.WL + r.WT + r.WR + r.WB == 0 && w != 0) {
          r.WL = r.WT = r.WR = r.WB = w;
        }
      } else {
        // The texture's stretch mode takes two digits at 21 and 22, so its mask field is at 24.
        // Count stays 1.
        r.Mask = v.size() > 24 ? num(24, 1) : 0;
      }
    }
    if (r.WL + r.WT + r.WR + r.WB == 0) {
      // Border rule: a third of a state cell on each side. The 144x96 button bitmap gives 144 / 9
      // = 16 and 96 / 6 = 16.
      r.WL = r.WR = (r.R - r.L) / (r.Count * 3);
      r.WT = r.WB = (r.B - r.T) / ((r.Mask + 1) * 3);
    }
    return true;
  }

  void Put(int x, int y, const Ref& r, int sx, int sy) {
    // Only the destination is clipped; source coordinates must lie inside the reference.
    if (x < 0 || y < 0 || x >= Out.Width() || y >= Out.Height()) {
      return;
    }
    const std::uint32_t p = r.Source->PixelColor(sx, sy);
    if (r.Mask == 0) {
      if (p != Key) {
        Out.SetPixelColor(x, y, p);
      }
      return;
    }
    // The mask pixel is read one state height below the picture pixel.
    const int m = static_cast<int>(r.Source->PixelColor(sx, sy + r.StateH()) & 0xFF);
    const std::uint32_t b = Out.PixelColor(x, y);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int pc = static_cast<int>((p >> shift) & 0xFF), bc = static_cast<int>((b >> shift) & 0xFF);
      // m = 0 keeps the picture and m = 255 nearly keeps the background. With picture 200,
      // background 0 and m = 128, the result is (-25600 + 51200) >> 8 = 100.
      result |= static_cast<std::uint32_t>(std::clamp(((bc - pc) * m + pc * 256) >> 8, 0, 255)) << shift;
    }
    Out.SetPixelColor(x, y, result);
  }

  // Corners kept, sides and centre tiled.
  void NinePiece(const Ref& r, RECT rc, int state, bool centre) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int l = r.WL, rr = r.WR, t = r.WT, b = r.WB;
    // When the rectangle is narrower than both borders together, each border gives up half the
    // overflow and the right border also gives up the odd pixel. With w = 5 and borders of 4, l
    // becomes 3 and rr becomes 2.
    if (w < l + rr) {
      const int d = (l + rr - w) / 2;
      l -= d;
      rr -= d + (w % 2);
    }
    if (h < t + b) {
      const int d = (t + b - h) / 2;
      t -= d;
      b -= d + (h % 2);
    }
    const int fw = r.StateW(), fh = r.StateH();
    // A state past the last one is drawn as the last one.
    const int sx0 = r.L + fw * std::min(state, r.Count - 1), sy0 = r.T;
    // Tile sizes come from the unshrunk borders and are at least 1, so the modulo below never
    // divides by zero.
    const int mw = std::max(1, fw - r.WL - r.WR), mh = std::max(1, fh - r.WT - r.WB);
    for (int y = 0; y < h; ++y) {
      const bool midY = y >= t && y < h - b;
      // Top rows copy the cell's top rows, bottom rows copy from the cell's bottom edge, and
      // middle rows repeat the cell's middle.
      const int sy = y < t ? y : !midY ? fh - (h - y) : r.WT + (y - t) % mh;
      for (int x = 0; x < w; ++x) {
        const bool midX = x >= l && x < w - rr;
        // A frame drawn without its centre leaves the background painted earlier in place.
        if (midX && midY && !centre) {
          continue;
        }
        const int sx = x < l ? x : !midX ? fw - (w - x) : r.WL + (x - l) % mw;
        Put(rc.left + x, rc.top + y, r, sx0 + sx, sy0 + sy);
      }
    }
  }

  void Glyph(const Ref& r, int x, int y, int state) {
    const int sx0 = r.L + r.StateW() * std::min(state, r.Count - 1);
    for (int j = 0; j < r.StateH(); ++j) {
      for (int i = 0; i < r.StateW(); ++i) {
        Put(x + i, y + j, r, sx0 + i, r.T + j);
      }
    }
  }

  void GlyphCentred(const std::string& section, const std::string& key, RECT rc, int state) {
    Ref r;
    if (FindRef(section, key, r)) {
      // Integer halving centres the state; an odd leftover pixel goes to the right and bottom.
      Glyph(r, (rc.left + rc.right - r.StateW()) / 2, (rc.top + rc.bottom - r.StateH()) / 2, state);
    }
  }

  void Fill(RECT rc, std::uint32_t colour) {
    for (int y = std::max(0L, static_cast<long>(rc.top)); y < std::min<long>(rc.bottom, Out.Height()); ++y) {
      for (int x = std::max(0L, static_cast<long>(rc.left)); x < std::min<long>(rc.right, Out.Width()); ++x) {
        Out.SetPixelColor(x, y, colour);
      }
    }
  }

  // Background (texture, gradient or colour), then the frame.
  void Surface(const std::string& section, RECT rc, int state, bool centre = true) {
    // Any nonzero state counts as hot and switches to the HOT* keys.
    const bool hot = state != 0;
    const int transparency = Opts.Int(section, hot ? "HOTTRANSPARENCY" : "TRANSPARENCY", 0);
    // At 100 or more the background is skipped entirely, but the frame is still drawn.
    if (transparency < 100) {
      // The colour value goes straight into the pixel, whose layout is 0x00BBGGRR.
      Fill(rc, static_cast<std::uint32_t>(Opts.Int(section, hot ? "HOTCOLOR" : "COLOR", 0xFFFFFF)));
      const std::string gradient = Opts.Get(section, hot ? "HOTGRADIENTDATA" : "GRADIENTDATA");
      Ref texture;
      // A texture wins over a gradient. It is stretched over the rectangle by integer scaling, so
      // a 4x16 texture on a 118x20 rectangle repeats each source column across about 30 pixels.
      if (Opts.Int(section, "IMAGEPERCENT", 0) > 0 && FindRef(section, "PATTERN", texture)) {
        const int tw = texture.R - texture.L, th = texture.B - texture.T;
        for (int y = rc.top; y < rc.bottom; ++y) {
          for (int x = rc.left; x < rc.right; ++x) {
            // Stretched, as the progress textures are drawn.
            Put(x, y, texture, texture.L + (x - rc.left) * tw / (rc.right - rc.left),
                texture.T + (y - rc.top) * th / (rc.bottom - rc.top));
          }
        }
      } else if (Opts.Int(section, hot ? "HOTGRADIENTPERCENT" : "GRADIENTPERCENT", 0) > 0 && !gradient.empty()) {
        TsGradArray stages;
        ParseGradientData(gradient, stages);
        PaintGradient(Out, rc, stages);
      }
    }
    Ref frame;
    if (FindRef(section, "BORDERSMASK", frame)) {
      const std::string v = Opts.Get(section, "BORDERSMASK");
      // Stretch bit 2 on a master frame hides its state 0; MENUITEM_FRAME sets it so that menu
      // items show nothing at rest.
      const bool skipNormal = v[0] == '^' && (std::stoi(v.substr(45, 1)) & 2) != 0;
      if (!(skipNormal && state == 0)) {
        // Only file frames get their centre drawn; frames from the master are always drawn hollow.
        NinePiece(frame, rc, state, centre && v[0] == '!');
      }
    }
  }
};

}  // namespace

Dib RenderMockup(const std::string& optionsText, const Dib& master, const Dib& button) {
  const Options opts(optionsText);
  Dib out(420, 300);
  Scene s{opts, master, button, out};
  // Desktop is painted first, so any key-coloured or fully masked pixel of a later surface shows
  // it.
  s.Fill({0, 0, 420, 300}, 0x84766E);  // a grey desktop (0x00BBGGRR)

  // An active window with a menu line.
  const RECT win{10, 10, 300, 230};
  const int title = 26, menu = 19;
  s.Surface("FORM", win, 0, false);
  s.Surface("FORMTITLE", {win.left, win.top, win.right, win.top + title}, 0);
  // This surface spans the last 3 * 21 + 2 + 16 = 81 pixels of the title, behind the three caption
  // buttons.
  s.Surface("TITLEBAR", {win.right - 3 * 21 - 2 - 16, win.top, win.right, win.top + title}, 0);
  const char* buttons[] = {"BICONMIN", "BICONMAX", "BICONCLOSE"};
  for (int i = 0; i < 3; ++i) {
    Ref r;
    if (s.FindRef("GLOBALINFO", buttons[i], r)) {
      // The buttons sit 22 pixels apart from the right edge; the middle one is drawn in its hot
      // state.
      s.Glyph(r, win.right - 8 - (3 - i) * 22, win.top + 4, i == 1 ? 1 : 0);
    }
  }
  s.Surface("MENULINE", {win.left + 4, win.top + title, win.right - 4, win.top + title + menu}, 0);
  s.Surface("MENUITEM", {win.left + 40, win.top + title + 1, win.left + 80, win.top + title + menu - 1}, 1);

  // Client: a group box with three buttons (normal, hot, pressed), a panel
  // with a gauge, an edit with a scroll bar.
  const int cy = win.top + title + menu;
  s.Surface("GROUPBOX", {20, cy + 8, 290, cy + 52}, 0, false);
  for (int i = 0; i < 3; ++i) {
    // Button i is drawn in state i: normal, hot and pressed.
    s.Surface("BUTTON", {30 + i * 85, cy + 20, 105 + i * 85, cy + 45}, i);
  }
  s.Surface("PANEL", {20, cy + 60, 290, cy + 92}, 0);
  s.Surface("GAUGE", {30, cy + 66, 280, cy + 86}, 0);
  // The progress fill covers 118 of the gauge's 250 pixels, drawn after the gauge so that it lies
  // on top.
  s.Surface("PROGRESSH", {30, cy + 66, 30 + 118, cy + 86}, 0);
  const RECT edit{20, cy + 100, 290, cy + 170};
  s.Surface("EDIT", edit, 0, false);
  const int sx = edit.right - 2 - 17;
  s.Surface("SCROLLBTNTOP", {sx, edit.top + 2, sx + 17, edit.top + 19}, 0);
  s.GlyphCentred("SCROLLBTNTOP", "GLYPHMASK", {sx, edit.top + 2, sx + 17, edit.top + 19}, 0);
  s.Surface("SCROLLBAR1V", {sx, edit.top + 19, sx + 17, edit.top + 30}, 0);
  s.Surface("SCROLLSLIDERV", {sx, edit.top + 19, sx + 17, edit.top + 41}, 1);
  s.GlyphCentred("SCROLLSLIDERV", "GLYPHMASK", {sx, edit.top + 19, sx + 17, edit.top + 41}, 1);
  s.Surface("SCROLLBAR2V", {sx, edit.top + 41, sx + 17, edit.bottom - 19}, 0);
  s.Surface("SCROLLBTNBOTTOM", {sx, edit.bottom - 19, sx + 17, edit.bottom - 2}, 2);
  s.GlyphCentred("SCROLLBTNBOTTOM", "GLYPHMASK", {sx, edit.bottom - 19, sx + 17, edit.bottom - 2}, 2);

  // An inactive tool window beside it, and a popup menu.
  const RECT tool{310, 10, 410, 90};
  s.Surface("DIALOG", tool, 0, false);
  s.Surface("FORMTITLE", {tool.left, tool.top, tool.right, tool.top + 20}, 1);
  Ref small;
  if (s.FindRef("GLOBALINFO", "SICONCLOSE", small)) {
    s.Glyph(small, tool.right - 20, tool.top + 4, 0);
  }
  const RECT popup{310, 100, 410, 190};
  s.Surface("MAINMENU", popup, 0);
  s.Surface("ICOLINE", {popup.left + 3, popup.top + 3, popup.left + 24, popup.bottom - 3}, 0);
  s.Surface("MENUITEM", {popup.left + 3, popup.top + 24, popup.right - 3, popup.top + 42}, 1);
  s.GlyphCentred("GLOBALINFO", "CHECK", {popup.left + 3, popup.top + 24, popup.left + 24, popup.top + 42}, 0);
  s.Surface("DIVIDERV", {popup.left + 28, popup.top + 50, popup.right - 6, popup.top + 52}, 0);

  // Every check box and radio state, and the grip.
  int row = 0;
  for (const char* key : {"BOXUNCHECKED", "BOXCHECKED", "BOXGRAYED", "RADIOUNCHECKED", "RADIOCHECKED", "RADIOGRAYED",
                          "SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED"}) {
    Ref r;
    if (s.FindRef("GLOBALINFO", key, r)) {
      // Each cell's background is the form colour, so masked edges blend as they would on a
      // window. Cells are three to a row, 95 pixels apart.
      s.Fill({18 + (row % 3) * 95, 240 + (row / 3) * 18, 18 + (row % 3) * 95 + 90, 240 + (row / 3) * 18 + 17},
             static_cast<std::uint32_t>(opts.Int("FORM", "COLOR", 0)));
      for (int state = 0; state < r.Count; ++state) {
        s.Glyph(r, 22 + (row % 3) * 95 + state * 20, 242 + (row / 3) * 18, state);
      }
    }
    // The row advances even for a missing key, so the other cells keep their places.
    ++row;
  }
  Ref grip;
  if (s.FindRef("GLOBALINFO", "GRIPIMAGE", grip)) {
    s.Glyph(grip, win.right - 16, win.bottom - 16, 0);
  }
  return out;
}

}  // namespace skingen
