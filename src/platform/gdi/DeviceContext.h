#pragma once

// The objects behind GDI handles and the device context. Only the gdi
// implementation files include this; everyone else goes through Gdi.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Dib.h"
#include "platform/gdi/DcTarget.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SlotTable.h"

struct GdiObject {
  explicit GdiObject(GdiObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObjectKind kind;
  bool stock = false;
  int selectedCount = 0;  // DCs holding it as their current selection
};

struct BrushObject : GdiObject {
  explicit BrushObject(const LOGBRUSH& b) : GdiObject(GdiObjectKind::Brush), brush(b) {}
  LOGBRUSH brush;
};

struct PenObject : GdiObject {
  explicit PenObject(const LOGPEN& p) : GdiObject(GdiObjectKind::Pen), pen(p) {}
  LOGPEN pen;
};

struct FontObject : GdiObject {
  explicit FontObject(LOGFONT f) : GdiObject(GdiObjectKind::Font), font(std::move(f)) {}
  LOGFONT font;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(GdiObjectKind::Bitmap) {}
  Dib dib;
};

struct RegionObject : GdiObject {
  explicit RegionObject(Region r) : GdiObject(GdiObjectKind::Region), region(std::move(r)) {}
  Region region;
};

// The state that SaveDC keeps.
struct DcState {
  POINT viewportOrg;
  POINT windowOrg;
  std::optional<Region> clip;  // device coordinates
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  UINT textAlign = 0;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  POINT currentPosition;
};

class DeviceContext {
 public:
  DeviceContext(std::unique_ptr<DcTarget> target, bool memory);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  bool IsMemory() const { return memory_; }
  DcTarget& Target() { return *target_; }
  DcState& State() { return state_; }
  std::vector<DcState>& Saved() { return saved_; }

  // Logical to surface: add this offset.
  POINT Offset() const;
  // Logical to device: add this offset.
  POINT DeviceOffset() const;
  // Where drawing may land, in surface coordinates: the visible region, the
  // clip region and the surface bounds together.
  const Region& EffectiveClip();
  // The whole drawable area in device coordinates, used where a DC without a
  // clip region combines a new one with "everything".
  Region DeviceArea();
  void ClipChanged() { clipValid_ = false; }

  // The selected objects, or the stock defaults when a selection went stale.
  LOGPEN Pen() const;
  std::optional<COLORREF> BrushColor() const;  // nullopt for a null brush
  LOGFONT Font() const;

  // Swaps the selection of one kind, keeping selection counts right.
  void Select(HPEN pen);
  void Select(HBRUSH brush);
  void Select(HFONT font);
  // Memory DCs only; null for stale or busy bitmaps.
  HBITMAP SelectBitmap(HBITMAP bitmap);
  HBITMAP Bitmap() const { return bitmap_; }

  // Restores a saved state, selecting its objects again.
  void Restore(DcState state);

 private:
  std::unique_ptr<DcTarget> target_;
  bool memory_;
  DcState state_;
  std::vector<DcState> saved_;
  HBITMAP bitmap_;
  Region effective_;
  bool clipValid_ = false;
  std::uint64_t clipTargetVersion_ = 0;
};

// The process-wide GDI state: object, DC and icon tables and the stock objects.
struct GdiRegistry {
  SlotTable<GdiObject> objects;
  SlotTable<DeviceContext> dcs;
  int counts[7] = {};
  int displayWidth = 1920;
  int displayHeight = 1080;
  int displayBitsPerPixel = 32;
};
GdiRegistry& Gdi();

template <class T>
T* FindObject(HGDIOBJ h, GdiObjectKind kind) {
  GdiObject* o = Gdi().objects.Find(h.Slot(), h.Generation());
  return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline BrushObject* FindBrush(HGDIOBJ h) { return FindObject<BrushObject>(h, GdiObjectKind::Brush); }
inline PenObject* FindPen(HGDIOBJ h) { return FindObject<PenObject>(h, GdiObjectKind::Pen); }
inline FontObject* FindFont(HGDIOBJ h) { return FindObject<FontObject>(h, GdiObjectKind::Font); }
inline BitmapObject* FindBitmap(HGDIOBJ h) { return FindObject<BitmapObject>(h, GdiObjectKind::Bitmap); }
inline RegionObject* FindRegion(HGDIOBJ h) { return FindObject<RegionObject>(h, GdiObjectKind::Region); }
DeviceContext* FindDc(HDC dc);

// Adds a created (counted) object.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
HBITMAP StockBitmap();
