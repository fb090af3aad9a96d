/*
 * Each builder returns a TPropertyInfo with the property's name, a setter callback and, for
 * sub-objects only, a getter callback. A setter callback checks the stored TFormValue alternative
 * with Expect, converts or range-checks it, reaches the object through Target and calls the
 * class's member setter. Each problem found is reported through the context's Fail. Identifiers
 * are compared case-insensitively with SameIdent. Component references are queued on the context's
 * Fixups and resolved later, once all components exist.
 */
#pragma once

// Builders for the published properties of framework classes: each turns a
// stored value into a call of the class's setter, and names what is wrong
// when the value does not fit.

#include <any>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/ClassInfo.h"
#include "framework/Collection.h"
#include "framework/Colors.h"
#include "framework/Component.h"
#include "framework/FormReader.h"

namespace property_detail {

// Casts the object to the class that owns the setter. If the property is applied to an object of
// another class, the error names that object's class.
template <class T>
T& Target(TPersistent& object, const TReadContext& context) {
  T* typed = dynamic_cast<T*>(&object);
  if (!typed) {
    context.Fail("property applied to a " + object.ClassName());
  }
  return *typed;
}

// Reads one alternative of the form value. On a mismatch the error names the wanted kind, the
// property and FormValueKind of what was found.
template <class V>
const V& Expect(const TFormValue& value, const char* kind, const std::string& name, const TReadContext& context) {
  const V* typed = std::get_if<V>(&value);
  if (!typed) {
    context.Fail(std::string(kind) + " expected for " + name + ", found " + FormValueKind(value));
  }
  return *typed;
}

// ASCII case-insensitive equality, with lengths compared first. Each byte is cast to unsigned char
// before tolower, because a negative char argument is undefined. E.g. "TRUE" equals "True".
inline bool SameIdent(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace property_detail

// Stored integers are 64-bit, and the value must fit I: e.g. 3000000000 fails for an int setter
// and passes for an unsigned one.
template <class T, class I = int>
TPropertyInfo IntegerProperty(std::string name, void (T::*set)(I)) {
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            const std::int64_t v = property_detail::Expect<std::int64_t>(value, "integer", name, context);
            if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
              context.Fail("value out of range for " + name);
            }
            (property_detail::Target<T>(object, context).*set)(static_cast<I>(v));
          },
          {}};
}

// An integer is accepted too and converted, so 2 and 2.0 both give 2.0.
template <class T>
TPropertyInfo RealProperty(std::string name, void (T::*set)(double)) {
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            double v = 0;
            if (const auto* i = std::get_if<std::int64_t>(&value)) {
              v = static_cast<double>(*i);
            } else {
              v = property_detail::Expect<double>(value, "number", name, context);
            }
            (property_detail::Target<T>(object, context).*set)(v);
          },
          {}};
}

// Only the identifiers True and False are accepted, in any letter case. Any other identifier is
// reported by name.
template <class T>
TPropertyInfo BooleanProperty(std::string name, void (T::*set)(bool)) {
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            const std::string& word = property_detail::Expect<TIdentifier>(value, "True or False", name, context).Name;
            if (!property_detail::SameIdent(word, "True") && !property_detail::SameIdent(word, "False")) {
              context.Fail("True or False expected for " + name + ", found " + word);
            }
            (property_detail::Target<T>(object, context).*set)(property_detail::SameIdent(word, "True"));
          },
          {}};
}

// UTF-8 text; a code-page text is taken as its characters.
template <class T>
TPropertyInfo StringProperty(std::string name, void (T::*set)(const std::string&)) {
  // Code-page text arrives already converted to Utf8 and is passed on; any other value must be a
  // plain string.
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            if (const auto* text = std::get_if<TCodePageText>(&value)) {
              (property_detail::Target<T>(object, context).*set)(text->Utf8);
              return;
            }
            (property_detail::Target<T>(object, context).*
             set)(property_detail::Expect<std::string>(value, "string", name, context));
          },
          {}};
}

// The first name that matches case-insensitively wins; the name list is copied into the callback.
template <class T, class E>
TPropertyInfo EnumProperty(std::string name, void (T::*set)(E), std::vector<std::pair<std::string, E>> names) {
  return {name,
          [name, set, names](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            const std::string& word = property_detail::Expect<TIdentifier>(value, "identifier", name, context).Name;
            for (const auto& [text, e] : names) {
              if (property_detail::SameIdent(text, word)) {
                (property_detail::Target<T>(object, context).*set)(e);
                return;
              }
            }
            context.Fail("'" + word + "' is not a value of " + name);
          },
          {}};
}

// A set of flags written as [name, name]; bits gives each name's flag.
template <class T>
TPropertyInfo SetProperty(std::string name, void (T::*set)(unsigned),
                          std::vector<std::pair<std::string, unsigned>> bits) {
  // Each word ORs in the bit of every matching name, and an unknown word is reported. The setter
  // gets the whole set, so an empty [] gives 0. E.g. [ofReadOnly, ofEnableSizing] with the open
  // dialog's table gives 1 | 0x80000 = 0x80001.
  return {name,
          [name, set, bits](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            unsigned flags = 0;
            for (const std::string& word : property_detail::Expect<TIdentifierSet>(value, "set", name, context).Items) {
              bool known = false;
              for (const auto& [text, bit] : bits) {
                if (property_detail::SameIdent(text, word)) {
                  flags |= bit;
                  known = true;
                }
              }
              if (!known) {
                context.Fail("'" + word + "' is not a member of " + name);
              }
            }
            (property_detail::Target<T>(object, context).*set)(flags);
          },
          {}};
}

