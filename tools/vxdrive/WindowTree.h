#pragma once

#include <string>

#include "platform/Handles.h"

// The windows on the screen, one per line, children indented below their
// parent, top-level windows top-most first:
//   [edit] "text" (0,0 585x289) visible enabled focused
// Hidden windows (and what they hold) are listed only when asked for.
std::string DescribeWindowTree(bool includeHidden);
// One window's line, without indentation or line break.
std::string DescribeWindow(HWND hwnd);
