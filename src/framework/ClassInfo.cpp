/*
 * Describes classes at run time: a name, a parent link, properties, published methods and an
 * optional factory. A global registry maps names to these descriptions. All names are matched by
 * upper-casing. Lookups walk from a class up its parents, so the nearest class's entry hides one
 * of the same name further up.
 */
#include "framework/ClassInfo.h"

#include <algorithm>
#include <cctype>

#include "framework/Component.h"
#include "framework/FormParser.h"

namespace {

// Converts byte by byte through unsigned char, so bytes above 127 never reach toupper as negative
// values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::map<std::string, const TClassInfo*>& Registry() {
  // A function-local static is built on first use, so registering works even from other static
  // initializers.
  static std::map<std::string, const TClassInfo*> classes;
  return classes;
}

}  // namespace

// The message reads as "definition:line: message".
void TReadContext::Fail(const std::string& message) const { throw EReadError(Where + ": " + message); }

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(std::move(factory)) {}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // Starts at the class itself, so every class inherits from itself.
  for (const TClassInfo* c = this; c; c = c->parent_) {
    if (c == &other) {
      return true;
    }
  }
  return false;
}

TClassInfo& TClassInfo::AddProperty(TPropertyInfo property) {
  properties_.push_back(std::move(property));
  return *this;
}

TClassInfo& TClassInfo::AddMethod(const std::string& name, MethodBinder binder) {
  // Names differing only in case share a key, and a later binding replaces an earlier one.
  methods_[Upper(name)] = std::move(binder);
  return *this;
}

const TPropertyInfo* TClassInfo::FindProperty(const std::string& name) const {
  const std::string key = Upper(name);
  for (const TClassInfo* c = this; c; c = c->parent_) {
    for (const TPropertyInfo& p : c->properties_) {
      // A linear scan that upper-cases each stored name. Within one class the first declared match
      // wins.
      if (Upper(p.Name) == key) {
        return &p;
      }
    }
  }
  return nullptr;
}

const TClassInfo::MethodBinder* TClassInfo::FindMethod(const std::string& name) const {
  const std::string key = Upper(name);
  for (const TClassInfo* c = this; c; c = c->parent_) {
    const auto it = c->methods_.find(key);
    if (it != c->methods_.end()) {
      return &it->second;
    }
  }
  return nullptr;
}

// Stores only a pointer, so the description must outlive every lookup. A repeated name replaces
// the earlier class.
void RegisterClass(const TClassInfo& info) { Registry()[Upper(info.Name())] = &info; }

const TClassInfo* FindClass(const std::string& name) {
  const auto it = Registry().find(Upper(name));
  return it == Registry().end() ? nullptr : it->second;
}
