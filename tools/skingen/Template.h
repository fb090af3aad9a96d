#pragma once

#include <map>
#include <string>

#include "Canvas.h"

namespace skingen {

// Expands the options template:
//   {{img NAME}}  the image reference of the image NAME
//   {{rgb NAME}}  a palette colour, or {{rgb RRGGBB}} a literal one, as the
//                 options text's decimal 0x00BBGGRR value
// Throws std::runtime_error naming the line of an unknown or malformed
// placeholder, and when an image is never referenced (an image the options
// do not name is a layout mistake).
std::string ExpandTemplate(const std::string& text, const std::map<std::string, std::string>& images,
                           const std::map<std::string, Rgb>& palette);

}  // namespace skingen
