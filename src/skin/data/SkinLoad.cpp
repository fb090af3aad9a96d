/*
 * Runs one skin load from a package, a folder or a stored skin. Each form points a TsSkinSource at
 * an options text and at where images come from, and sets SkinData.SkinPath. Run then copies the
 * shared settings into the source and calls the three loaders in order. Guarded wraps every load,
 * so the tables start empty and are emptied again before any exception reaches the caller.
 */
#include "skin/data/SkinLoad.h"

#include "skin/data/SkinFolderFiles.h"
#include "skin/data/SkinLoaders.h"

namespace {

// Resets the look-up Index along with the tables it indexes.
void Clear(TsSkinTables& skin) {
  skin.GeneralData.clear();
  skin.Masks.clear();
  skin.Patterns.clear();
  skin.MasterBitmap.reset();
  skin.Index = {};
}

template <typename Load>
void Guarded(TsSkinTables& skin, Load load) {
  Clear(skin);
  try {
    load();
  } catch (...) {
    Clear(skin);
    throw;
  }
}

void Run(TsSkinSource& source, const TsSkinLoadSettings& settings, TsSkinTables& skin) {
  source.CommonSections = settings.CommonSections;
  source.Manager = settings.Manager;
  LoadMasks(source, skin);
  LoadPatterns(source, skin);
  LoadGeneralData(source, settings.HueOffset, settings.Saturation, skin);
}

}  // namespace

void LoadSkinFromPackage(const TacSkinConvertor& reader, const std::string& skinPath,
                         const TsSkinLoadSettings& settings, TsSkinTables& skin) {
  Guarded(skin, [&] {
    if (!reader.Options) {
      throw ESkinError("The skin package holds no Options.dat");
    }
    // The ini is parsed from a view of the package's bytes. source stores its address, so it is
    // used only inside this lambda.
    const TacIniFile ini(
        std::string_view(reinterpret_cast<const char*>(reader.Options->data()), reader.Options->size()));
    TsSkinSource source;
    source.Options = &ini;
    source.Package = &reader;
    skin.SkinData.SkinPath = skinPath;
    Run(source, settings, skin);
  });
}

void LoadSkinFromFolder(const std::filesystem::path& folder, const TsSkinLoadSettings& settings, TsSkinTables& skin) {
  Guarded(skin, [&] {
    const auto options = FindSkinFile(folder, "Options.dat");
    if (!options) {
      throw ESkinError("The skin folder \"" + folder.string() + "\" holds no Options.dat");
    }
    const auto bytes = ReadRegularFile(*options, MaxOptionsSize);
    if (!bytes) {
      throw ESkinError("\"" + options->string() + "\" is not a readable file of at most " +
                       std::to_string(MaxOptionsSize) + " bytes");
    }
    const TacIniFile ini(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    TsSkinSource source;
    source.Options = &ini;
    // Appending an empty name adds a trailing separator, so "skins/Dark" becomes "skins/Dark/".
    source.SkinPath = (folder / "").string();
    skin.SkinData.SkinPath = source.SkinPath;
    Run(source, settings, skin);
  });
}

void LoadSkinFromStored(const TsStoredSkin& stored, const TsSkinLoadSettings& settings, TsSkinTables& skin) {
  if (stored.Data.empty()) {
    Guarded(skin, [&] {
      TsSkinSource source;
      source.Stored = &stored;
      skin.SkinData.SkinPath.clear();
      Run(source, settings, skin);
    });
    return;
  }
  TacSkinConvertor reader;
  // Unpacking is guarded on its own, so a bad package leaves skin empty. reader lives outside the
  // lambda because LoadSkinFromPackage reads it afterwards, with an empty skin path.
  Guarded(skin, [&] {
    reader.SetPackedData(stored.Data);
    if (!reader.UnpackSkin()) {
      throw ESkinError("The stored skin \"" + stored.Name + "\" is not a packed skin");
    }
  });
  LoadSkinFromPackage(reader, "", settings, skin);
}
