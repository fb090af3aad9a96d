#pragma once

#include <string>

#include "Picture.h"

namespace keyart {

// Writes the picture as an 8-bit RGBA PNG, alpha kept (desktop icon themes
// take icons this way). Throws std::runtime_error when the file cannot be
// written.
void WriteRgbaPng(const Picture& picture, const std::string& path);

}  // namespace keyart
