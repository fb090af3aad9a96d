#pragma once

#include <cstdint>
#include <span>

// The package of the built-in skin "BluePlastic (internal)", drawn and packed
// when the program is built: the Data of the main window's stored skin.
std::span<const std::uint8_t> BuiltinSkinPackage();
