/*
 * Keeps the ownership tree of components: an owner lists what it owns in insertion order, the
 * child's owner_ points back, and every insert or removal goes through Notification, which each
 * owner passes down to all it owns. FreeNotification links unrelated components both ways; the
 * destructor breaks those links first, then frees the owned components.
 */
#include "framework/Component.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/ClassInfo.h"
#include "framework/PropertyHelpers.h"

// "_a1" passes, "1a" fails the first test, and "" never reaches the loop.
bool IsValidIdent(const std::string& text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

TComponent::TComponent(TComponent* owner) {
  if (owner) {
    owner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  // Everyone who asked is told first, while this object is still whole.
  while (!freeNotifies_.empty()) {
    // The link is dropped on both sides before the other is told, so its Notification, which also
    // removes this, has nothing left to undo.
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    other->RemoveFreeNotification(this);
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (owner_) {
    owner_->RemoveComponent(this);
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Newest first; Remove comes before delete so the child's destructor finds no owner and does
    // not call back into this list.
    TComponent* last = components_.back();
    Remove(last);
    delete last;
  }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (TComponent* c : components_) {
    // Case-insensitive, so "BUTTON1" finds "Button1"; an empty name never matches, so unnamed
    // components never clash.
    if (!name.empty() && c->name_.size() == name.size() &&
        std::equal(name.begin(), name.end(), c->name_.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return c;
    }
  }
  return nullptr;
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) {
    return;
  }
  if (!name.empty() && !IsValidIdent(name)) {
    throw std::invalid_argument("'" + name + "' is not a valid component name");
  }
  if (owner_ && !name.empty()) {
    TComponent* clash = owner_->FindComponent(name);
    // A case-only rename such as "button1" to "Button1" finds this component itself and is
    // allowed.
    if (clash && clash != this) {
      throw std::invalid_argument("A component named " + name + " already exists");
    }
  }
  name_ = name;
}

void TComponent::SetLoadingState(bool on) {
  if (on) {
    state_ |= csLoading | csReading;
  } else {
    state_ &= ~(csLoading | csReading);
  }
}

void TComponent::InsertComponent(TComponent* component) {
  // The old owner lets go first, so a name clash thrown below leaves the component without an
  // owner.
  if (component->owner_) {
    component->owner_->RemoveComponent(component);
  }
  if (!component->name_.empty() && FindComponent(component->name_)) {
    throw std::invalid_argument("A component named " + component->name_ + " already exists");
  }
  Insert(component);
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  component->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) {
    return;
  }
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
    // The reverse call adds the other link and stops when its own call back finds this listed, so
    // each side lists the other once.
    component->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
}

// Only csLoading; csReading stays until SetLoadingState(false).
void TComponent::Loaded() { state_ &= ~csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    RemoveFreeNotification(component);
  }
  // Copy: a handler may add or free components while being told.
  const std::vector<TComponent*> owned = components_;
  for (TComponent* c : owned) {
    // Skips one that an earlier handler already removed.
    if (std::find(components_.begin(), components_.end(), c) != components_.end()) {
      c->Notification(component, operation);
    }
  }
}

void TComponent::SetParentComponent(TComponent*) {}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TComponent", &TPersistent::StaticClassInfo());
    c.AddProperty(StringProperty<TComponent>("Name", &TComponent::SetName));
    c.AddProperty(IntegerProperty<TComponent, std::intptr_t>("Tag", &TComponent::SetTag));
    return c;
  }();
  return info;
}
