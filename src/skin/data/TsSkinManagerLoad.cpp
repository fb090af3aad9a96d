// Selecting and loading a skin.
#include <filesystem>
#include <system_error>

#include "skin/data/SkinDirectory.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/SkinLoad.h"
#include "skin/data/SkinLoadError.h"
#include "skin/data/TsSkinManager.h"

namespace {

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void TsSkinManager::SetSkinName(const std::string& value) {
  skinName_ = value;
  if (!active_) {
    return;
  }
  if (OnBeforeChange) {
    OnBeforeChange(this);
  }
  SkinEngine().SkinLoading = true;
  skin_.SkinData.Active = false;
  LoadSelectedSkin();
  if (active_) {
    AnnounceSkin();
  } else {
    RemoveSkin();
  }
  SkinEngine().SkinLoading = false;
  if (OnAfterChange) {
    OnAfterChange(this);
  }
}

void TsSkinManager::SetHueOffset(int value) {
  if (value != hueOffset_) {
    hueOffset_ = value;
    Reload();
  }
}

void TsSkinManager::SetSaturation(int value) {
  if (value != saturation_) {
    saturation_ = value;
    Reload();
  }
}

// The same skin again with new colours. Its sections and images stay where
// they were, so the windows are refreshed, not told of a new skin.
void TsSkinManager::Reload() {
  if (!skin_.SkinData.Active) {
    return;
  }
  SkinEngine().SkinLoading = true;
  LoadSelectedSkin();
  if (!active_) {
    RemoveSkin();
  }
  SkinEngine().SkinLoading = false;
  if (active_ && !Loading()) {
    RefreshSkin();
  }
}

// A skin that cannot be read leaves no skin behind and the windows are told
// so; why it failed is reported once and the program goes on unskinned.
void TsSkinManager::LoadSelectedSkin() {
  try {
    LoadSkin();
  } catch (...) {
    EndLoadWithoutSkin();
    ReportSkinLoadError(skinName_, std::current_exception());
  }
}

std::string TsSkinManager::PackageFileName() const {
  std::string name = skinDirectory_;
  if (name.empty() || name.back() != '\\') {
    name += '\\';
  }
  return name + skinName_ + ".asz";
}

void TsSkinManager::LoadSkin() {
  const std::string package = PackageFileName();
  if (FileExists(NativeSkinPath(package))) {
    fromPackage_ = true;
    LoadFromPackageFile(package);
  } else {
    LoadFromFolderOrInternal();
  }
}

TsSkinLoadSettings TsSkinManager::LoadSettings() {
  TsSkinLoadSettings settings;
  settings.HueOffset = hueOffset_;
  settings.Saturation = saturation_;
  settings.CommonSections = &commonSectionsIni_;
  settings.Manager = this;
  return settings;
}

void TsSkinManager::LoadFromPackageFile(const std::string& fileName) {
  std::unique_ptr<TacSkinConvertor> reader;
  LoadPackageFile(NativeSkinPath(fileName), reader, false);
  if (!reader || !reader->HasPackedData()) {
    // Not a package at all: the reader has shown its warning already.
    EndLoadWithoutSkin();
    return;
  }
  reader->FreePackedData();
  const std::string skinPath = (NativeSkinPath(ResolveSkinDirectory()) / "").string();
  LoadSkinFromPackage(*reader, skinPath, LoadSettings(), skin_);
}

void TsSkinManager::LoadFromFolderOrInternal() {
  const std::filesystem::path folder = NativeSkinPath(ResolveSkinDirectory() + skinName_ + "\\");
  if (!FolderSkinOptions(folder).empty()) {
    fromPackage_ = false;
    LoadSkinFromFolder(folder, LoadSettings(), skin_);
    return;
  }
  skin_.SkinData.SkinPath.clear();
  const TsStoredSkin* stored = internalSkins_.Find(skinName_);
  if (!stored && internalSkins_.Count() > 0) {
    stored = &internalSkins_[0];
    skinName_ = stored->Name;
  }
  if (!stored) {
    EndLoadWithoutSkin();
    return;
  }
  fromPackage_ = !stored->Data.empty();
  LoadSkinFromStored(*stored, LoadSettings(), skin_);
}

void TsSkinManager::EndLoadWithoutSkin() {
  active_ = false;
  skin_.SkinData.Active = false;
  skin_.GeneralData.clear();
  skin_.Masks.clear();
  skin_.Patterns.clear();
  skin_.MasterBitmap.reset();
  // Nothing may keep pointing into the emptied tables.
  PrepareIndexCache();
}
