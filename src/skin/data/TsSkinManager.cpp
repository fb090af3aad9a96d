/*
 * A skin manager component. Construction makes the first manager the engine's primary one and
 * builds the class-name lists; destruction deactivates the manager, removes its hooks, gives up
 * primary status and stores the lists back. Most setters return early on an unchanged value and
 * defer skin work while Loading(), after which Loaded() fills empty defaults and announces the
 * skin. StaticClassInfo registers the properties the framework reads.
 */
#include "skin/data/TsSkinManager.h"

#include <charconv>

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "framework/graphics/Bitmap.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinDirectory.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/SkinList.h"
#include "skin/data/TextLines.h"

namespace {

constexpr const char* DefaultSkinDirectory = "c:\\Skins";

// Removes every space and tab, not only those at the ends: " Key = a b" becomes "Key=ab".
std::string RemoveBlanks(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c != ' ' && c != '\t') {
      out += c;
    }
  }
  return out;
}

// Ends every line, the last included, with CR LF; no lines give "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

}  // namespace

TsSkinManager::TsSkinManager(TComponent* owner)
    : TComponent(owner), animEffects_(this), menuSupport_(this), menuPainter_(std::make_unique<TsSkinableMenus>()) {
  InitSkinCommands();
  RecordPlatform();
  TacSkinEngineState& engine = SkinEngine();
  // Only the first manager created becomes primary and default, and it hooks the main window on
  // the NT family outside design time.
  if (!engine.PrimaryManager) {
    engine.PrimaryManager = this;
    isDefault_ = true;
    if (engine.NtFamily && !Designing()) {
      HookMainWindow();
    }
  } else {
    isDefault_ = false;
  }
  // Built from the current texts here, and rebuilt in Loaded once the stored texts have been read.
  BuildClassNameLists(thirdParty_, classNameLists_);
  skinDirectory_ = DefaultSkinDirectory;
}

TsSkinManager::~TsSkinManager() {
  Destroying();
  // Deactivating removes the skin (unless loading) and prepares the index cache, before the hooks
  // go.
  SetActive(false);
  // Whatever this manager hooked goes with it, also when another manager has
  // become the default since: a hook left behind would call a freed manager.
  if (hookInstalled_) {
    RemoveCreationHook();
  }
  UnhookMainWindow();
  TacSkinEngineState& engine = SkinEngine();
  // Cleared only while this manager is still primary, so a newer primary manager stays.
  if (engine.PrimaryManager == this) {
    engine.PrimaryManager = nullptr;
  }
  StoreClassNameLists(classNameLists_, thirdParty_);
  ReleaseSkinCommands();
}

bool TsSkinManager::IsPrimary() const { return SkinEngine().PrimaryManager == this; }

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  // Empty values read from storage are restored to their defaults.
  if (skinDirectory_.empty()) {
    skinDirectory_ = DefaultSkinDirectory;
  }
  if (menuSupport_.IcoLineSkin().empty()) {
    menuSupport_.SetIcoLineSkin("ICOLINE");
  }
  BuildClassNameLists(thirdParty_, classNameLists_);
  if (active_ && !skinName_.empty()) {
    AnnounceSkin();
  }
}

void TsSkinManager::SetSkinnedPopups(bool value) {
  if (value == skinnedPopups_) {
    return;
  }
  skinnedPopups_ = value;
  // Menus are prepared only when skinning is turned on, at run time, by the primary manager.
  if (value && !Designing() && IsPrimary()) {
    menuPainter_->PrepareMenus();
  }
}

void TsSkinManager::SetIsDefault(bool value) {
  TacSkinEngineState& engine = SkinEngine();
  if (!value) {
    // Clearing the flag changes isDefault_ only when there is no primary manager or this one is
    // primary; PrimaryManager itself is not reset.
    if (!engine.PrimaryManager || engine.PrimaryManager == this) {
      isDefault_ = false;
    }
    return;
  }
  isDefault_ = true;
  // Setting the flag makes this manager primary in place of any other.
  engine.PrimaryManager = this;
  if (Loading()) {
    return;
  }
  if (active_) {
    AnnounceSkin();
    RefreshSkin();
  } else {
    RemoveSkin();
  }
}

void TsSkinManager::SetActive(bool value) {
  if (value == active_) {
    return;
  }
  active_ = value;
  // Deactivating skips RemoveSkin while loading but always prepares the index cache; activating
  // applies the current skin name again.
  if (!value) {
    if (!Loading()) {
      RemoveSkin();
    }
    PrepareIndexCache();
  } else {
    SetSkinName(skinName_);
  }
}

void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines) {
  commonSections_.clear();
  for (const std::string& line : lines) {
    // Empty lines and comment lines starting with ';' are kept as they are; all other lines lose
    // their blanks.
    commonSections_.push_back(line.empty() || line[0] == ';' ? line : RemoveBlanks(line));
  }
  commonSectionsIni_ = TacIniFile(JoinLines(commonSections_));
  // While the definition is read, the stored SkinName loads the skin with
  // these sections; selecting now would load a skin before its name is known.
  if (!Loading()) {
    SetSkinName(skinName_);
  }
}

