/*
 * Holds the skin state of one skinned object and answers the skin command messages sent to it. The
 * setters for section and manager re-resolve the section and image indexes through ResolveIndexes.
 * They then send the host a refresh or skin-removed command, and Loaded resolves again once
 * streaming ends. CacheStale, PaintSuspended, CacheFrozen, Focused and MouseInside are set here
 * from window and skin messages and read by the host's painting. Queries from other controls
 * arrive through HandleSkinCommand, which writes its answers into the message or into the shared
 * SkinExchange record.
 */
#include "skin/controls/TsCommonData.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"
#include "framework/controls/Control.h"
#include "framework/controls/ControlMessages.h"
#include "framework/controls/Memo.h"
#include "framework/controls/WinControl.h"
#include "framework/forms/Application.h"
#include "framework/graphics/Bitmap.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowApi.h"
#include "skin/controls/SkinControlHelpers.h"
#include "skin/data/AsciiUpper.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinExchange.h"
#include "skin/data/SkinLookup.h"
#include "skin/data/TsSkinManager.h"

namespace {

// One row of the default-section table: the kind codes it covers and the section they use.
struct KindSection {
  std::initializer_list<int> Kinds;
  std::string_view Section;
};

// Built once on first use. No kind code appears in two rows, so the search order does not change
// any result.
const std::array<KindSection, 20>& KindSections() {
  static const std::array<KindSection, 20> table{{
      {{2, 3, 4, 5, 6, 7, 8, 10, 41, 76, 78, 83, 84, 96, 97, 131, 140, 227}, "EDIT"},
      {{11, 12, 13, 14, 15, 16, 17, 18, 81, 82}, "COMBOBOX"},
      {{19}, "BAR"},
      {{20}, "BARTITLE"},
      {{32, 152}, "CHECKBOX"},
      {{33}, "RADIOBUTTON"},
      {{51, 59, 68, 73}, "PANEL"},
      {{52, 58}, "PANEL_LOW"},
      {{53, 54, 60}, "TOOLBAR"},
      {{56}, "DRAGBAR"},
      {{57}, "TABSHEET"},
      {{74, 226}, "GROUPBOX"},
      {{75}, "SPLITTER"},
      {{92, 95}, "SPEEDBUTTON"},
      {{93, 94}, "BUTTON"},
      {{98}, "TOOLBUTTON"},
      {{141, 143}, "PAGECONTROL"},
      {{151}, "STATUSBAR"},
      {{161}, "GAUGE"},
      {{165}, "TRACKBAR"},
  }};
  return table;
}

// Only memo hosts count as edit owners; they alone have their Color and font colour set from the
// section.
bool IsEditOwner(const TControl* control) { return dynamic_cast<const TMemo*>(control) != nullptr; }

// Skin commands carry the sending manager's pointer in lParam.
TsSkinManager* ManagerOf(LPARAM lParam) { return reinterpret_cast<TsSkinManager*>(lParam); }

}  // namespace

std::string_view DefaultSectionOfKind(int kindCode) {
  for (const KindSection& entry : KindSections()) {
    // Kind 152 finds "CHECKBOX" in the fifth row; a code listed in no row, such as 1, falls
    // through to the empty result.
    if (std::find(entry.Kinds.begin(), entry.Kinds.end(), kindCode) != entry.Kinds.end()) {
      return entry.Section;
    }
  }
  return {};
}

bool IsNoHotKind(int kindCode) {
  // Kind 60 or 150 never turns hot, while 75 or 162 can.
  return (kindCode >= 51 && kindCode <= 74) || kindCode == 110 || (kindCode >= 141 && kindCode <= 161);
}

TsCommonData::TsCommonData(TPersistent* owner, bool newCacheBitmap)
    : hostControl_(dynamic_cast<TControl*>(owner)), hostObject_(owner) {
  // A 24-bit DIB, so that CacheDib can hand its pixels to the composition routines.
  if (newCacheBitmap) {
    cacheBitmap_ = std::make_unique<TBitmap>();
    cacheBitmap_->SetPixelFormat(pf24bit);
    cacheBitmap_->SetHandleType(bmDIB);
  }
}

