/*
 * Renders the window hierarchy as text. DescribeWindowTree enumerates the top-level windows, and
 * Describe walks each one's children through GW_CHILD and GW_HWNDNEXT, indenting two spaces per
 * level, with every line built by DescribeWindow.
 */
#include "WindowTree.h"

#include <vector>

#include "platform/window/WindowApi.h"

namespace {

// Escapes quotes, backslashes, newlines and carriage returns so each window stays on one line; a"b
// becomes "a\"b".
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

void Describe(HWND hwnd, int depth, bool includeHidden, std::string& out) {
  // Returning before the children means a hidden window's visible children are left out as well.
  if (!includeHidden && !IsWindowVisible(hwnd))
    return;
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + DescribeWindow(hwnd) + "\n";
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    Describe(child, depth + 1, includeHidden, out);
}

bool CollectTop(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return true;
}

}  // namespace

std::string DescribeWindow(HWND hwnd) {
  char className[256] = {};
  GetClassName(hwnd, className, sizeof className);
  RECT r{};
  GetWindowRect(hwnd, &r);
  // The rectangle prints as left,top then width x height: a rectangle from (10,20) to (110,70)
  // gives "(10,20 100x50)".
  std::string line = std::string("[") + className + "] " + Quote(GetWindowTextString(hwnd)) + " (" +
                     std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                     "x" + std::to_string(r.bottom - r.top) + ")";
  line += IsWindowVisible(hwnd) ? " visible" : " hidden";
  line += IsWindowEnabled(hwnd) ? " enabled" : " disabled";
  if (GetFocus() == hwnd)
    line += " focused";
  if (GetActiveWindow() == hwnd)
    line += " active";
  return line;
}

std::string DescribeWindowTree(bool includeHidden) {
  std::vector<HWND> tops;
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
  std::string out;
  for (HWND top : tops)
    Describe(top, 0, includeHidden, out);
  return out;
}
