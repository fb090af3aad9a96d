#pragma once

#include <string>
#include <vector>

// Lets the calling process (a child about to run the program) change files
// only beneath `folders` and in /dev: random input may walk the file dialogs
// anywhere and save there. Uses the kernel's Landlock; answers false when the
// kernel cannot confine, leaving the process as it was.
bool ConfineWritesTo(const std::vector<std::string>& folders);
// Whether this kernel can confine a process that way.
bool CanConfine();