TsCommonData::~TsCommonData() {
  SectionIndex = -1;
  PatternIndex = -1;
  HotPatternIndex = -1;
  hostControl_ = nullptr;
  hostObject_ = nullptr;
  skinManager_ = nullptr;
}

TsSkinManager* TsCommonData::SkinManager() const { return skinManager_ ? skinManager_ : DefaultManager(); }

const TsSkinTables* TsCommonData::Skin() const {
  const TsSkinManager* manager = SkinManager();
  return manager ? &manager->Skin() : nullptr;
}

const TsGeneralData* TsCommonData::Section() const {
  const TsSkinTables* skin = Skin();
  // SectionIndexValid checks the index against the loaded skin before the array is read.
  return skin && SectionIndexValid(*skin, SectionIndex) ? &skin->GeneralData[static_cast<std::size_t>(SectionIndex)]
                                                        : nullptr;
}

bool TsCommonData::ManagerHasSections() const {
  const TsSkinManager* manager = SkinManager();
  return manager && !manager->Skin().GeneralData.empty();
}

bool TsCommonData::HostBeingDestroyed() const {
  const auto* component = dynamic_cast<const TComponent*>(hostObject_);
  return component && component->HasState(csDestroying);
}

bool TsCommonData::OwnManager(LPARAM lParam) const { return ManagerOf(lParam) == SkinManager(); }

void TsCommonData::SetSkinSection(const std::string& value) {
  if (value == skinSection_) {
    return;
  }
  // "Edit" is stored as "EDIT".
  skinSection_ = value.empty() ? "UNKNOWN" : AsciiUpper(value);
  if (!ManagerHasSections()) {
    SectionIndex = -1;
  } else {
    ResolveIndexes();
  }
  TControl* control = hostControl_;
  // Resolution above still happens, but no command is sent while the host is loading, being read
  // or destroyed, or has no parent.
  if (!control || control->HasState(csLoading | csReading | csDestroying) || !control->Parent()) {
    return;
  }
  TsSkinManager* manager = SkinManager();
  const bool valid = ManagerHasSections() && Section() != nullptr;
  // lParam carries the manager, so OwnManager in the host's handler accepts the command.
  control->Perform(SM_SKINCMD, SkinCommandWParam(valid ? SKC_REFRESH : SKC_SKINREMOVED),
                   reinterpret_cast<LPARAM>(manager));
}

void TsCommonData::SetSkinManager(TsSkinManager* value) {
  // The default manager is stored as null, so SkinManager keeps returning whatever manager is
  // default at the time.
  TsSkinManager* stored = value == DefaultManager() ? nullptr : value;
  if (stored == skinManager_) {
    return;
  }
  skinManager_ = stored;
  // While loading, only the pointer is kept; Loaded resolves the indexes later.
  if (hostControl_ && hostControl_->HasState(csLoading)) {
    return;
  }
  if (!value || value->Skin().GeneralData.empty()) {
    SectionIndex = -1;
  } else {
    ResolveIndexes();
  }
  if (hostControl_ && hostControl_->Parent() && !hostControl_->HasState(csDestroying)) {
    const bool valid = value && Section() != nullptr;
    hostControl_->Perform(SM_SKINCMD, SkinCommandWParam(valid ? SKC_REFRESH : SKC_SKINREMOVED),
                          reinterpret_cast<LPARAM>(value));
  }
}

void TsCommonData::SetCustomColor(bool value) {
  if (value == customColor_) {
    return;
  }
  customColor_ = value;
  // Only a memo host reacts at once. It re-applies the section colours under the new flag and then
  // repaints.
  if (SkinInForce(false) && IsEditOwner(hostControl_) && !hostControl_->HasState(csLoading)) {
    AdoptSectionColours();
    Invalidate();
  }
}

void TsCommonData::SetCustomFont(bool value) {
  if (value == customFont_) {
    return;
  }
  customFont_ = value;
  Invalidate();
}

void TsCommonData::AdoptSectionColours() {
  const TsGeneralData* section = Section();
  if (!section || !hostControl_) {
    return;
  }
  // Each colour is taken from the section only when its custom flag is clear, and only when it
  // differs.
  if (!customColor_ && hostControl_->Color() != section->Color) {
    hostControl_->SetColor(section->Color);
  }
  if (!customFont_ && hostControl_->Font().Color() != section->FontColor.Color) {
    hostControl_->Font().SetColor(section->FontColor.Color);
  }
}

