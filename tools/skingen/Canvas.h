#pragma once

// The anti-aliased drawing primitives are shared with the product-art
// generator; the skin's drawing code names them as its own.
#include "drawing/Canvas.h"

namespace skingen {
using namespace drawing;
}  // namespace skingen
