#pragma once

#include <cstdint>
#include <span>

#include "platform/Dib.h"

namespace keyart {

// Every image of the icon file at its natural size and, up to 48 pixels,
// four times enlarged, on a light and on a dark ground; then both glyphs at
// natural size and four times enlarged with their transparent colour let
// through. The pictures are decoded from the encoded files, so the sheet
// shows what the program will get.
Dib KeyArtContactSheet(std::span<const std::uint8_t> icoFile, const Dib& openGlyph, const Dib& saveGlyph);

}  // namespace keyart