void TsCommonData::Loaded() {
  if (skinSection_.empty()) {
    const std::string_view byKind = DefaultSectionOfKind(KindCode);
    // With no section set, the kind's default is used, such as KindCode 93 giving "BUTTON";
    // otherwise the owner's class name is used.
    SetSkinSection(byKind.empty() ? hostObject_->ClassName() : std::string(byKind));
  } else {
    ResolveIndexes();
  }
  TControl* control = hostControl_;
  // The remaining steps need a skin in force and a host that is placed and fully loaded.
  if (!SkinInForce(false) || !control || !control->Parent() || control->HasState(csLoading)) {
    return;
  }
  if (dynamic_cast<TWinControl*>(control)) {
    NotifyFormControlChanged(control);
  }
  // Memo hosts and kind 97 take the section's colours.
  if (IsEditOwner(control) || KindCode == 97) {
    AdoptSectionColours();
  }
}

void TsCommonData::ResolveIndexes() {
  // Any new resolution means the cached look no longer matches.
  CacheStale = true;
  const TsSkinTables* skin = Skin();
  // Without a skin or a matching section, SectionIndex and the two pattern indexes become -1;
  // BorderMaskIndex keeps its last value.
  SectionIndex = skin ? FindSectionIndex(*skin, skinSection_) : -1;
  if (SectionIndex < 0) {
    PatternIndex = -1;
    HotPatternIndex = -1;
    return;
  }
  // Each image index is looked up within the section just found.
  BorderMaskIndex = FindMaskIndex(*skin, SectionIndex, skinSection_, "BORDERSMASK");
  PatternIndex = FindMaskIndex(*skin, SectionIndex, skinSection_, "PATTERN");
  HotPatternIndex = FindMaskIndex(*skin, SectionIndex, skinSection_, "HOTPATTERN");
}

bool TsCommonData::SkinInForce(bool checkActive) const {
  const TsSkinManager* manager = SkinManager();
  // checkActive adds the demand that the manager be active; a host or manager under destruction
  // never counts.
  if (HostBeingDestroyed() || !manager || manager->HasState(csDestroying) || (checkActive && !manager->Active())) {
    return false;
  }
  // A skin is in force only when the tables hold sections and SectionIndex points at one.
  return !manager->Skin().GeneralData.empty() && Section() != nullptr;
}

bool TsCommonData::IsPaintSuspended() const {
  const TsSkinManager* manager = SkinManager();
  // With no manager, or an inactive one, painting always counts as suspended.
  if (!manager || !manager->Active()) {
    return true;
  }
  if (!hostControl_ || hostControl_->HasState(csDestroying)) {
    // A host that is gone or under destruction consults only its own flag.
    return PaintSuspended;
  }
  if (PaintSuspended || !hostControl_->Parent()) {
    return true;
  }
  // Otherwise the parent is asked. Since the parent answers from CacheStale and its own
  // IsPaintSuspended, the question climbs the whole chain of parents.
  return AskControl(hostControl_->Parent(), SKC_ISUPDATING);
}

bool TsCommonData::ShowsHotState() const {
  TControl* control = hostControl_;
  // Hot state is never shown for a disabled host, nor while designing or destroying.
  if (!control || control->HasState(csDestroying | csDesigning) || !control->Enabled()) {
    return false;
  }
  if (Focused) {
    return true;
  }
  if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->Focused()) {
    return true;
  }
  // Focus turns any kind hot; hover does so only for kinds outside IsNoHotKind.
  return MouseInside && !IsNoHotKind(KindCode);
}

bool TsCommonData::SectionIsTransparent() const {
  const TsGeneralData* section = Section();
  return section && section->Transparency >= 1;
}

bool TsCommonData::BGDependsOnParent() const {
  TControl* control = hostControl_;
  // Each of these uncertain states answers true.
  if (CacheFrozen || !SkinInForce(false) || !control || (control->ControlState() & csCreating) != 0 ||
      !control->Visible()) {
    return true;
  }
  const TsGeneralData* section = Section();
  if (!section) {
    return false;
  }
  // A host is dependent when it is disabled or its section is at all transparent. If its parent
  // has a window, the parent's own answer then decides.
  const bool dependent = !control->Enabled() || section->Transparency > 0;
  TWinControl* parent = control->Parent();
  if (dependent && parent && parent->HandleAllocated()) {
    return AskParentDependent(parent);
  }
  return dependent;
}

