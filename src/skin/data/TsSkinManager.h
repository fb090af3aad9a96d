#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Component.h"
#include "framework/NotifyEvent.h"
#include "platform/Types.h"
#include "skin/data/SkinIndexCache.h"
#include "skin/data/SkinLoad.h"
#include "skin/data/TacAnimEffects.h"
#include "skin/data/TacIniFile.h"
#include "skin/data/TacMenuSupport.h"
#include "skin/data/ThirdPartyList.h"
#include "skin/data/TsSkinTables.h"
#include "skin/data/TsSkinableMenus.h"
#include "skin/data/TsStoredSkins.h"

class TBitmap;
class TMenuItem;

// Which windows and controls are skinned without a skin component of their own.
enum TacSkinningRule : unsigned {
  srStdForms = 1u << 0,
  srStdDialogs = 1u << 1,
  srThirdParty = 1u << 2,
};
using TacSkinningRules = unsigned;

// Supplies the band that pop-up menus may show at their left: given the
// pop-up's first item, may change its section, caption, glyph and whether it shows.
using TacGetExtraLineData = std::function<void(TMenuItem* firstItem, std::string& skinSection, std::string& caption,
                                               TBitmap*& glyph, bool& lineVisible)>;

// The component that owns the skin in force: it selects a skin by name (a
// package file or a folder in the skin directory, or a skin stored with it),
// loads it, and tells every window through the skin command message that a
// skin is in force or switched off. The first one made is the program's
// default manager; it watches the application window for the menus and, while
// a skin is in force, keeps a window-creation hook on the thread.
class TsSkinManager : public TComponent {
 public:
  explicit TsSkinManager(TComponent* owner);
  ~TsSkinManager() override;

  bool SkinnedPopups() const { return skinnedPopups_; }
  void SetSkinnedPopups(bool value);
  TacAnimEffects& AnimEffects() { return animEffects_; }
  bool IsDefault() const { return isDefault_; }
  void SetIsDefault(bool value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  const std::vector<std::string>& CommonSections() const { return commonSections_; }
  void SetCommonSections(const std::vector<std::string>& lines);
  // The lines as one text, separated by line breaks.
  void SetCommonSectionsText(const std::string& text);
  int Saturation() const { return saturation_; }
  void SetSaturation(int value);
  int HueOffset() const { return hueOffset_; }
  void SetHueOffset(int value);
  TsStoredSkins& InternalSkins() { return internalSkins_; }
  TacMenuSupport& MenuSupport() { return menuSupport_; }
  const std::string& SkinDirectory() const { return skinDirectory_; }
  void SetSkinDirectory(const std::string& value);
  const std::string& SkinName() const { return skinName_; }
  // Selects and loads the named skin.
  void SetSkinName(const std::string& value);
  // The version of the skin in force ("5.41"), or "N/A" without one.
  std::string SkinInfo() const;
  void SetSkinInfo(const std::string&) {}
  TacSkinningRules SkinningRules() const { return skinningRules_; }
  void SetSkinningRules(TacSkinningRules value) { skinningRules_ = value; }
  ThirdPartyList& ThirdParty() { return thirdParty_; }
  static std::string Version();
  void SetVersion(const std::string&) {}

  TNotifyEvent OnAfterChange;
  TNotifyEvent OnBeforeChange;
  TacGetExtraLineData OnGetMenuExtraLineData;
  void SetOnAfterChange(TNotifyEvent e) { OnAfterChange = std::move(e); }
  void SetOnBeforeChange(TNotifyEvent e) { OnBeforeChange = std::move(e); }
  void SetOnGetMenuExtraLineData(TacGetExtraLineData e) { OnGetMenuExtraLineData = std::move(e); }

  // The loaded skin: SkinWideData, GeneralData, Masks, Patterns, the master bitmap.
  TsSkinTables& Skin() { return skin_; }
  const TsSkinTables& Skin() const { return skin_; }
  TsSkinData& SkinWideData() { return skin_.SkinData; }
  const SkinIndexCache& IndexCache() const { return indexCache_; }
  // The skin in force came from a package (a file or a stored one).
  bool FromPackage() const { return fromPackage_; }
  TsSkinableMenus& MenuPainter() { return *menuPainter_; }
  const TacClassNameLists& ClassNameLists() const { return classNameLists_; }
  bool HookInstalled() const { return hookInstalled_; }
  HWND HotWindow() const { return hotWindow_; }

  // Tells every window that a new skin is in force, then refreshes them.
  void AnnounceSkin();
  // Tells every window to repaint with the skin in force.
  void RefreshSkin();
  // Tells every window that the skin is switched off, and empties the tables.
  void RemoveSkin();
  void PrepareIndexCache();
  // Fills list with the selectable skins (kinds as TacSkinListKind) and
  // answers the first one.
  std::string ListSkins(std::vector<std::string>& list, int kind) const;
  // SkinDirectory as an absolute folder ending with a backslash.
  std::string ResolveSkinDirectory() const;
  // The window the mouse entered: the previous one hears command 30, this one 29.
  void SetHotWindow(HWND hwnd);

  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  bool Designing() const { return HasState(csDesigning); }
  bool Loading() const { return HasState(csLoading); }
  bool IsPrimary() const;
  void LoadSelectedSkin();
  void Reload();
  void LoadSkin();
  void LoadFromPackageFile(const std::string& fileName);
  void LoadFromFolderOrInternal();
  void EndLoadWithoutSkin();
  TsSkinLoadSettings LoadSettings();
  void Broadcast(WORD command);
  void LockForms();
  void UnlockForms(bool repaint);
  void HookMainWindow();
  void UnhookMainWindow();
  bool MainWindowHook(struct TMessage& message);
  void InstallCreationHook();
  void RemoveCreationHook();
  std::string PackageFileName() const;

  bool skinnedPopups_ = true;
  TacAnimEffects animEffects_;
  bool isDefault_ = true;
  bool active_ = true;
  std::vector<std::string> commonSections_;
  TacIniFile commonSectionsIni_;
  int saturation_ = 0;
  int hueOffset_ = 0;
  TsStoredSkins internalSkins_;
  TacMenuSupport menuSupport_;
  std::string skinDirectory_;
  std::string skinName_;
  TacSkinningRules skinningRules_ = srStdForms | srStdDialogs | srThirdParty;
  ThirdPartyList thirdParty_;

  TsSkinTables skin_;
  SkinIndexCache indexCache_;
  bool fromPackage_ = false;
  std::unique_ptr<TsSkinableMenus> menuPainter_;
  TacClassNameLists classNameLists_;
  bool hookInstalled_ = false;
  HWND hotWindow_;
  int mainWindowHookId_ = 0;
};

// The default manager, or null.
TsSkinManager* DefaultManager();

// Makes TsSkinManager known to stored definitions.
void RegisterSkinComponents();
