// Image references of the options text, loaded into Masks and Patterns.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/SysUtils.h"
#include "platform/image/BmpDecoder.h"
#include "platform/image/JpegDecoder.h"
#include "skin/data/AsciiUpper.h"
#include "skin/data/ESkinError.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/SkinLookup.h"

namespace {

// Pictures smaller than this many pixels are painted as textures.
constexpr long long SmallPictureLimit = 90000;

// The section and key a value came from; they name new masks and appear in conversion error
// messages.
struct KeyRef {
  std::string_view Section;
  std::string_view Key;
};

[[noreturn]] void BadNumber(const KeyRef& where, std::string_view value, const std::string& why) {
  throw EConvertError("Skin option [" + std::string(where.Section) + "] " + std::string(where.Key) + "=" +
                      std::string(value) + ": " + why);
}

// Converts one field of a value and rethrows any conversion error with the section, key and whole
// value in its message.
int Number(std::string_view field, const KeyRef& where, std::string_view value) {
  try {
    return StrToInt(field);
  } catch (const EConvertError& e) {
    BadNumber(where, value, e.what());
  }
}

// Characters at 1-based position `from`, `count` of them; shorter or empty
// past the end of the text.
std::string_view Field(std::string_view text, std::size_t from, std::size_t count) {
  // from - 1 is unsigned, so a from of 0 wraps and also gives an empty field. Example: in "@0010
  // 0020", from 7 with count 4 gives "0020".
  if (from - 1 >= text.size()) {
    return {};
  }
  return text.substr(from - 1, count);
}

// Clamps to the 16-bit range instead of wrapping: 40000 becomes 32767.
std::int16_t Short(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

// Keeps empty items and returns at least one: "a!!b" gives "a", "" and "b", and an empty text
// gives one empty item.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of(separators, start);
    items.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return items;
    }
    start = end + 1;
  }
}

// Groups of the older "#" notation: separated by blanks or parentheses, where
// blanks inside parentheses belong to the group.
std::vector<std::string> OldGroups(std::string_view value) {
  std::vector<std::string> groups;
  std::string current;
  bool inside = false;
  // Empty groups are dropped, so repeated blanks or back-to-back parentheses add nothing.
  const auto flush = [&] {
    if (!current.empty()) {
      groups.push_back(current);
      current.clear();
    }
  };
  for (const char c : value) {
    if (c == '(' || c == ')') {
      flush();
      inside = c == '(';
    } else if ((c == ' ' || c == '\t') && !inside) {
      flush();
    } else {
      current += c;
    }
  }
  flush();
  return groups;
}

std::vector<int> OldNumbers(std::string_view group, const KeyRef& where, std::string_view value) {
  std::vector<int> numbers;
  // Blanks, commas and tabs all separate numbers, and the empty items that repeated separators
  // leave are skipped: "0, 0 ,10" gives 0, 0 and 10.
  for (const std::string_view item : Split(group, " ,\t")) {
    if (!item.empty()) {
      numbers.push_back(Number(item, where, value));
    }
  }
  return numbers;
}

void Rect(TsMaskData& m, int left, int top, int right, int bottom) { m.R = {left, top, right, bottom}; }

// Counts the pixels a skin's images take, against the source's limit.
class PixelBudget {
 public:
  explicit PixelBudget(long long limit) : left_(limit) {}
  // Charges width times height and throws once the running total goes past the limit. A total
  // exactly at the limit passes, and the charge stays even when it throws.
  void Take(const Dib& dib) {
    left_ -= static_cast<long long>(dib.Width()) * dib.Height();
    if (left_ < 0) {
      throw ESkinError("The skin's images hold more pixels than a skin may have");
    }
  }

 private:
  long long left_;
};

// Sums the master, mask and pattern images already held, so a new budget can start from what they
// leave.
long long PixelsOf(const TsSkinTables& skin) {
  long long pixels = 0;
  const auto add = [&](const Dib* dib) {
    if (dib != nullptr) {
      pixels += static_cast<long long>(dib->Width()) * dib->Height();
    }
  };
  add(skin.MasterBitmap.get());
  for (const TsMaskData& m : skin.Masks) {
    add(m.Bmp.get());
  }
  for (const TsPatternData& p : skin.Patterns) {
    add(p.Img.get());
  }
  return pixels;
}

class MaskLoader {
 public:
  // The budget starts at the source's full limit, as LoadMasks empties Masks and the master before
  // building this loader.
  MaskLoader(const TsSkinSource& source, TsSkinTables& skin)
      : source_(source), skin_(skin), budget_(source.MaxImagePixels) {}

