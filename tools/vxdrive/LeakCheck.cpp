/*
 * Snapshots the window system's hook count and the count of each GDI object kind, then describes
 * only the growth between a snapshot taken before and one taken after.
 */
#include "LeakCheck.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSystem.h"

namespace {

// Indexed by the same position as ResourceCounts::Gdi, so this order must follow GdiObjectKind.
constexpr const char* KindNames[] = {"Brush", "Pen", "Font", "Bitmap", "Region", "DeviceContext", "Icon"};

void Add(std::string& text, const std::string& item) {
  if (!text.empty())
    text += ", ";
  text += item;
}

}  // namespace

ResourceCounts CountResources(const WindowSystem& system) {
  ResourceCounts counts;
  counts.Hooks = system.HookCount();
  for (std::size_t kind = 0; kind < counts.Gdi.size(); ++kind)
    counts.Gdi[kind] = GdiObjectCount(static_cast<GdiObjectKind>(kind));
  return counts;
}

std::string DescribeLeaks(const ResourceCounts& before, const ResourceCounts& after) {
  std::string text;
  if (after.Hooks > before.Hooks) {
    const std::size_t n = after.Hooks - before.Hooks;
    Add(text, std::to_string(n) + (n == 1 ? " hook" : " hooks"));
  }
  // Only increases are listed and a kind that fell is ignored; e.g. Brush going from 3 to 5 adds
  // "2 Brush".
  for (std::size_t kind = 0; kind < after.Gdi.size(); ++kind)
    if (after.Gdi[kind] > before.Gdi[kind])
      Add(text, std::to_string(after.Gdi[kind] - before.Gdi[kind]) + " " + KindNames[kind]);
  return text;
}
