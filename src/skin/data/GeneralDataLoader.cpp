// Section records from the options text, with PARENTCLASS inheritance.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SysUtils.h"
#include "skin/data/AsciiUpper.h"
#include "skin/data/HueSaturation.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/SkinLookup.h"

namespace {

constexpr std::string_view GlobalInfo = "GLOBALINFO";

TsControlBevel ToBevel(int value) {
  // Numbers outside the five bevels paint no bevel.
  return value >= cbNone && value <= cbLoweredHard ? static_cast<TsControlBevel>(value) : cbNone;
}

TColor ResolveSystemColor(TColor color) { return color < 0 ? static_cast<TColor>(ColorToRGB(color)) : color; }

// One integer key of a section record.
struct IntegerKey {
  const char* Key;
  int Default;
  bool Inherited;
  bool SystemColor;  // a negative value is resolved to the system colour's RGB
  void (*Set)(TsGeneralData&, int);
  int (*Get)(const TsGeneralData&);
};

// One text or Boolean key of a section record.
struct TextKey {
  const char* Key;
  const char* Default;
  void (*Set)(TsGeneralData&, const std::string&);
  std::string (*Get)(const TsGeneralData&);
};

bool IsTrue(std::string_view text) { return AsciiUpper(text) == "TRUE"; }
std::string BoolText(bool value) { return value ? "TRUE" : "FALSE"; }

#define VX_INT(key, def, inherited, sys, field)                             \
  IntegerKey {                                                              \
    key, def, inherited, sys, [](TsGeneralData& g, int v) { g.field = v; }, \
        [](const TsGeneralData& g) { return static_cast<int>(g.field); }    \
  }
#define VX_TEXT(key, def, field)                                           \
  TextKey {                                                                \
    key, def, [](TsGeneralData& g, const std::string& v) { g.field = v; }, \
        [](const TsGeneralData& g) { return g.field; }                     \
  }
#define VX_BOOL(key, field)                                                            \
  TextKey {                                                                            \
    key, "FALSE", [](TsGeneralData& g, const std::string& v) { g.field = IsTrue(v); }, \
        [](const TsGeneralData& g) { return BoolText(g.field); }                       \
  }

const IntegerKey IntegerKeys[] = {
    VX_INT("COLOR", 0xFFFFFF, true, true, Color),
    IntegerKey{"BEVEL", 0, true, false, [](TsGeneralData& g, int v) { g.Bevel = ToBevel(v); },
               [](const TsGeneralData& g) { return static_cast<int>(g.Bevel); }},
    VX_INT("SHADOWBLUR", 6, true, false, ShadowBlur),
    VX_INT("SHADOWOFFSET", 3, true, false, ShadowOffset),
    VX_INT("SHADOWCOLOR", 0, false, false, ShadowColor),
    VX_INT("SHADOWTRANSPARENCY", 50, true, false, ShadowTransparency),
    VX_INT("FONTCOLOR", 0, true, false, FontColor.Color),
    VX_INT("TCLEFT", -1, true, false, FontColor.Left),
    VX_INT("TCTOP", -1, true, false, FontColor.Top),
    VX_INT("TCRIGHT", -1, true, false, FontColor.Right),
    VX_INT("TCBOTTOM", -1, true, false, FontColor.Bottom),
    VX_INT("HOTFONTCOLOR", 0, true, false, HotFontColor.Color),
    VX_INT("HOTTCLEFT", -1, true, false, HotFontColor.Left),
    VX_INT("HOTTCTOP", -1, true, false, HotFontColor.Top),
    VX_INT("HOTTCRIGHT", -1, true, false, HotFontColor.Right),
    VX_INT("HOTTCBOTTOM", -1, true, false, HotFontColor.Bottom),
    VX_INT("TRANSPARENCY", 0, true, false, Transparency),
    VX_INT("GRADIENTPERCENT", 0, true, false, GradientPercent),
    VX_INT("IMAGEPERCENT", 0, true, false, ImagePercent),
    VX_INT("FADINGINTERVALIN", 5, true, false, FadingIntervalIn),
    VX_INT("FADINGINTERVALOUT", 5, true, false, FadingIntervalOut),
    VX_INT("FADINGITERATIONS", 5, true, false, FadingIterations),
    VX_INT("HOTCOLOR", 0xFFFFFF, true, false, HotColor),
    VX_INT("HOTTRANSPARENCY", 0, true, false, HotTransparency),
    IntegerKey{"HOTBEVEL", 0, true, false, [](TsGeneralData& g, int v) { g.HotBevel = ToBevel(v); },
               [](const TsGeneralData& g) { return static_cast<int>(g.HotBevel); }},
    VX_INT("HOTGRADIENTPERCENT", 0, true, false, HotGradientPercent),
    VX_INT("HOTIMAGEPERCENT", 0, true, false, HotImagePercent),
    VX_INT("BORDERCOLOR1", 0, true, false, BorderColor1),
    VX_INT("BORDERCOLOR2", 0, true, false, BorderColor2),
};

const TextKey TextKeys[] = {
    VX_BOOL("SHADOWENABLED", ShadowEnabled),    VX_BOOL("RESERVEDBOOLEAN", ReservedBoolean),
    VX_TEXT("GRADIENTDATA", " ", GradientData), VX_BOOL("SHOWFOCUS", ShowFocus),
    VX_BOOL("FADINGENABLED", FadingEnabled),    VX_TEXT("HOTGRADIENTDATA", "", HotGradientData),
};

#undef VX_INT
#undef VX_TEXT
#undef VX_BOOL

// A value a section states itself: an integer key with a number other than
// -1, a text key with anything but "?".
std::optional<int> StatedInteger(const TacIniFile& ini, std::size_t section, std::string_view key) {
  if (const auto text = ini.FindIn(section, key)) {
    if (const auto value = TryParseInteger(*text); value && *value != -1) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> StatedText(const TacIniFile& ini, std::size_t section, std::string_view key) {
  const auto text = ini.FindIn(section, key);
  return text && *text != "?" ? text : std::nullopt;
}

// The inherited keys: the integer keys marked so, then every text key.
struct InheritedKey {
  std::string_view Name;
  bool Integer;
};

std::vector<InheritedKey> InheritedKeys() {
  std::vector<InheritedKey> keys;
  for (const IntegerKey& key : IntegerKeys) {
    if (key.Inherited) {
      keys.push_back({key.Key, true});
    }
  }
  for (const TextKey& key : TextKeys) {
    keys.push_back({key.Key, false});
  }
  return keys;
}

// For every section of the options text and every inherited key, the section
// that supplies the value: the section itself when it states the key, else
// the nearest section up its PARENTCLASS chain that does, at most
// MaxInheritanceDepth steps up. Each section's answer is worked out once,
// from its parent's, so a chain of thousands of sections costs no more per
// section than a short one. A section naming itself has no parent; a chain
// that comes back to a section it has passed ends there, so each section of
// a loop sees every other one once.
class InheritanceResolver {
 public:
  InheritanceResolver(const TacIniFile& ini, const std::vector<InheritedKey>& keys)
      : keys_(keys.size()), sections_(ini.Sections().size()) {
    stated_.assign(sections_ * keys_, 0);
    source_.assign(sections_ * keys_, None);
    distance_.assign(sections_ * keys_, 0);
    parent_.assign(sections_, None);
    for (std::size_t s = 0; s < sections_; ++s) {
      for (std::size_t k = 0; k < keys_; ++k) {
        const InheritedKey& key = keys[k];
        stated_[At(s, k)] =
            key.Integer ? StatedInteger(ini, s, key.Name).has_value() : StatedText(ini, s, key.Name).has_value();
      }
      parent_[s] = ParentOf(ini, s);
    }
    ResolveAll();
  }

  // The section whose value of key k section s takes, or none.
  std::optional<std::size_t> Source(std::size_t s, std::size_t k) const {
    const int source = source_[At(s, k)];
    return source == None ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(source));
  }

 private:
  static constexpr int None = -1;

  std::size_t At(std::size_t s, std::size_t k) const { return s * keys_ + k; }

  static int ParentOf(const TacIniFile& ini, std::size_t s) {
    const std::string_view parent = ini.FindIn(s, "PARENTCLASS").value_or("?");
    if (parent.empty() || parent == "?" || parent == ini.Sections()[s].Name) {
      return None;
    }
    const auto index = ini.SectionIndexOf(parent);
    return index && *index != s ? static_cast<int>(*index) : None;
  }

  // A section whose parent is resolved (or which has none).
  void ResolveFromParent(std::size_t s) {
    const int p = parent_[s];
    for (std::size_t k = 0; k < keys_; ++k) {
      if (stated_[At(s, k)]) {
        source_[At(s, k)] = static_cast<int>(s);
        distance_[At(s, k)] = 0;
      } else if (p != None && source_[At(p, k)] != None && distance_[At(p, k)] < MaxInheritanceDepth) {
        source_[At(s, k)] = source_[At(p, k)];
        distance_[At(s, k)] = distance_[At(p, k)] + 1;
      }
    }
  }

  // The sections of a loop, each followed by its parent: every member's chain
  // runs once around the loop, so its source is the next member ahead that
  // states the key. Two passes backwards around the loop find it.
  void ResolveLoop(const std::vector<std::size_t>& loop) {
    const std::size_t n = loop.size();
    for (std::size_t k = 0; k < keys_; ++k) {
      int source = None;
      int distance = 0;
      for (std::size_t t = 2 * n; t-- > 0;) {
        const std::size_t s = loop[t % n];
        if (stated_[At(s, k)]) {
          source = static_cast<int>(s);
          distance = 0;
        } else if (source != None) {
          ++distance;
        }
        if (t < n) {
          const bool reachable = source != None && distance <= MaxInheritanceDepth;
          source_[At(s, k)] = reachable ? source : None;
          distance_[At(s, k)] = reachable ? distance : 0;
        }
      }
    }
  }

  void ResolveAll() {
    enum : std::uint8_t { Unvisited, OnPath, Done };
    std::vector<std::uint8_t> state(sections_, Unvisited);
    std::vector<std::size_t> path;
    for (std::size_t first = 0; first < sections_; ++first) {
      path.clear();
      int s = static_cast<int>(first);
      while (s != None && state[static_cast<std::size_t>(s)] == Unvisited) {
        state[static_cast<std::size_t>(s)] = OnPath;
        path.push_back(static_cast<std::size_t>(s));
        s = parent_[static_cast<std::size_t>(s)];
      }
      if (s != None && state[static_cast<std::size_t>(s)] == OnPath) {
        const auto start = std::find(path.begin(), path.end(), static_cast<std::size_t>(s));
        const std::vector<std::size_t> loop(start, path.end());
        ResolveLoop(loop);
        for (const std::size_t member : loop) {
          state[member] = Done;
        }
        path.erase(start, path.end());
      }
      for (auto it = path.rbegin(); it != path.rend(); ++it) {
        ResolveFromParent(*it);
        state[*it] = Done;
      }
    }
  }

  std::size_t keys_;
  std::size_t sections_;
  std::vector<std::uint8_t> stated_;
  std::vector<int> source_;
  std::vector<int> distance_;
  std::vector<int> parent_;
};

void ParseGradients(TsGeneralData& g) {
  g.GradientArray.clear();
  g.HotGradientArray.clear();
  try {
    if (g.GradientData != " ") {
      ParseGradientData(g.GradientData, g.GradientArray);
    }
    if (g.HotGradientData != " ") {
      ParseGradientData(g.HotGradientData, g.HotGradientArray);
    }
  } catch (const EConvertError& e) {
    throw EConvertError("Skin section [" + g.SectionName + "]: gradient " + e.what());
  }
}

// The record of the section written at position `written`, read (like every
// section of its name) from the first section of that name.
TsGeneralData ReadSection(const TacIniFile& ini, const InheritanceResolver& resolver, std::size_t written) {
  const std::string& name = ini.Sections()[written].Name;
  const std::size_t section = ini.SectionIndexOf(name).value_or(written);
  TsGeneralData g;
  g.SectionName = name;
  g.ParentClass = std::string(ini.FindIn(section, "PARENTCLASS").value_or(""));
  std::size_t inherited = 0;
  for (const IntegerKey& key : IntegerKeys) {
    std::optional<int> value;
    if (!key.Inherited) {
      value = StatedInteger(ini, section, key.Key);
    } else if (const auto source = resolver.Source(section, inherited++)) {
      value = StatedInteger(ini, *source, key.Key);
    }
    key.Set(g, key.SystemColor ? ResolveSystemColor(value.value_or(key.Default)) : value.value_or(key.Default));
  }
  for (const TextKey& key : TextKeys) {
    std::optional<std::string_view> value;
    if (const auto source = resolver.Source(section, inherited++)) {
      value = StatedText(ini, *source, key.Key);
    }
    key.Set(g, std::string(value.value_or(key.Default)));
  }
  ParseGradients(g);
  return g;
}

// The framework's strict conversion: its integer syntax ("$" or "0x" for
// hexadecimal included), and an error for anything else.
int StrictGlobal(const TacIniFile& ini, std::string_view key, std::string_view defaultText) {
  const std::string text = ini.ReadString(GlobalInfo, key, defaultText);
  if (const auto value = TryParseInteger(text)) {
    return *value;
  }
  throw EConvertError("Skin option [GLOBALINFO] " + std::string(key) + ": '" + text + "' is not a valid integer value");
}

// A real written with "." as the decimal separator, whatever the locale;
// anything else gives 0.
double ReadVersion(const TacIniFile& ini) {
  const std::string stated = ini.ReadString(GlobalInfo, "VERSION", "");
  std::string_view text = TrimBlanks(stated);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    return 0;
  }
  return value;
}

void ReadSkinWide(const TacIniFile& ini, TsSkinData& data) {
  data.Version = ReadVersion(ini);
  data.Author = ini.ReadString(GlobalInfo, "AUTHOR", "");
  data.Description = ini.ReadString(GlobalInfo, "DESCRIPTION", "");
  data.Shadow1Color = ini.ReadInteger(GlobalInfo, "SHADOW1COLOR", 0);
  data.Shadow1Offset = StrictGlobal(ini, "SHADOW1OFFSET", "0");
  data.Shadow1Blur = StrictGlobal(ini, "SHADOW1BLUR", "-1");
  data.Shadow1Transparency = StrictGlobal(ini, "SHADOW1TRANSPARENCY", "0");
  data.TitleButtonSpacing = ini.ReadInteger(GlobalInfo, "BISPACE", 0);
  data.BorderColor = ini.ReadInteger(GlobalInfo, "BORDERCOLOR", 0);
}

// "colour left top right bottom"; anything but five words leaves all five 0.
TsFontColor StoredFontColor(const std::string& text, const std::string& section) {
  std::vector<std::string_view> words;
  std::string_view rest = text;
  while (!(rest = TrimBlanks(rest)).empty()) {
    const std::size_t end = rest.find_first_of(" \t");
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  TsFontColor colour{0, 0, 0, 0, 0};
  if (words.size() != 5) {
    return colour;
  }
  try {
    colour = {StrToInt(words[0]), StrToInt(words[1]), StrToInt(words[2]), StrToInt(words[3]), StrToInt(words[4])};
  } catch (const EConvertError& e) {
    throw EConvertError("Stored skin section " + section + ": font colour " + e.what());
  }
  return colour;
}

TsGeneralData FromStored(const TsSkinGeneral& s) {
  TsGeneralData g;
  g.SectionName = s.SectionName;
  g.ParentClass = s.ParentClass;
  g.Color = s.Color;
  g.Bevel = ToBevel(s.Bevel);
  g.ShadowBlur = s.ShadowBlur;
  g.ShadowOffset = s.ShadowOffset;
  g.ShadowColor = s.ShadowColor;
  g.ShadowTransparency = s.ShadowTransparency;
  g.ShadowEnabled = s.ShadowEnabled;
  g.ReservedBoolean = s.ReservedBoolean;
  g.Transparency = s.Transparency;
  g.GradientPercent = s.GradientPercent;
  g.ImagePercent = s.ImagePercent;
  g.GradientData = s.GradientData;
  g.ShowFocus = s.ShowFocus;
  g.FadingEnabled = s.FadingEnabled;
  g.FadingIntervalIn = s.FadingIntervalIn;
  g.FadingIntervalOut = s.FadingIntervalOut;
  g.FadingIterations = s.FadingIterations;
  g.HotColor = s.HotColor;
  g.HotTransparency = s.HotTransparency;
  g.HotBevel = ToBevel(s.HotBevel);
  g.HotGradientPercent = s.HotGradientPercent;
  g.HotGradientData = s.HotGradientData;
  g.HotImagePercent = s.HotImagePercent;
  g.BorderColor1 = s.BorderColor1;
  g.BorderColor2 = s.BorderColor2;
  g.FontColor = StoredFontColor(s.FontColor, s.SectionName);
  g.HotFontColor = StoredFontColor(s.HotFontColor, s.SectionName);
  ParseGradients(g);
  return g;
}

// Sections of the CommonSections replace the loaded section of the same name
// or are added; what they do not state comes from their own PARENTCLASS
// record, else from the defaults.
void MergeCommonSections(const TacIniFile& common, TsGeneralDataArray& records) {
  for (std::size_t s = 0; s < common.Sections().size(); ++s) {
    const std::string& name = common.Sections()[s].Name;
    const auto index = common.SectionIndexOf(name);
    const std::string parentName = AsciiUpper(common.FindIn(*index, "PARENTCLASS").value_or("-1"));
    const TsGeneralData* parent = nullptr;
    for (const TsGeneralData& g : records) {
      if (AsciiUpper(g.SectionName) == parentName) {
        parent = &g;
        break;
      }
    }
    TsGeneralData g;
    g.SectionName = name;
    g.ParentClass = std::string(common.FindIn(*index, "PARENTCLASS").value_or(""));
    for (const IntegerKey& key : IntegerKeys) {
      const auto text = common.FindIn(*index, key.Key);
      const int stated = text ? TryParseInteger(*text).value_or(-1) : -1;
      if (stated != -1) {
        key.Set(g, key.SystemColor ? ResolveSystemColor(stated) : stated);
      } else {
        key.Set(g, parent != nullptr ? key.Get(*parent) : key.Default);
      }
    }
    for (const TextKey& key : TextKeys) {
      const auto text = common.FindIn(*index, key.Key);
      if (text && *text != "?") {
        key.Set(g, std::string(*text));
      } else {
        key.Set(g, parent != nullptr ? key.Get(*parent) : std::string(key.Default));
      }
    }
    ParseGradients(g);
    const int existing = [&] {
      for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].SectionName == name) {
          return static_cast<int>(i);
        }
      }
      return -1;
    }();
    if (existing >= 0) {
      records[static_cast<std::size_t>(existing)] = std::move(g);
    } else {
      records.push_back(std::move(g));
    }
  }
}

