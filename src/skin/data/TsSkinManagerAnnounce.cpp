// Telling the windows: announcing, refreshing and removing a skin.
#include <vector>

#include "framework/forms/Application.h"
#include "framework/forms/CustomForm.h"
#include "platform/window/Paint.h"
#include "skin/data/SkinCommandQueries.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinEngineState.h"
#include "skin/data/SkinnedForms.h"
#include "skin/data/TacSkinChangeAnimation.h"
#include "skin/data/TacSkinProviderLink.h"
#include "skin/data/TsSkinManager.h"

namespace {

// Sends the command to the form itself, then to its children, with the manager's address as the
// parameter.
void SendToForm(TCustomForm& form, WORD command, LPARAM manager) {
  PerformSkinCommand(&form, command, manager);
  BroadcastToChildren(form, command, manager);
  // Forms here have no MDI client window to tell as well.
}

// Forms that are being destroyed or loaded, and MDI children, are left out. So is a form whose
// window answers that it is skinned; the second pass over SkinnedForms reaches forms through its
// own list.
bool SkippedByBroadcast(TCustomForm& form) {
  return form.FormStyle() == fsMDIChild || form.HasState(csDestroying | csLoading) ||
         (form.HandleAllocated() && AskWindow(form.Handle(), SKC_ISSKINNED));
}

// The application's forms, newest first, as they are before any is told.
std::vector<TCustomForm*> ApplicationFormsNewestFirst() {
  // The forms are collected before any message is sent, so forms that appear or disappear while
  // the commands are handled do not disturb the loop.
  std::vector<TCustomForm*> forms;
  if (TApplication* application = CurrentApplication()) {
    for (int i = application->ComponentCount() - 1; i >= 0; --i) {
      if (auto* form = dynamic_cast<TCustomForm*>(application->Components(i))) {
        forms.push_back(form);
      }
    }
  }
  return forms;
}

// The provider's address comes back as the command's result; a form that answers 0 has none.
TacSkinProviderLink* ProviderOf(TCustomForm& form) {
  return reinterpret_cast<TacSkinProviderLink*>(SendSkinCommand(form.Handle(), SKC_GETPROVIDER, 0));
}

}  // namespace

// Locking is skipped while designing or loading. SkinData.Active stays false and SkinAnnouncing
// stays true during the SKC_SKINLOADED broadcast. The index cache is prepared before the
// broadcast, so windows read the new skin's indices. Only the primary manager installs the
// creation hook, and only once. RefreshSkin locks again and unlocks with a repaint.
void TsSkinManager::AnnounceSkin() {
  if (!Designing() && !Loading()) {
    LockForms();
  }
  menuPainter_->CachedItemIndex = -1;
  skin_.SkinData.Active = false;
  SkinEngine().SkinAnnouncing = true;
  PrepareIndexCache();
  Broadcast(SKC_SKINLOADED);
  SkinEngine().SkinAnnouncing = false;
  skin_.SkinData.Active = true;
  if (IsPrimary() && !hookInstalled_ && !Designing()) {
    InstallCreationHook();
  }
  RefreshSkin();
}

// Running animations are stopped before the refresh. When not loading, the forms are locked so
// they repaint once, after all of them have been told.
void TsSkinManager::RefreshSkin() {
  if (!Designing()) {
    Broadcast(SKC_STOPANIMATION);
  }
  if (!Loading()) {
    LockForms();
  }
  Broadcast(SKC_REFRESH);
  if (!Loading()) {
    UnlockForms(true);
  }
}

// SkinData.Active is set to false before SKC_SKINREMOVED, so receivers see the skin as off. The
// tables are emptied only after the broadcast, so handlers can still read them.
void TsSkinManager::RemoveSkin() {
  TacSkinEngineState& engine = SkinEngine();
  engine.SkinRemoving = true;
  if (hookInstalled_) {
    RemoveCreationHook();
  }
  skin_.SkinData.Active = false;
  Broadcast(SKC_SKINREMOVED);
  skin_.Masks.clear();
  skin_.MasterBitmap.reset();
  skin_.Patterns.clear();
  skin_.GeneralData.clear();
  engine.SkinRemoving = false;
}

// The first pass reaches the application's forms, and the second reaches SkinnedForms minus those
// being destroyed. Receivers get this manager as the parameter.
void TsSkinManager::Broadcast(WORD command) {
  const auto manager = reinterpret_cast<LPARAM>(this);
  for (TCustomForm* form : ApplicationFormsNewestFirst()) {
    if (!SkippedByBroadcast(*form)) {
      SendToForm(*form, command, manager);
    }
  }
  const std::vector<TCustomForm*> skinned = SkinnedForms();
  for (TCustomForm* form : skinned) {
    if (!form->HasState(csDestroying)) {
      SendToForm(*form, command, manager);
    }
  }
}

// Only visible top-level forms that have a handle, are not MDI children, and whose provider
// belongs to this manager have their redraw switched off.
void TsSkinManager::LockForms() {
  const std::vector<TCustomForm*> skinned = SkinnedForms();
  for (TCustomForm* form : skinned) {
    if (form->Parent() || !form->HandleAllocated() || !IsWindowVisible(form->Handle()) ||
        form->FormStyle() == fsMDIChild) {
      continue;
    }
    TacSkinProviderLink* provider = ProviderOf(*form);
    if (provider && provider->SkinManager() == this) {
      SendMessage(form->Handle(), WM_SETREDRAW, 0, 0);
    }
  }
}

// With repaint false, redraw is only switched back on. Below major version 6 the animation gets
// its time, the window region is cleared before the provider rebuilds it, and the change animation
// starts while redraw is still off.
void TsSkinManager::UnlockForms(bool repaint) {
  const std::vector<TCustomForm*> skinned = SkinnedForms();
  const bool belowSix = SkinEngine().MajorVersion < 6;
  for (TCustomForm* form : skinned) {
    if (form->Parent() || !form->HandleAllocated() || !IsWindowVisible(form->Handle()) ||
        form->FormStyle() == fsMDIChild) {
      continue;
    }
    TacSkinProviderLink* provider = ProviderOf(*form);
    if (!provider || provider->SkinManager() != this) {
      continue;
    }
    const HWND hwnd = form->Handle();
    if (!repaint) {
      SendMessage(hwnd, WM_SETREDRAW, 1, 0);
      continue;
    }
    if (animEffects_.SkinChanging.Active() && SkinChangeAnimation()) {
      SkinChangeAnimation()(hwnd, belowSix ? animEffects_.SkinChanging.Time() : 0);
    }
    SendMessage(hwnd, WM_SETREDRAW, 1, 0);
    if (belowSix) {
      SetWindowRgn(hwnd, HRGN(), false);
    }
    provider->RebuildRegion();
    // Invalidates the form and all its children without erasing, and paints at once.
    RedrawWindow(hwnd, nullptr, HRGN(), RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}
