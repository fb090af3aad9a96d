/*
 * Turns a script's target text into a place on the screen. Matches splits the target into steps at
 * each ">" outside square brackets and resolves each step in turn, as a keyword (screen, active),
 * a menu caption, a bracketed class/text pattern matched against windows in SearchOrder, or a
 * component name path passed to the resolver. The first match of each step other than the last
 * becomes the scope for the next step. Find keeps the first match of the whole chain, and Count
 * asks Matches to keep every match of the last step.
 */
#include "TargetFinder.h"

#include <cctype>

#include "Script.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuLayout.h"
#include "platform/menu/MenuLoop.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowApi.h"

namespace {

// One parsed bracket step: an absent Text accepts any caption, while a present Text, even an empty
// one, must match through CaptionMatches.
struct WindowStep {
  std::string ClassName;  // empty: any class
  std::optional<std::string> Text;
};

// Only spaces are trimmed, not tabs; an empty or all-space step becomes empty and is later
// rejected as "not a target".
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  // For example "  [edit] " gives first 2 and last 7, so 6 characters are kept: "[edit]".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits only at ">" outside brackets, so "[:a>b]" stays one step; an empty target yields a single
// empty step.
std::vector<std::string> SplitChain(const std::string& target) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= target.size(); ++i) {
    // Past the end a virtual ">" is read, which flushes the final step.
    const char c = i < target.size() ? target[i] : '>';
    depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    if (c == '>' && depth == 0) {
      steps.push_back(Trim(target.substr(start, i - start)));
      start = i + 1;
    }
  }
  return steps;
}

// Each "&" is dropped and the character after it is kept, so "E&xit" gives "Exit" and "&&" gives
// "&"; a trailing "&" stays.
std::string StripAmpersands(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    out += text[i];
  }
  return out;
}

bool SameClass(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The unsigned char casts keep std::tolower defined for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string ClassOf(HWND hwnd) {
  // The zeroed buffer still holds an empty, terminated string if nothing is written into it.
  char name[256] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

// Enumeration callback: the LPARAM carries the vector to fill, and returning true keeps the
// enumeration going.
bool CollectInto(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return true;
}

// Top-level windows top-most first, each followed by its descendants; or the
// descendants of one window.
std::vector<HWND> SearchOrder(HWND within) {
  std::vector<HWND> order;
  if (within) {
    // A scoped search lists only the descendants and never the scope window itself.
    EnumChildWindows(within, CollectInto, reinterpret_cast<LPARAM>(&order));
    return order;
  }
  std::vector<HWND> tops;
  EnumWindows(CollectInto, reinterpret_cast<LPARAM>(&tops));
  // Children follow their own top-level window, so the children of a higher window are tried
  // before any lower top-level window.
  for (HWND top : tops) {
    order.push_back(top);
    EnumChildWindows(top, CollectInto, reinterpret_cast<LPARAM>(&order));
  }
  return order;
}

// "[edit:Name]" gives class "edit" and text "Name"; "[:Name]" gives an empty class, meaning any
// class; "[edit]" gives no text. Text after the first colon may hold further colons.
WindowStep ParseWindowStep(const std::string& step) {
  const std::string inner = step.substr(1, step.size() - 2);
  const std::size_t colon = inner.find(':', inner.empty() || inner[0] != '#' ? 0 : 1);
  WindowStep parsed;
  parsed.ClassName = inner.substr(0, colon);
  if (colon != std::string::npos)
    parsed.Text = inner.substr(colon + 1);
  return parsed;
}

// A name path starts with a letter or "_" and holds only letters, digits, "_" and ".";
// "Form1.Panel1.Button1" qualifies.
bool IsNamePath(const std::string& step) {
  if (step.empty() || !(std::isalpha(static_cast<unsigned char>(step[0])) || step[0] == '_'))
    return false;
  for (char c : step) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'))
      return false;
  }
  return true;
}

std::string MenuCaption(HMENU menu, UINT position) {
  // The first call only measures; the buffer gets one extra byte for the terminator, and a
  // negative length counts as zero.
  const int length = GetMenuString(menu, position, nullptr, 0, MF_BYPOSITION);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  GetMenuString(menu, position, text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  // Text from a tab on is dropped, so an item shown as "Open", a tab and a shortcut compares as
  // "Open".
  return text.substr(0, text.find('\t'));
}

// Takes the first item whose caption matches and whose rectangle can be had; matching items
// without a rectangle are passed over. Visible keeps its default of true.
std::optional<Located> FindInMenu(HWND owner, HMENU menu, const std::string& wanted) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (!CaptionMatches(MenuCaption(menu, static_cast<UINT>(i)), wanted))
      continue;
    Located found;
    if (!GetMenuItemRect(owner, menu, static_cast<UINT>(i), &found.Rect))
      continue;
    found.Window = owner;
    found.Text = MenuCaption(menu, static_cast<UINT>(i));
    found.Enabled = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    return found;
  }
  return std::nullopt;
}

