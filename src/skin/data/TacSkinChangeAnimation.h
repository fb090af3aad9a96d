#pragma once

#include <functional>

#include "platform/Handles.h"
#include "platform/Types.h"

// Shows a form's change of skin over timeMs (0: at once). The fade effects
// install the animation; until then a skin change simply repaints.
using TacSkinChangeAnimation = std::function<void(HWND form, unsigned timeMs)>;
TacSkinChangeAnimation& SkinChangeAnimation();
