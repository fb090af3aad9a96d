#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/FormValue.h"

class TComponent;
class TPersistent;
struct TReadContext;

// Reads a stored definition into root, an instance of the definition's
// class: sets root's properties, creates the components it lists (owned by
// root, each placed in its enclosing component), then, with every component
// created and every reference resolved, calls Loaded on each in the order
// read. csLoading and csReading stay set until then. Unknown classes,
// properties and bad values raise EReadError naming the definition and line;
// components created before the error are freed again.
void ReadComponent(TComponent& root, std::string_view text, const std::string& definitionName);

// Applies stored properties to one object (also used for collection items).
void ApplyProperties(TPersistent& target, const std::vector<TFormProperty>& properties, TReadContext& context,
                     const std::string& definitionName);
