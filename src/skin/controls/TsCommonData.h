#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Colors.h"
#include "framework/Persistent.h"
#include "framework/controls/Message.h"

class TBitmap;
class TControl;
class TsSkinManager;
struct TsGeneralData;
struct TsSkinTables;

// The skin state of one object that paints itself from a skin section: which
// section it uses, where that section and its images lie in the loaded skin,
// whether it is focused or under the mouse, and a cache bitmap holding its
// complete look. The owner rebuilds the cache when CacheStale is set and
// copies it to the screen otherwise.
class TsCommonData : public TPersistent {
 public:
  TsCommonData(TPersistent* owner, bool newCacheBitmap);
  ~TsCommonData() override;
  TsCommonData(const TsCommonData&) = delete;
  TsCommonData& operator=(const TsCommonData&) = delete;

  bool PaintSuspended = false;
  int BorderMaskIndex = -1;
  int SectionIndex = -1;
  int PatternIndex = -1;
  int HotPatternIndex = -1;
  // The graphic control painted over a form just now (command 15).
  void* PaintedChild = nullptr;
  // While set the cache is copied as it is, never rebuilt.
  bool CacheFrozen = false;
  bool CacheStale = true;
  // The last paint covered only part of the owner.
  bool PartlyPainted = true;
  int KindCode = 0;
  bool Focused = false;
  bool MouseInside = false;

  TControl* HostControl() const { return hostControl_; }
  TPersistent* HostObject() const { return hostObject_; }
  // Null unless the owner asked for one, or SizeCache made it.
  TBitmap* CacheBitmap() const { return cacheBitmap_.get(); }

  const std::string& SkinSection() const { return skinSection_; }
  // Stored upper-cased; an empty name stores "UNKNOWN".
  void SetSkinSection(const std::string& value);
  bool CustomFont() const { return customFont_; }
  void SetCustomFont(bool value);
  bool CustomColor() const { return customColor_; }
  void SetCustomColor(bool value);
  // The manager set, or the default manager when none is.
  TsSkinManager* SkinManager() const;
  // Null stands for the default manager.
  TsSkinManager* StoredSkinManager() const { return skinManager_; }
  void SetSkinManager(TsSkinManager* value);

  // The section's record, or null while SectionIndex is not valid.
  const TsGeneralData* Section() const;
  const TsSkinTables* Skin() const;

  void Loaded();
  void ResolveIndexes();
  bool SkinInForce(bool checkActive) const;
  bool IsPaintSuspended() const;
  bool ShowsHotState() const;
  bool SectionIsTransparent() const;
  bool BGDependsOnParent() const;
  void SizeCache();
  // Owners that keep no cache between paints give its pixels back.
  void FreeCache() { EmptyCache(); }
  void Invalidate();
  void BeginUpdate();
  void EndUpdate();
  // The skin command message; true when the command is answered and needs
  // no further handling.
  bool HandleSkinCommand(TMessage& message);
  // Called first in the owner's window procedure; true when the message is
  // consumed.
  bool PreprocessMessage(TMessage& message);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 private:
  bool OwnManager(LPARAM lParam) const;
  bool ManagerHasSections() const;
  bool HostBeingDestroyed() const;
  void AdoptSectionColours();
  void AnswerBgColor();
  int ParentDependenceAnswer();
  void HandleCacheStale(TMessage& message);
  void EmptyCache();

  std::string skinSection_;
  bool customFont_ = false;
  bool customColor_ = false;
  TsSkinManager* skinManager_ = nullptr;
  TControl* hostControl_ = nullptr;
  TPersistent* hostObject_ = nullptr;
  std::unique_ptr<TBitmap> cacheBitmap_;
};

// The section a control of this kind uses when none is set; empty when the
// kind has none of its own (the owner's class name is used then).
std::string_view DefaultSectionOfKind(int kindCode);
// Kinds whose look never turns hot under the mouse.
bool IsNoHotKind(int kindCode);