// A colour as a number or a colour name such as clBtnFace.
template <class T>
TPropertyInfo ColorProperty(std::string name, void (T::*set)(TColor)) {
  // Numbers from INT32_MIN to 0xFFFFFFFF pass through a 32-bit unsigned pattern, so -1 and
  // 0xFFFFFFFF give the same colour. Identifiers go through IdentToColor.
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            TColor color = 0;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
              if (*number < std::numeric_limits<std::int32_t>::min() || *number > 0xFFFFFFFFll) {
                context.Fail("colour out of range for " + name);
              }
              color = static_cast<TColor>(static_cast<std::uint32_t>(*number));
            } else {
              const std::string& word = property_detail::Expect<TIdentifier>(value, "colour", name, context).Name;
              if (!IdentToColor(word, color)) {
                context.Fail("'" + word + "' is not a colour");
              }
            }
            (property_detail::Target<T>(object, context).*set)(color);
          },
          {}};
}

template <class T>
TPropertyInfo BinaryProperty(std::string name, void (T::*set)(const std::vector<std::uint8_t>&)) {
  // Only binary data is accepted; the setter receives its Bytes.
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            (property_detail::Target<T>(object, context).*
             set)(property_detail::Expect<TBinaryData>(value, "binary data", name, context).Bytes);
          },
          {}};
}

// A sub-object whose own properties are written as "Name.Property".
template <class T, class S>
TPropertyInfo ObjectProperty(std::string name, S& (T::*get)()) {
  // The setter slot is empty. The reader reaches the sub-object through this getter, and an object
  // of another class gives nullptr instead of an error.
  return {name, {}, [get](TPersistent& object) -> TPersistent* {
            T* typed = dynamic_cast<T*>(&object);
            return typed ? &(typed->*get)() : nullptr;
          }};
}

// An event: the value names a published method of the definition's root
// component, whose handler type must be the event's.
template <class T, class Handler>
TPropertyInfo EventProperty(std::string name, void (T::*set)(Handler)) {
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            // The name is looked up on the root's class record and bound to the root instance. The
            // std::any it returns must hold exactly Handler; another handler type, or an empty
            // any, gives the does-not-fit error.
            const std::string& method = property_detail::Expect<TIdentifier>(value, "method name", name, context).Name;
            const TClassInfo::MethodBinder* binder = context.Root->ClassInfo().FindMethod(method);
            if (!binder) {
              context.Fail("method " + method + " is not published by " + context.Root->ClassName());
            }
            const std::any bound = (*binder)(*context.Root);
            const Handler* handler = std::any_cast<Handler>(&bound);
            if (!handler) {
              context.Fail("method " + method + " does not fit the event " + name);
            }
            (property_detail::Target<T>(object, context).*set)(*handler);
          },
          {}};
}

// A reference to another component of the definition, by name; resolved
// once every component has been created, so it may name one stored later.
template <class T, class C>
TPropertyInfo ComponentProperty(std::string name, void (T::*set)(C*)) {
  return {
      name,
      [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
        // The value kind and the target are checked now; the name is looked up only when the fixup
        // runs.
        const std::string& ref = property_detail::Expect<TIdentifier>(value, "component name", name, context).Name;
        T& target = property_detail::Target<T>(object, context);
        TComponent* root = context.Root;
        const TReadContext where = context;
        // The fixup keeps target by reference and root by pointer, so it relies on both still
        // existing when it runs. where is a copy, so errors can still name the place after this
        // call returns.
        context.Fixups->push_back([&target, set, ref, root, where, name] {
          // The root itself can be named; otherwise FindComponent searches the root's components.
          // A missing name and a component of the wrong class give different messages.
          TComponent* found = property_detail::SameIdent(root->Name(), ref) ? root : root->FindComponent(ref);
          C* typed = dynamic_cast<C*>(found);
          if (!typed) {
            where.Fail(found ? ref + " is not a suitable component for " + name : "component " + ref + " not found");
          }
          (target.*set)(typed);
        });
      },
      {}};
}

// A published method of Root, handed to events as a Handler
// (std::function<void(Args...)>) bound to the instance being read.
template <class Handler, class Root, class... Args>
TClassInfo::MethodBinder PublishedMethod(void (Root::*method)(Args...)) {
  // Each call binds the method to the given instance and wraps it as Handler. A non-Root instance
  // gives an empty any, which EventProperty reports as not fitting the event.
  return [method](TPersistent& instance) -> std::any {
    Root* root = dynamic_cast<Root*>(&instance);
    if (!root) {
      return {};
    }
    return Handler([root, method](Args... args) { (root->*method)(std::forward<Args>(args)...); });
  };
}

// A collection: the stored items replace the current ones, each item's
// properties applied in stored order.
template <class T, class C>
TPropertyInfo CollectionProperty(std::string name, C& (T::*get)()) {
  return {name,
          [name, get](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            const auto& items = property_detail::Expect<TCollectionValue>(value, "collection", name, context).Items;
            TCollection& collection = (property_detail::Target<T>(object, context).*get)();
            // Clear runs before any item is added, so stored items replace the old ones instead of
            // adding to them, and an empty stored collection leaves it empty.
            collection.Clear();
            TReadContext itemContext = context;
            // The definition is Where up to its last ':', e.g. "Form1:Items" gives "Form1". With
            // no ':', rfind returns npos and substr keeps the whole string.
            const std::string definition = context.Where.substr(0, context.Where.rfind(':'));
            for (const TCollectionItemValue& item : items) {
              // Each new item gets its stored properties in order, and every item uses the same
              // copied context.
              ApplyProperties(collection.AddItem(), item.Properties, itemContext, definition);
            }
          },
          {}};
}