  void Count(const Dib& dib) { budget_.Take(dib); }

  // The old master is dropped first, so a missing, unreadable or zero-width file leaves the skin
  // with none. A loaded master is charged to the budget by LoadBitmap.
  void LoadMaster(std::string_view name) {
    skin_.MasterBitmap.reset();
    if (auto bmp = LoadBitmap(name, BmpDepth::Rgb24)) {
      skin_.MasterBitmap = std::make_unique<Dib>(std::move(*bmp));
    }
  }

  // Adds the image a value names, if it names one. commonOnly limits the
  // references to those the CommonSections may hold.
  void Add(std::string_view section, std::string_view key, std::string_view value, bool commonOnly) {
    if (value.empty()) {
      return;
    }
    const KeyRef where{section, key};
    if (!commonOnly) {
      // The first character picks a fixed-layout notation. For common sections these prefixes are
      // not read, and values go straight to the "#" and ".BMP" checks.
      switch (value.front()) {
        case '@':
          return AddGlyph(where, value);
        case '^':
          return AddFrame(where, value);
        case '~':
          return AddTexture(where, value);
        case '!':
          return AddFileImage(where, value);
        default:
          break;
      }
    }
    // A lone "#" is not an old-notation reference. From common sections these references are taken
    // only while a master bitmap is loaded.
    if (value.find('#') != std::string_view::npos && value != "#") {
      if (!commonOnly || skin_.MasterBitmap) {
        AddOldNotation(where, value);
      }
      return;
    }
    // Any value holding ".BMP" anywhere, in any case, is read whole as a file name.
    if (AsciiUpper(value).find(".BMP") != std::string::npos) {
      AddPlainBitmap(where, value);
    }
  }

  // Builds a mask from a stored image record. A non-empty picture with a name is charged, copied
  // to 24 bits and covered whole by the rectangle; otherwise the record's own rectangle is used.
  // An image count of 0 selects three images with mask type 1. Pattern keys are always textures
  // and keep the stored stretch mode only when the record was a texture too.
  void AddStoredImage(const TsSkinImage& item) {
    TsMaskData m = NewMask(AsciiUpper(item.SectionName), AsciiUpper(item.PropertyName));
    if (item.Image && !item.Image->Empty() && !item.Name.empty()) {
      budget_.Take(*item.Image);
      m.Bmp = std::make_unique<Dib>(To24(*item.Image));
      Rect(m, 0, 0, m.Bmp->Width(), m.Bmp->Height());
    } else {
      Rect(m, item.Left, item.Top, item.Right, item.Bottom);
    }
    if (item.ImageCount == 0) {
      m.ImageCount = 3;
      m.MaskType = 1;
    } else {
      m.ImageCount = Short(item.ImageCount);
      m.MaskType = Short(item.MaskType);
    }
    m.BorderWidth = Short(item.BorderWidth);
    if (m.PropertyName == "PATTERN" || m.PropertyName == "HOTPATTERN") {
      m.ImgType = itisaTexture;
      m.StretchMode = item.ImgType == itisaTexture ? Short(item.StretchMode) : 0;
    } else {
      m.StretchMode = Short(item.StretchMode);
      m.ImgType = item.ImgType;
    }
    m.WL = Short(item.WL);
    m.WT = Short(item.WT);
    m.WR = Short(item.WR);
    m.WB = Short(item.WB);
    ApplyBorderRule(m);
    skin_.Masks.push_back(std::move(m));
  }

 private:
  TsMaskData NewMask(std::string_view section, std::string_view key) const {
    TsMaskData m;
    m.SectionName = section;
    m.PropertyName = key;
    m.Manager = source_.Manager;
    return m;
  }

  static Dib To24(const Dib& dib) {
    if (dib.BitsPerPixel() == 24) {
      return dib;
    }
    Dib copy(dib.Width(), dib.Height(), 24);
    for (int y = 0; y < dib.Height(); ++y) {
      for (int x = 0; x < dib.Width(); ++x) {
        copy.SetPixelColor(x, y, dib.PixelColor(x, y));
      }
    }
    return copy;
  }

  // Gives nothing for a missing file, undecodable data or a zero-width picture. Only a picture
  // that is kept is charged to the budget, which throws ESkinError when exceeded.
  std::optional<Dib> LoadBitmap(std::string_view name, BmpDepth depth) {
    const auto bytes = source_.ReadFile(name, storage_);
    if (!bytes) {
      return std::nullopt;
    }
    std::optional<Dib> dib;
    try {
      dib = DecodeBmp(*bytes, depth);
    } catch (const EInvalidGraphic&) {
      return std::nullopt;  // an unreadable picture adds no image, like a missing one
    }
    if (dib->Width() == 0) {
      return std::nullopt;
    }
    budget_.Take(*dib);
    return dib;
  }

