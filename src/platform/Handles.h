#pragma once

#include <cstddef>
#include <cstdint>

// Platform handles are a slot index plus a generation, so a handle kept after
// its object died is recognised as stale instead of reaching a new object in
// the same slot. The null handle is all zero; live slots start at 1. A handle
// travels through WPARAM/LPARAM/LRESULT as its Bits().
template <class Tag>
class Handle {
 public:
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}
  constexpr Handle(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

  constexpr std::uint32_t Slot() const { return slot_; }
  constexpr std::uint32_t Generation() const { return generation_; }
  constexpr explicit operator bool() const { return slot_ != 0; }

  constexpr std::uintptr_t Bits() const {
    return (static_cast<std::uintptr_t>(generation_) << 32) | static_cast<std::uintptr_t>(slot_);
  }
  static constexpr Handle FromBits(std::uintptr_t bits) {
    return Handle(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu), static_cast<std::uint32_t>(bits >> 32));
  }

  friend constexpr bool operator==(Handle, Handle) = default;
  friend constexpr bool operator==(Handle h, std::nullptr_t) { return !h; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

struct WindowHandleTag;
struct MenuHandleTag;
struct DcHandleTag;
struct GdiObjectTag;
struct IconHandleTag;
struct CursorHandleTag;
struct HookHandleTag;

using HWND = Handle<WindowHandleTag>;
using HMENU = Handle<MenuHandleTag>;
using HDC = Handle<DcHandleTag>;
using HICON = Handle<IconHandleTag>;
using HCURSOR = Handle<CursorHandleTag>;
using HHOOK = Handle<HookHandleTag>;
using HGDIOBJ = Handle<GdiObjectTag>;

// Typed GDI objects convert to HGDIOBJ freely and back only on request, as
// SelectObject's answer is turned back into the kind that was selected.
template <class Kind>
class GdiHandle : public HGDIOBJ {
 public:
  constexpr GdiHandle() = default;
  constexpr GdiHandle(std::nullptr_t) {}
  constexpr explicit GdiHandle(HGDIOBJ h) : HGDIOBJ(h) {}
  static constexpr GdiHandle FromBits(std::uintptr_t bits) { return GdiHandle(HGDIOBJ::FromBits(bits)); }
};

struct BrushKind;
struct PenKind;
struct FontKind;
struct BitmapKind;
struct RegionKind;

using HBRUSH = GdiHandle<BrushKind>;
using HPEN = GdiHandle<PenKind>;
using HFONT = GdiHandle<FontKind>;
using HBITMAP = GdiHandle<BitmapKind>;
using HRGN = GdiHandle<RegionKind>;