// Shares and transparencies are percentages: a value outside 0..100 is taken
// as the nearer end, so that painting never works with more than a whole.
void ClampPercents(TsGeneralData& g) {
  for (int* percent : {&g.ShadowTransparency, &g.Transparency, &g.GradientPercent, &g.ImagePercent, &g.HotTransparency,
                       &g.HotGradientPercent, &g.HotImagePercent}) {
    *percent = std::clamp(*percent, 0, 100);
  }
}

}  // namespace

void LoadGeneralData(const TsSkinSource& source, int hueOffset, int saturation, TsSkinTables& skin) {
  skin.GeneralData.clear();
  if (source.Options != nullptr) {
    const TacIniFile& ini = *source.Options;
    ReadSkinWide(ini, skin.SkinData);
    const InheritanceResolver resolver(ini, InheritedKeys());
    skin.GeneralData.reserve(ini.Sections().size());
    for (std::size_t s = 0; s < ini.Sections().size(); ++s) {
      skin.GeneralData.push_back(ReadSection(ini, resolver, s));
    }
  } else if (source.Stored != nullptr) {
    const TsStoredSkin& stored = *source.Stored;
    TsSkinData& data = skin.SkinData;
    data.Version = stored.Version;
    data.Author = stored.Author;
    data.Description = stored.Description;
    data.Shadow1Color = stored.Shadow1Color;
    data.Shadow1Offset = stored.Shadow1Offset;
    data.Shadow1Blur = stored.Shadow1Blur;
    data.Shadow1Transparency = stored.Shadow1Transparency;
    data.BorderColor = stored.BorderColor;
    for (const TsSkinGeneral& item : stored.GeneralData) {
      skin.GeneralData.push_back(FromStored(item));
    }
  }
  if (source.CommonSections != nullptr) {
    MergeCommonSections(*source.CommonSections, skin.GeneralData);
  }
  for (TsGeneralData& g : skin.GeneralData) {
    ClampPercents(g);
  }
  ApplyHueAndSaturation(skin, hueOffset, saturation);
  skin.Index.Rebuild(skin.GeneralData, skin.Masks, skin.Patterns);
}