  // Fixed columns: four-digit left, top, right and bottom at positions 2, 7, 12 and 17, then the
  // image count at 22 and the mask type at 24. Example: "@0000 0000 0030 0010 3 1" gives rectangle
  // (0,0,30,10), three images and mask type 1.
  void AddGlyph(const KeyRef& w, std::string_view v) {
    TsMaskData m = NewMask(w.Section, w.Key);
    Rect(m, Number(Field(v, 2, 4), w, v), Number(Field(v, 7, 4), w, v), Number(Field(v, 12, 4), w, v),
         Number(Field(v, 17, 4), w, v));
    m.ImageCount = Short(Number(Field(v, 22, 1), w, v));
    m.MaskType = Short(Number(Field(v, 24, 1), w, v));
    m.ImgType = itisaGlyph;
    skin_.Masks.push_back(std::move(m));
  }

  // Uses the same rectangle columns as a glyph, then four-digit border widths at 22, 27, 32 and
  // 37. Single digits at 42, 44, 46 and 48 give the image count, mask type, stretch mode and
  // border width.
  void AddFrame(const KeyRef& w, std::string_view v) {
    TsMaskData m = NewMask(w.Section, w.Key);
    Rect(m, Number(Field(v, 2, 4), w, v), Number(Field(v, 7, 4), w, v), Number(Field(v, 12, 4), w, v),
         Number(Field(v, 17, 4), w, v));
    m.WL = Short(Number(Field(v, 22, 4), w, v));
    m.WT = Short(Number(Field(v, 27, 4), w, v));
    m.WR = Short(Number(Field(v, 32, 4), w, v));
    m.WB = Short(Number(Field(v, 37, 4), w, v));
    m.ImageCount = Short(Number(Field(v, 42, 1), w, v));
    m.MaskType = Short(Number(Field(v, 44, 1), w, v));
    m.StretchMode = Short(Number(Field(v, 46, 1), w, v));
    m.BorderWidth = Short(Number(Field(v, 48, 1), w, v));
    m.ImgType = itisaBorder;
    ApplyBorderRule(m);
    skin_.Masks.push_back(std::move(m));
  }

  // The rectangle is read as for a glyph, with a two-digit stretch mode at 22. The mask type at 25
  // is read only when the value is longer than 24 characters; otherwise it is 0.
  void AddTexture(const KeyRef& w, std::string_view v) {
    TsMaskData m = NewMask(w.Section, w.Key);
    Rect(m, Number(Field(v, 2, 4), w, v), Number(Field(v, 7, 4), w, v), Number(Field(v, 12, 4), w, v),
         Number(Field(v, 17, 4), w, v));
    m.StretchMode = Short(Number(Field(v, 22, 2), w, v));
    m.MaskType = v.size() > 24 ? Short(Number(Field(v, 25, 1), w, v)) : std::int16_t{0};
    m.ImageCount = 1;
    m.ImgType = itisaTexture;
    skin_.Masks.push_back(std::move(m));
  }

  // Reads "!file!count!mask!type" with four optional border widths after it. The numbers are
  // converted before the file is read, so a bad one throws even when the file is absent, and
  // missing fields convert as empty text. A fifth field makes all four widths be read, and the
  // stretch mode is always 4.
  void AddFileImage(const KeyRef& w, std::string_view v) {
    const std::vector<std::string_view> fields = Split(v.substr(1), "!");
    const std::string_view file = fields[0];
    if (AsciiUpper(file).find(".BMP") == std::string::npos) {
      return;
    }
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    const int count = Number(field(1), w, v);
    const int maskType = Number(field(2), w, v);
    const int type = Number(field(3), w, v);
    std::int16_t borders[4] = {0, 0, 0, 0};
    const bool hasBorders = fields.size() > 4;
    if (hasBorders) {
      for (std::size_t i = 0; i < 4; ++i) {
        borders[i] = Short(Number(field(4 + i), w, v));
      }
    }
    if (type < itisaBorder || type > itisaGlyph) {
      return;  // not an image type this engine knows how to paint
    }
    // Textures of their own keep the stored depth; everything else is painted as 24 bits.
    auto bmp = LoadBitmap(file, type == itisaTexture ? BmpDepth::Keep : BmpDepth::Rgb24);
    if (!bmp) {
      return;
    }
    TsMaskData m = NewMask(w.Section, w.Key);
    m.Bmp = std::make_unique<Dib>(std::move(*bmp));
    Rect(m, 0, 0, m.Bmp->Width(), m.Bmp->Height());
    m.ImageCount = Short(count);
    m.MaskType = Short(maskType);
    m.ImgType = static_cast<TacImgType>(type);
    m.StretchMode = 4;
    if (hasBorders) {
      m.WL = borders[0];
      m.WT = borders[1];
      m.WR = borders[2];
      m.WB = borders[3];
    } else {
      ApplyBorderRule(m);
    }
    skin_.Masks.push_back(std::move(m));
  }