void TsSkinManager::SetCommonSectionsText(const std::string& text) { SetCommonSections(TextLines(text)); }

void TsSkinManager::SetSkinDirectory(const std::string& value) {
  if (value == skinDirectory_) {
    return;
  }
  skinDirectory_ = value;
  // Appending an empty path adds a trailing separator, so "c:\Skins" becomes "c:\Skins\".
  skin_.SkinData.SkinPath = (NativeSkinPath(ResolveSkinDirectory()) / "").string();
}

std::string TsSkinManager::SkinInfo() const {
  // With no active skin the result is "N/A"; otherwise it is the shortest text that reads back as
  // Version, such as "1.5".
  if (!skin_.SkinData.Active) {
    return "N/A";
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, skin_.SkinData.Version);
  return std::string(buffer, result.ptr);
}

std::string TsSkinManager::Version() { return "1.0"; }

std::string TsSkinManager::ListSkins(std::vector<std::string>& list, int kind) const {
  return ::ListSkins(internalSkins_, NativeSkinPath(ResolveSkinDirectory()), kind, list);
}

std::string TsSkinManager::ResolveSkinDirectory() const {
  return ::ResolveSkinDirectory(skinDirectory_, ProgramFolder());
}

void TsSkinManager::PrepareIndexCache() { ::PrepareIndexCache(skin_, indexCache_); }

void TsSkinManager::SetHotWindow(HWND hwnd) {
  if (hwnd == hotWindow_) {
    return;
  }
  // The previous window gets SKC_MOUSELEAVE before the new one gets SKC_MOUSEENTER, and both carry
  // this manager as lparam. A null previous window gets nothing.
  const HWND previous = hotWindow_;
  hotWindow_ = hwnd;
  const auto self = reinterpret_cast<LPARAM>(this);
  if (previous) {
    SendSkinCommand(previous, SKC_MOUSELEAVE, self);
  }
  SendSkinCommand(hwnd, SKC_MOUSEENTER, self);
}

// Null while no manager is primary.
TsSkinManager* DefaultManager() { return SkinEngine().PrimaryManager; }

const TClassInfo& TsSkinManager::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The third argument creates a manager for a given owner.
    TClassInfo c("TsSkinManager", &TComponent::StaticClassInfo(),
                 [](TComponent* owner) -> TComponent* { return new TsSkinManager(owner); });
    c.AddProperty(BooleanProperty<TsSkinManager>("SkinnedPopups", &TsSkinManager::SetSkinnedPopups));
    c.AddProperty(ObjectProperty<TsSkinManager, TacAnimEffects>("AnimEffects", &TsSkinManager::AnimEffects));
    c.AddProperty(BooleanProperty<TsSkinManager>("IsDefault", &TsSkinManager::SetIsDefault));
    c.AddProperty(BooleanProperty<TsSkinManager>("Active", &TsSkinManager::SetActive));
    c.AddProperty(StringProperty<TsSkinManager>("CommonSections", &TsSkinManager::SetCommonSectionsText));
    c.AddProperty(IntegerProperty<TsSkinManager>("Saturation", &TsSkinManager::SetSaturation));
    c.AddProperty(IntegerProperty<TsSkinManager>("HueOffset", &TsSkinManager::SetHueOffset));
    c.AddProperty(CollectionProperty<TsSkinManager, TsStoredSkins>("InternalSkins", &TsSkinManager::InternalSkins));
    c.AddProperty(ObjectProperty<TsSkinManager, TacMenuSupport>("MenuSupport", &TsSkinManager::MenuSupport));
    c.AddProperty(StringProperty<TsSkinManager>("SkinDirectory", &TsSkinManager::SetSkinDirectory));
    c.AddProperty(StringProperty<TsSkinManager>("SkinName", &TsSkinManager::SetSkinName));
    c.AddProperty(StringProperty<TsSkinManager>("SkinInfo", &TsSkinManager::SetSkinInfo));
    // Maps each stored flag name to its skinning-rule value.
    c.AddProperty(SetProperty<TsSkinManager>(
        "SkinningRules", &TsSkinManager::SetSkinningRules,
        {{"srStdForms", srStdForms}, {"srStdDialogs", srStdDialogs}, {"srThirdParty", srThirdParty}}));
    c.AddProperty(ObjectProperty<TsSkinManager, ThirdPartyList>("ThirdParty", &TsSkinManager::ThirdParty));
    c.AddProperty(StringProperty<TsSkinManager>("Version", &TsSkinManager::SetVersion));
    c.AddProperty(EventProperty<TsSkinManager, TNotifyEvent>("OnAfterChange", &TsSkinManager::SetOnAfterChange));
    c.AddProperty(EventProperty<TsSkinManager, TNotifyEvent>("OnBeforeChange", &TsSkinManager::SetOnBeforeChange));
    c.AddProperty(EventProperty<TsSkinManager, TacGetExtraLineData>("OnGetMenuExtraLineData",
                                                                    &TsSkinManager::SetOnGetMenuExtraLineData));
    return c;
  }();
  return info;
}

void RegisterSkinComponents() { RegisterClass(TsSkinManager::StaticClassInfo()); }