std::optional<Located> FindMenuItem(const std::string& wanted) {
  for (HWND w : SearchOrder(HWND())) {
    // Open popup menus, visible windows of the popup menu class, are searched first, and each is
    // asked for its menu handle.
    if (!IsWindowVisible(w) || !SameClass(ClassOf(w), PopupMenuClassName))
      continue;
    const HMENU menu = HMENU::FromBits(static_cast<std::uintptr_t>(SendMessage(w, MN_GETHMENU, 0, 0)));
    if (auto found = FindInMenu(w, menu, wanted))
      return found;
  }
  // The active window's menu bar is tried only when no open popup holds the caption.
  const HWND active = GetActiveWindow();
  if (active && GetMenu(active))
    return FindInMenu(active, GetMenu(active), wanted);
  return std::nullopt;
}

}  // namespace

bool CaptionMatches(const std::string& caption, const std::string& wanted) {
  // "&File" matches both "&File" and "File".
  return caption == wanted || StripAmpersands(caption) == wanted;
}

Located LocateWindow(HWND hwnd) {
  Located found;
  found.Window = hwnd;
  GetWindowRect(hwnd, &found.Rect);
  found.Text = GetWindowTextString(hwnd);
  found.Visible = IsWindowVisible(hwnd);
  found.Enabled = IsWindowEnabled(hwnd);
  return found;
}

std::vector<Located> TargetFinder::Matches(const std::string& target, bool all) const {
  const std::vector<std::string> steps = SplitChain(target);
  std::optional<Located> within;
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const std::string& step = steps[s];
    const bool last = s + 1 == steps.size();
    std::vector<Located> found;
    const HWND active = GetActiveWindow();
    // "active" falls back to the whole screen when there is no visible active window.
    if (step == "active" && active && IsWindowVisible(active)) {
      found.push_back(LocateWindow(active));
    } else if (step == "screen" || step == "active") {
      Located screen;
      screen.Rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      found.push_back(screen);
    } else if (step.rfind("menu:", 0) == 0) {
      if (auto item = FindMenuItem(step.substr(5)))
        found.push_back(*item);
    } else if (step.size() >= 2 && step.front() == '[' && step.back() == ']') {
      const WindowStep w = ParseWindowStep(step);
      for (HWND hwnd : SearchOrder(within ? within->Window : HWND())) {
        if (!IsWindowVisible(hwnd) || (!w.ClassName.empty() && !SameClass(ClassOf(hwnd), w.ClassName)) ||
            (w.Text && !CaptionMatches(GetWindowTextString(hwnd), *w.Text)))
          continue;
        found.push_back(LocateWindow(hwnd));
        // Only a count at the last step keeps collecting; every other search stops at its first
        // match.
        if (!(all && last))
          break;
      }
    } else if (IsNamePath(step)) {
      // A name path needs a resolver; without one the script fails with an error rather than
      // finding nothing.
      if (!names_)
        throw EScriptError("no component names in this program: " + step);
      if (auto control = names_(step))
        found.push_back(*control);
    } else {
      throw EScriptError("not a target: " + step);
    }
    // The last step's matches are the result, an empty intermediate step ends the search, and
    // otherwise the first match scopes the next step.
    if (last)
      return found;
    if (found.empty())
      return {};
    within = found.front();
  }
  return {};
}

std::optional<Located> TargetFinder::Find(const std::string& target) const {
  std::vector<Located> found = Matches(target, false);
  if (found.empty())
    return std::nullopt;
  return found.front();
}

// Only a bracketed last step can return more than one match; every other step gives zero or one.
int TargetFinder::Count(const std::string& target) const { return static_cast<int>(Matches(target, true).size()); }