void TsCommonData::SizeCache() {
  if (!cacheBitmap_) {
    cacheBitmap_ = std::make_unique<TBitmap>();
  }
  cacheBitmap_->SetPixelFormat(pf24bit);
  cacheBitmap_->SetHandleType(bmDIB);
  // The bitmap is resized only when it differs from the host's size, which keeps its pixels
  // otherwise.
  if (hostControl_ &&
      (cacheBitmap_->Width() != hostControl_->Width() || cacheBitmap_->Height() != hostControl_->Height())) {
    cacheBitmap_->SetSize(hostControl_->Width(), hostControl_->Height());
  }
}

void TsCommonData::EmptyCache() {
  if (cacheBitmap_) {
    // A size of 0 × 0 frees the pixels but keeps the bitmap object.
    cacheBitmap_->SetSize(0, 0);
  }
}

void TsCommonData::Invalidate() {
  if (!hostControl_ || hostControl_->HasState(csDestroying | csLoading)) {
    return;
  }
  CacheStale = true;
  // CacheStale stays set even when the host cannot paint yet, so its next paint rebuilds the
  // cache.
  if (ControlCanPaint(hostControl_)) {
    hostControl_->Invalidate();
  }
}

void TsCommonData::BeginUpdate() {
  PaintSuspended = true;
  if (hostControl_) {
    hostControl_->Perform(SM_SKINCMD, SkinCommandWParam(SKC_BEGINUPDATE), 0);
  }
}

void TsCommonData::EndUpdate() {
  PaintSuspended = false;
  if (hostControl_) {
    hostControl_->Perform(SM_SKINCMD, SkinCommandWParam(SKC_ENDUPDATE), 0);
  }
}

void TsCommonData::AnswerBgColor() {
  // The answer goes into the shared cell, where AskBgColor reads it.
  TColor& cell = SkinExchange().BgColor;
  TControl* control = hostControl_;
  // A host without a control falls back to clBtnFace.
  const TColor own = control ? control->Color() : clBtnFace;
  const TsGeneralData* section = SkinInForce(false) ? Section() : nullptr;
  if (!section) {
    cell = ColorToRGB(own);
    return;
  }
  // The transparency percentage is clamped, so 130 is read as 100 and -5 as 0.
  const int transparency = std::clamp(section->Transparency, 0, 100);
  if (transparency == 0) {
    // A fully opaque section shows either its own colour or the host's custom colour.
    cell = customColor_ ? own : section->Color;
    return;
  }
  COLORREF parentColour = ColorToRGB(own);
  if (control && control->Parent()) {
    parentColour = AskBgColor(control->Parent());
  }
  // At 100 % the parent's colour shows through; a value such as 40 blends parent and section
  // colours with MixBgColor.
  cell = transparency == 100 ? parentColour : MixBgColor(parentColour, ColorToRGB(section->Color), transparency);
}

int TsCommonData::ParentDependenceAnswer() {
  const TsGeneralData* section = Section();
  // The caller has already checked Section. A fully transparent host repeats its parent's answer.
  if (section->Transparency == 100 && hostControl_ && hostControl_->Parent()) {
    TWinControl* parent = hostControl_->Parent();
    return parent->HandleAllocated() && AskParentDependent(parent) ? 1 : 0;
  }
  // Otherwise any gradient or image share makes the host dependent, as does BGDependsOnParent.
  return section->GradientPercent + section->ImagePercent >= 1 || BGDependsOnParent() ? 1 : 0;
}

void TsCommonData::HandleCacheStale(TMessage& message) {
  const bool dependent = BGDependsOnParent();
  // Staleness is only added here, never cleared.
  CacheStale = CacheStale || dependent;
  auto* windowed = dynamic_cast<TWinControl*>(hostControl_);
  if (!windowed) {
    return;
  }
  // Argument 1 repaints the whole window and its child windows without erasing.
  if (SkinCommandArgOf(message.WParam) == 1 && windowed->HandleAllocated()) {
    RedrawWindow(windowed->Handle(), nullptr, HRGN{},
                 RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN);
  }
  if (dependent) {
    // The children of a dependent host are told in turn that their cache is stale.
    SendCacheStaleToChildren(*windowed, false);
  }
}

