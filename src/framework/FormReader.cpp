/*
 * Turns a parsed definition tree into live components. ReadComponent parses the text, then a
 * DefinitionReader checks that the top object matches the root's class, names the root, applies
 * its properties and recursively creates each child object, owned by the root and parented to its
 * enclosing component. Property setters can queue deferred work in a shared fixup list, which runs
 * only after every object exists. On any exception, the components created so far are deleted and
 * the error rethrown; on success, loading state is cleared on every read component before any of
 * them gets Loaded.
 */
#include "framework/FormReader.h"

#include <functional>

#include "framework/ClassInfo.h"
#include "framework/Component.h"
#include "framework/FormParser.h"

namespace {

// Prefixes messages with the definition's name and line, e.g. "Form1:12".
std::string Where(const std::string& definition, int line) { return definition + ":" + std::to_string(line); }

class DefinitionReader {
 public:
  // The definition name is held by reference, so the caller's string must outlive the reader; the
  // context hands setters the root and the fixup list they append to.
  DefinitionReader(TComponent& root, const std::string& definition) : root_(root), definition_(definition) {
    context_.Root = &root;
    context_.Fixups = &fixups_;
  }

  void Read(const TFormObject& object) {
    if (object.ClassName != root_.ClassName()) {
      throw EReadError(Where(definition_, object.Line) + ": the definition is of class " + object.ClassName + ", not " +
                       root_.ClassName());
    }
    try {
      root_.SetLoadingState(true);
      read_.push_back(&root_);
      SetName(root_, object);
      ApplyProperties(root_, object.Properties, context_, definition_);
      for (const TFormObject& child : object.Children) {
        ReadChild(child, root_);
      }
      // Fixups run only after all children exist, so a reference to a component declared later in
      // the definition can still be resolved.
      for (const auto& fixup : fixups_) {
        fixup();
      }
    } catch (...) {
      // Undo frees only components made by ReadChild; the root belongs to the caller and keeps
      // whatever properties were already applied.
      Undo();
      throw;
    }
    // Loading is cleared on every component before the first Loaded call, so a Loaded handler that
    // touches another component finds it already out of loading state.
    for (TComponent* c : read_) {
      c->SetLoadingState(false);
    }
    for (TComponent* c : read_) {
      c->Loaded();
    }
  }

 private:
  void SetName(TComponent& component, const TFormObject& object) {
    try {
      component.SetName(object.Name);
    } catch (const std::invalid_argument& e) {
      throw EReadError(Where(definition_, object.Line) + ": " + e.what());
    }
  }

  void ReadChild(const TFormObject& object, TComponent& container) {
    const TClassInfo* info = FindClass(object.ClassName);
    if (!info || !info->CanCreate()) {
      throw EReadError(Where(definition_, object.Line) + ": class " + object.ClassName + " not found");
    }
    // Each child is owned by the root rather than by its container, which only becomes its parent
    // component; it is recorded in created_ before anything else can throw, so Undo can free it.
    TComponent* component = info->Create(&root_);
    created_.push_back(component);
    read_.push_back(component);
    component->SetLoadingState(true);
    SetName(*component, object);
    component->SetParentComponent(&container);
    // Properties come after SetParentComponent, so a setter already finds the component in its
    // container.
    ApplyProperties(*component, object.Properties, context_, definition_);
    for (const TFormObject& child : object.Children) {
      ReadChild(child, *component);
    }
  }

  void Undo() {
    // Reverse order frees later, deeper components before those created earlier.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      delete *it;
    }
    root_.SetLoadingState(false);
  }

  TComponent& root_;
  const std::string& definition_;
  TReadContext context_;
  std::vector<std::function<void()>> fixups_;
  std::vector<TComponent*> read_;
  std::vector<TComponent*> created_;
};

}  // namespace

void ApplyProperties(TPersistent& target, const std::vector<TFormProperty>& properties, TReadContext& context,
                     const std::string& definitionName) {
  for (const TFormProperty& property : properties) {
    // Set per property so errors reported through the context name this property's line.
    context.Where = Where(definitionName, property.Line);
    TPersistent* object = &target;
    std::string_view path = property.Path;
    std::size_t dot;
    // Walk "Font.Style" down to the object that owns the last name.
    while ((dot = path.find('.')) != std::string_view::npos) {
      // For "Font.Style" the loop looks up Font on target, takes the object its SubObject accessor
      // returns, and leaves "Style" for the lookup below; a missing name, or one without
      // SubObject, is reported through context.Fail.
      const std::string part(path.substr(0, dot));
      const TPropertyInfo* info = object->ClassInfo().FindProperty(part);
      TPersistent* sub = info && info->SubObject ? info->SubObject(*object) : nullptr;
      if (!sub) {
        context.Fail("unknown property " + property.Path + " of " + target.ClassName());
      }
      object = sub;
      path.remove_prefix(dot + 1);
    }
    const TPropertyInfo* info = object->ClassInfo().FindProperty(std::string(path));
    if (!info || !info->Set) {
      context.Fail("unknown property " + property.Path + " of " + target.ClassName());
    }
    try {
      info->Set(*object, property.Value, context);
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      context.Fail(property.Path + ": " + e.what());
    }
  }
}

void ReadComponent(TComponent& root, std::string_view text, const std::string& definitionName) {
  // The whole text is parsed before the reader touches root.
  const TFormObject object = ParseFormDefinition(text, definitionName);
  DefinitionReader(root, definitionName).Read(object);
}
