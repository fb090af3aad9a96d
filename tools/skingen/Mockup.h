#pragma once

#include <string>

#include "platform/Dib.h"

namespace skingen {

// A rough scene painted from the generated options and bitmaps (windows,
// title, menus, buttons in each state, gauge, scroll bar, check boxes),
// without text, for judging the skin while drawing it. It approximates the
// engine's painting (sides are always tiled); it is not the engine.
Dib RenderMockup(const std::string& options, const Dib& master, const Dib& button);

}  // namespace skingen
