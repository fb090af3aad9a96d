#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Persistent.h"

enum TComponentStateItem : unsigned {
  csLoading = 1u << 0,
  csReading = 1u << 1,
  csWriting = 1u << 2,
  csDestroying = 1u << 3,
  csDesigning = 1u << 4,
};

enum class TOperation { opInsert, opRemove };

// A named, owned building block. An owner frees what it owns, newest first,
// and tells every component it owns when one is inserted or removed, so
// references between siblings can be cleared before they dangle.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  TComponent* FindComponent(const std::string& name) const;

  const std::string& Name() const { return name_; }
  // Names are identifiers, unique among the components of one owner.
  void SetName(const std::string& name);

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  unsigned ComponentState() const { return state_; }
  bool HasState(unsigned items) const { return (state_ & items) != 0; }
  void SetLoadingState(bool on);

  // Moves the component to a new owner (or none).
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  // Asks to be told (opRemove) when component goes, though it is not a sibling.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called once the stored definition the component came from has been read.
  virtual void Loaded();

  // Places a component read from a stored definition inside the one whose
  // block encloses it (a control's parent); components without a visual
  // parent ignore it.
  virtual void SetParentComponent(TComponent* parent);

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

 protected:
  virtual void Notification(TComponent* component, TOperation operation);
  void DestroyComponents();
  // Marks the component as going (csDestroying) from the first destructor
  // that runs, so that work started during destruction can tell.
  void Destroying() { state_ |= csDestroying; }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  unsigned state_ = 0;
};

// Whether text is a valid component name: a letter or "_", then letters, digits or "_".
bool IsValidIdent(const std::string& text);
