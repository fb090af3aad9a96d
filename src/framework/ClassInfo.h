#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FormValue.h"

class TComponent;
class TPersistent;

// What a property setter needs besides the value: the component whose
// definition is being read (event handlers and component references are
// looked up on it), and a place to report what is wrong with the value.
struct TReadContext {
  TComponent* Root = nullptr;
  std::string Where;  // "definition:line"
  // Work that must wait until every component of the definition exists,
  // such as a reference to a component stored further down.
  std::vector<std::function<void()>>* Fixups = nullptr;

  [[noreturn]] void Fail(const std::string& message) const;
};

// One published property: how a stored value is applied, or, for a
// sub-object such as Font, how to reach the object whose properties follow
// the dot in "Font.Name".
struct TPropertyInfo {
  std::string Name;
  std::function<void(TPersistent& target, const TFormValue& value, const TReadContext& context)> Set;
  std::function<TPersistent*(TPersistent& target)> SubObject;
};

// A class's name, its parent class, its published properties and methods,
// and, for components, how to create one. Looked up by stored definitions.
class TClassInfo {
 public:
  using Factory = std::function<TComponent*(TComponent* owner)>;
  // A published method, bound to an instance of the class; the std::any holds
  // the event's handler type, checked when it is assigned to an event.
  using MethodBinder = std::function<std::any(TPersistent& instance)>;

  TClassInfo(std::string name, const TClassInfo* parent, Factory factory = {});

  const std::string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const TClassInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  TComponent* Create(TComponent* owner) const { return factory_(owner); }

  TClassInfo& AddProperty(TPropertyInfo property);
  TClassInfo& AddMethod(const std::string& name, MethodBinder binder);

  // Case-insensitive, along the parent chain.
  const TPropertyInfo* FindProperty(const std::string& name) const;
  const MethodBinder* FindMethod(const std::string& name) const;

 private:
  std::string name_;
  const TClassInfo* parent_;
  Factory factory_;
  std::vector<TPropertyInfo> properties_;
  std::map<std::string, MethodBinder> methods_;  // keyed by upper-cased name
};

// Classes that stored definitions may name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(const std::string& name);
