#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes random user input for the editor as driver script lines, one step a
// line: clicks (mostly in the active window or where the
// program's windows stand), double and right
// clicks, key combinations (menus, mnemonics, Tab, Esc, Alt+Space, editing
// keys, the clipboard), typed text (Latin, Arabic, paths, patterns), waits on
// the virtual clock from 1 ms to 3 s, mouse moves and wheel turns. The same
// seed always gives the same steps.
std::vector<std::string> GenerateSteps(std::uint64_t seed, std::size_t count);
