#pragma once

#include <array>
#include <cstddef>
#include <string>

class WindowSystem;

// Hooks and GDI objects a program holds, counted before it starts and after
// it has ended, so a run can tell what it left behind.
struct ResourceCounts {
  std::size_t Hooks = 0;
  std::array<int, 7> Gdi{};  // by GdiObjectKind
};

ResourceCounts CountResources(const WindowSystem& system);

// What `after` holds beyond `before` ("2 hooks, 1 Brush"); empty when nothing
// was left behind.
std::string DescribeLeaks(const ResourceCounts& before, const ResourceCounts& after);
