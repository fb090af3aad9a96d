#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of a stored text: split on CR LF, LF or CR; a final line break
// does not start another line.
std::vector<std::string> TextLines(std::string_view text);