bool TsCommonData::HandleSkinCommand(TMessage& message) {
  if (message.Msg != SM_SKINCMD) {
    return false;
  }
  // WParam packs both the command and a small argument.
  const WORD command = SkinCommandOf(message.WParam);
  const WORD low = SkinCommandArgOf(message.WParam);
  switch (command) {
    case SKC_SKINLOADED:
      // Commands from other managers are ignored.
      if (OwnManager(message.LParam)) {
        PaintSuspended = true;
        ResolveIndexes();
      }
      return false;
    case SKC_SKINREMOVED:
      if (OwnManager(message.LParam)) {
        // A manager under destruction is dropped, so the default manager takes over.
        if (skinManager_ && skinManager_->HasState(csDestroying)) {
          skinManager_ = nullptr;
        }
        BorderMaskIndex = SectionIndex = PatternIndex = HotPatternIndex = -1;
        PaintSuspended = true;
        EmptyCache();
        if (IsEditOwner(hostControl_)) {
          // Memo hosts return to the system window colours unless they are custom.
          if (!customColor_) {
            hostControl_->SetColor(clWindow);
          }
          if (!customFont_) {
            hostControl_->Font().SetColor(clWindowText);
          }
        }
      }
      return false;
    case SKC_REFRESH:
      if (OwnManager(message.LParam)) {
        CacheStale = true;
        PaintSuspended = false;
        if (SkinInForce(false) && hostControl_) {
          if (IsEditOwner(hostControl_)) {
            AdoptSectionColours();
          }
          if (dynamic_cast<TWinControl*>(hostControl_)) {
            NotifyFormControlChanged(hostControl_);
          }
        }
      }
      return false;
    case SKC_GETCACHE:
      // The record is reset, then filled with origin (0, 0); a host with no cache bitmap leaves it
      // not ready.
      SkinExchange().Cache.Ready = false;
      if (cacheBitmap_) {
        SkinExchange().Cache = CacheRef{CacheDib(*cacheBitmap_), 0, 0, true};
      }
      return false;
    case SKC_ISSKINNED:
      // Answered in LParam, with true so that no further handling takes place.
      message.LParam = 1;
      return true;
    case SKC_SETUPDATING:
      // Argument 1 suspends painting; any other value resumes it.
      PaintSuspended = low == 1;
      return false;
    case SKC_SETPARENTUPDATED:
      CacheFrozen = low == 1;
      return false;
    case SKC_ISUPDATING:
      // A stale cache also counts as updating, so children asking through IsPaintSuspended wait
      // for it.
      message.LParam = CacheStale || IsPaintSuspended() ? 1 : 0;
      return true;
    case SKC_ISPARTLYPAINTED:
      message.LParam = PartlyPainted ? 1 : 0;
      return true;
    case SKC_INVALIDATEIFTRANSPARENT:
      // Only transparent sections, and only with argument 1, mark their cache stale here.
      if (SectionIsTransparent() && low == 1) {
        CacheStale = true;
      }
      return false;
    case SKC_SECTIONCHANGED:
      // The section name is compared upper-cased against the changed section named in
      // SkinExchange.
      if (AsciiUpper(skinSection_) == SkinExchange().ChangedSection) {
        Invalidate();
      }
      return false;
    case SKC_SETOWNERREF:
      // The pointer is only stored, never dereferenced here.
      PaintedChild = reinterpret_cast<void*>(message.LParam);
      return false;
    case SKC_INVALIDATE:
      CacheStale = true;
      return false;
    case SKC_ISPARENTDEPENDENT:
      // Without a valid section, true is still returned and the message is left unchanged.
      if (SectionIndex >= 0 && Section()) {
        const int answer = ParentDependenceAnswer();
        message.LParam = answer;
        message.Result = answer;
      }
      return true;
    case SKC_CACHESTALE:
      HandleCacheStale(message);
      return false;
    case SKC_GETBGCOLOR:
      AnswerBgColor();
      return true;
    case SKC_SETPARTLYPAINTED:
      PartlyPainted = true;
      return false;
    case SKC_GETAPPLICATION:
      // Result carries the application, but false is returned so that the default handling still
      // runs.
      message.Result = reinterpret_cast<LRESULT>(CurrentApplication());
      return false;
    default:
      return false;
  }
}

