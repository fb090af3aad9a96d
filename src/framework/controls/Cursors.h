#pragma once

#include <string>

#include "framework/PropertyHelpers.h"
#include "framework/controls/ControlTypes.h"
#include "platform/window/WindowTypes.h"

// The cursor named by an identifier such as "crHandPoint" (case-insensitive).
bool IdentToCursor(const std::string& name, TCursor& cursor);
// The stock platform cursor shown for a cursor identifier; crDefault and
// unknown values show the arrow.
HCURSOR StockCursorFor(TCursor cursor);

// A cursor as an identifier (crHandPoint) or a number.
template <class T>
TPropertyInfo CursorProperty(std::string name, void (T::*set)(TCursor)) {
  return {name,
          [name, set](TPersistent& object, const TFormValue& value, const TReadContext& context) {
            TCursor cursor = crDefault;
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
              if (*number < -32768 || *number > 32767) {
                context.Fail("cursor out of range for " + name);
              }
              cursor = static_cast<TCursor>(*number);
            } else {
              const std::string& word = property_detail::Expect<TIdentifier>(value, "cursor", name, context).Name;
              if (!IdentToCursor(word, cursor)) {
                context.Fail("'" + word + "' is not a cursor");
              }
            }
            (property_detail::Target<T>(object, context).*set)(cursor);
          },
          {}};
}