  // Expects groups such as "X#(0,0,10,20)(3,1)". The first group is passed over, the second holds
  // the rectangle, and the third holds the image count, mask type and an optional border width and
  // stretch mode. The count is raised to at least 1, and the mask type and border width to at
  // least 0. Pattern keys become textures with stretch mode 0; other keys become borders with
  // stretch mode 1 unless one is given.
  void AddOldNotation(const KeyRef& w, std::string_view v) {
    const std::vector<std::string> groups = OldGroups(v);
    if (groups.size() < 3) {
      BadNumber(w, v, "the image position and counts are missing");
    }
    const std::vector<int> rect = OldNumbers(groups[1], w, v);
    const std::vector<int> counts = OldNumbers(groups[2], w, v);
    if (rect.size() < 4 || counts.size() < 2) {
      BadNumber(w, v, "the image position or counts are incomplete");
    }
    TsMaskData m = NewMask(AsciiUpper(w.Section), AsciiUpper(w.Key));
    Rect(m, rect[0], rect[1], rect[2], rect[3]);
    m.ImageCount = Short(std::max(counts[0], 1));
    m.MaskType = Short(std::max(counts[1], 0));
    m.BorderWidth = counts.size() > 2 ? Short(std::max(counts[2], 0)) : std::int16_t{0};
    if (m.PropertyName == "PATTERN" || m.PropertyName == "HOTPATTERN") {
      m.ImgType = itisaTexture;
      m.StretchMode = 0;
    } else {
      m.ImgType = itisaBorder;
      m.StretchMode = counts.size() > 3 ? Short(counts[3]) : std::int16_t{1};
    }
    ApplyBorderRule(m);
    skin_.Masks.push_back(std::move(m));
  }

  // The whole value is the file name. The mask covers the picture and is a border with three
  // images of mask type 1.
  void AddPlainBitmap(const KeyRef& w, std::string_view v) {
    auto bmp = LoadBitmap(v, BmpDepth::Rgb24);
    if (!bmp) {
      return;
    }
    TsMaskData m = NewMask(AsciiUpper(w.Section), AsciiUpper(w.Key));
    m.Bmp = std::make_unique<Dib>(std::move(*bmp));
    Rect(m, 0, 0, m.Bmp->Width(), m.Bmp->Height());
    m.ImageCount = 3;
    m.MaskType = 1;
    m.ImgType = itisaBorder;
    ApplyBorderRule(m);
    skin_.Masks.push_back(std::move(m));
  }

  const TsSkinSource& source_;
  TsSkinTables& skin_;
  PixelBudget budget_;
  std::vector<std::uint8_t> storage_;
};

bool IsGlobalInfo(std::string_view section) { return AsciiUpper(section) == "GLOBALINFO"; }

// Calls f(section, key, value) for every key of every section in file order,
// with the value of the first occurrence of that key in the first section of
// that name, as reading the INI text by name gives it.
template <typename F>
void ForEachValue(const TacIniFile& ini, F f) {
  for (const TacIniFile::Section& section : ini.Sections()) {
    for (const TacIniFile::Key& key : section.Keys) {
      const auto value = ini.Find(section.Name, key.Name);
      f(section.Name, key.Name, value.value_or(std::string_view()));
    }
  }
}

class PatternLoader {
 public:
  // Starts from the limit minus the images the skin already holds, so masks and a master loaded
  // earlier share one limit with the patterns.
  PatternLoader(const TsSkinSource& source, TsSkinTables& skin)
      : source_(source), skin_(skin), budget_(source.MaxImagePixels - PixelsOf(skin)) {}

  void AddReference(std::string_view section, std::string_view key, std::string_view value) {
    // Only values naming a .JPG or .JPEG file are read, and the upper-cased value is the name
    // passed to ReadFile.
    const std::string upper = AsciiUpper(value);
    if (upper.find(".JPG") == std::string::npos && upper.find(".JPEG") == std::string::npos) {
      return;
    }
    const auto bytes = source_.ReadFile(upper, storage_);
    if (!bytes) {
      return;
    }
    std::optional<Dib> picture;
    try {
      picture = DecodeJpeg(*bytes);
    } catch (const EInvalidGraphic&) {
      return;  // an unreadable picture adds nothing, like a missing one
    }
    Add(section, key, *picture);
  }