bool TsCommonData::PreprocessMessage(TMessage& message) {
  // Skin commands go to HandleSkinCommand. Other messages only update flags here, and mostly
  // return false so the host still handles them.
  if (message.Msg == SM_SKINCMD) {
    return HandleSkinCommand(message);
  }
  TControl* control = hostControl_;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  const bool designing = control && control->HasState(csDesigning);
  switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus is tracked only for hosts that can take focus and are tab stops.
      if (windowed && windowed->CanFocus() && windowed->TabStop()) {
        CacheStale = true;
        Focused = message.Msg == WM_SETFOCUS;
      }
      return false;
    case WM_MOVE:
      // Argument 1 makes HandleCacheStale also redraw the host's window.
      if (control && BGDependsOnParent()) {
        control->Perform(SM_SKINCMD, SkinCommandWParam(SKC_CACHESTALE, 1), 0);
      }
      return false;
    case WM_SIZE:
      if (SkinInForce(false)) {
        CacheStale = true;
        const TsGeneralData* section = Section();
        // With a gradient, the background under the children changes with the host's size.
        // Children anchored to neither the right nor the bottom edge get the stale command with
        // argument 1.
        if (windowed && section && section->GradientPercent >= 1) {
          for (int i = 0; i < windowed->ControlCount(); ++i) {
            TControl* child = windowed->Controls(i);
            if (!child->HasState(csDestroying) && (child->Anchors() & (akRight | akBottom)) == 0) {
              child->Perform(SM_SKINCMD, SkinCommandWParam(SKC_CACHESTALE, 1), 0);
            }
          }
        }
      }
      return false;
    case WM_UPDATEUISTATE:
      // No visual themes here, so only the swallowing matters.
      return SkinInForce(false);
    case WM_PARENTNOTIFY:
      // The creation of a child window is reported as a change to the form.
      if (windowed && LOWORD(message.WParam) == WM_CREATE) {
        NotifyFormControlChanged(control);
      }
      return false;
    case CM_VISIBLECHANGED:
      if (cacheBitmap_) {
        // Showing the host resumes painting and forces a rebuild; hiding it frees the cached
        // pixels.
        if (message.WParam != 0) {
          PaintSuspended = false;
          CacheStale = true;
        } else {
          EmptyCache();
        }
      }
      return false;
    case CM_ENABLEDCHANGED:
    case WM_FONTCHANGE:
      // Enabling or disabling the host, or a font change, clears both hot-state flags.
      MouseInside = false;
      Focused = false;
      return false;
    case CM_MOUSEENTER:
      if (!designing) {
        if (!IsNoHotKind(KindCode)) {
          MouseInside = true;
        }
        // A windowed host becomes the default manager's hot window, even for kinds that never turn
        // hot.
        if (windowed && windowed->HandleAllocated() && DefaultManager()) {
          DefaultManager()->SetHotWindow(windowed->Handle());
        }
      }
      return false;
    case CM_MOUSELEAVE:
      if (!designing && !IsNoHotKind(KindCode)) {
        MouseInside = false;
      }
      return false;
    default:
      return false;
  }
}

const TClassInfo& TsCommonData::StaticClassInfo() {
  // The four properties are registered with their setters, so values read by streaming also pass
  // through the refresh logic above.
  static const TClassInfo info = [] {
    TClassInfo c("TsCommonData", &TPersistent::StaticClassInfo());
    c.AddProperty(StringProperty<TsCommonData>("SkinSection", &TsCommonData::SetSkinSection));
    c.AddProperty(BooleanProperty<TsCommonData>("CustomFont", &TsCommonData::SetCustomFont));
    c.AddProperty(BooleanProperty<TsCommonData>("CustomColor", &TsCommonData::SetCustomColor));
    c.AddProperty(ComponentProperty<TsCommonData, TsSkinManager>("SkinManager", &TsCommonData::SetSkinManager));
    return c;
  }();
  return info;
}
