#pragma once

#include <string>

// Lets the calling process (a child about to run the program) change files
// only beneath `folder` and in /dev: random input may walk the file dialogs
// anywhere and save there. Uses the kernel's Landlock; answers false when the
// kernel cannot confine, leaving the process as it was.
bool ConfineWritesTo(const std::string& folder);
// Whether this kernel can confine a process that way.
bool CanConfine();