  void Add(std::string_view section, std::string_view key, const Dib& picture) {
    if (picture.Width() == 0) {
      return;
    }
    budget_.Take(picture);
    // Pictures under the limit become a one-image 24-bit texture mask: 299 by 300 is 89700 pixels
    // and goes to Masks, while 300 by 300 stays a pattern holding its own copy.
    if (static_cast<long long>(picture.Width()) * picture.Height() < SmallPictureLimit) {
      TsMaskData m;
      m.Bmp = std::make_unique<Dib>(picture.Width(), picture.Height(), 24);
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
          m.Bmp->SetPixelColor(x, y, picture.PixelColor(x, y));
        }
      }
      m.R = {0, 0, picture.Width(), picture.Height()};
      m.SectionName = AsciiUpper(section);
      m.PropertyName = AsciiUpper(key);
      m.ImgType = itisaTexture;
      m.ImageCount = 1;
      m.Manager = source_.Manager;
      skin_.Masks.push_back(std::move(m));
      return;
    }
    skin_.Patterns.push_back({std::make_unique<Dib>(picture), AsciiUpper(section), AsciiUpper(key)});
  }

 private:
  const TsSkinSource& source_;
  TsSkinTables& skin_;
  PixelBudget budget_;
  std::vector<std::uint8_t> storage_;
};

}  // namespace

// Options text takes precedence over stored data, and common sections are added after either. The
// master is loaded before the other keys, so the common-section check for a master sees it, and
// its GLOBALINFO key is skipped in the walk.
void LoadMasks(const TsSkinSource& source, TsSkinTables& skin) {
  skin.Masks.clear();
  skin.MasterBitmap.reset();
  MaskLoader loader(source, skin);
  if (source.Options != nullptr) {
    loader.LoadMaster(source.Options->ReadString("GLOBALINFO", "MASTERBITMAP", ""));
    ForEachValue(*source.Options, [&](std::string_view section, std::string_view key, std::string_view value) {
      if (!(IsGlobalInfo(section) && AsciiUpper(key) == "MASTERBITMAP")) {
        loader.Add(section, key, value, false);
      }
    });
  } else if (source.Stored != nullptr) {
    // A stored master is charged to the budget and copied pixel by pixel into a 24-bit bitmap.
    if (source.Stored->MasterBitmap && !source.Stored->MasterBitmap->Empty()) {
      const Dib& stored = *source.Stored->MasterBitmap;
      loader.Count(stored);
      skin.MasterBitmap = std::make_unique<Dib>(stored.Width(), stored.Height(), 24);
      for (int y = 0; y < stored.Height(); ++y) {
        for (int x = 0; x < stored.Width(); ++x) {
          skin.MasterBitmap->SetPixelColor(x, y, stored.PixelColor(x, y));
        }
      }
    }
    for (const TsSkinImage& item : source.Stored->Images) {
      loader.AddStoredImage(item);
    }
  }
  if (source.CommonSections != nullptr) {
    ForEachValue(*source.CommonSections, [&](std::string_view section, std::string_view key, std::string_view value) {
      if (!IsGlobalInfo(section)) {
        loader.Add(section, key, value, true);
      }
    });
  }
  // The index is rebuilt over the new masks together with the current patterns and general data.
  skin.Index.Rebuild(skin.GeneralData, skin.Masks, skin.Patterns);
}

void LoadPatterns(const TsSkinSource& source, TsSkinTables& skin) {
  // Old patterns are cleared before the loader is built, so its budget counts only the masks and
  // the master.
  skin.Patterns.clear();
  PatternLoader loader(source, skin);
  const auto add = [&](std::string_view section, std::string_view key, std::string_view value) {
    loader.AddReference(section, key, value);
  };
  if (source.Options != nullptr) {
    ForEachValue(*source.Options, add);
  } else if (source.Stored != nullptr) {
    // Stored patterns without a picture are skipped; the others follow the same size rule as
    // pictures read from files.
    for (const TsSkinPattern& item : source.Stored->Patterns) {
      if (item.Image) {
        loader.Add(item.SectionName, item.PropertyName, *item.Image);
      }
    }
  }
  if (source.CommonSections != nullptr) {
    ForEachValue(*source.CommonSections, add);
  }
  skin.Index.Rebuild(skin.GeneralData, skin.Masks, skin.Patterns);
}
