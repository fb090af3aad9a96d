#pragma once

#include <string_view>

// The stored definitions of the two windows, with their pictures, as the
// build embeds them.
std::string_view Form1Definition();
std::string_view Form2Definition();
