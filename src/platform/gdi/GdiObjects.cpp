/*
 * Keeps pens, brushes, fonts, bitmaps and regions in one process-wide registry and hands out
 * handles made of a slot and a generation, so a handle to a removed object no longer resolves.
 * Create functions check and normalise their arguments, then go through AddObject, which also
 * raises a per-kind live count; DeleteObject undoes both. Stock objects and one brush per system
 * colour are built together on the first call to Stock(). They are flagged stock, so they are not
 * counted and DeleteObject refuses them. SelectObject routes a handle by its kind into a device
 * context's state, and the region functions work on the Region held behind an HRGN.
 */
#include <algorithm>
#include <cstring>

#include "platform/SysColors.h"
#include "platform/gdi/DeviceContext.h"

namespace {

// Stock indices run from 0 through DEFAULT_GUI_FONT, so the table is sized to hold the highest
// index; GetStockObject checks against the same bound.
constexpr int StockCount = DEFAULT_GUI_FONT + 1;

// Entries that Stock() never assigns keep the value they got from the value-initialisation there.
struct StockObjects {
  HGDIOBJ objects[StockCount];
  HBRUSH sysColorBrushes[SysColorCount];
  HBITMAP bitmap;
};

// Marks the object stock and does not touch Count, so stock objects never appear in GdiObjectCount
// and DeleteObject refuses them.
HGDIOBJ AddStock(GdiRegistry& gdi, std::unique_ptr<GdiObject> object) {
  object->stock = true;
  const auto [slot, generation] = gdi.objects.Add(std::move(object));
  return HGDIOBJ(slot, generation);
}

// Only height, weight, character set, pitch and face are set; every other field keeps what
// LOGFONT's default construction gives it.
LOGFONT StockFont(const char* face, int height, int weight, std::uint8_t pitch) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfCharSet = DEFAULT_CHARSET;
  f.lfPitchAndFamily = pitch;
  f.lfFaceName = face;
  return f;
}

StockObjects& Stock() {
  // A function-local static is built once, on the first call, and its initialisation is
  // thread-safe by the language rules. Because it calls Gdi() inside, the registry is constructed
  // first, and stock objects take registry slots only once any of them is asked for.
  static StockObjects stock = [] {
    GdiRegistry& gdi = Gdi();
    StockObjects s{};
    auto brush = [&](COLORREF c) { return AddStock(gdi, std::make_unique<BrushObject>(LOGBRUSH{BS_SOLID, c, 0})); };
    auto pen = [&](int style, COLORREF c) {
      return AddStock(gdi, std::make_unique<PenObject>(LOGPEN{static_cast<UINT>(style), {1, 0}, c}));
    };
    auto font = [&](LOGFONT f) { return AddStock(gdi, std::make_unique<FontObject>(std::move(f))); };
    s.objects[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    s.objects[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    s.objects[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    s.objects[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
    s.objects[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    s.objects[NULL_BRUSH] = AddStock(gdi, std::make_unique<BrushObject>(LOGBRUSH{BS_NULL, 0, 0}));
    s.objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    s.objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_PEN] = pen(PS_NULL, 0);
    s.objects[OEM_FIXED_FONT] = font(StockFont("Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    s.objects[ANSI_FIXED_FONT] = font(StockFont("Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    s.objects[ANSI_VAR_FONT] = font(StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    s.objects[SYSTEM_FONT] = font(StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    s.objects[DEVICE_DEFAULT_FONT] = font(StockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    s.objects[SYSTEM_FIXED_FONT] = font(StockFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    // The negative height is stored as given; by the platform's LOGFONT convention it gives the
    // character height rather than the cell height.
    s.objects[DEFAULT_GUI_FONT] = font(StockFont("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    // Each system colour is read once, here, and copied into its brush's LOGBRUSH, so these
    // brushes keep the colours that were current at first use.
    for (int i = 0; i < SysColorCount; ++i) {
      s.sysColorBrushes[i] = HBRUSH(brush(GetSysColor(i)));
    }
    // A 1x1, 24-bit placeholder; GetBitmapDib refuses it because it is stock.
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->dib.Reset(1, 1, 24, RowOrder::BottomUp);
    s.bitmap = HBITMAP(AddStock(gdi, std::move(bitmap)));
    return s;
  }();
  return stock;
}

// Returns a reference into the registry's counts, indexed by kind, so callers can raise or lower
// the count in place.
int& Count(GdiObjectKind kind) { return Gdi().counts[static_cast<int>(kind)]; }

// Converts the untyped handle that AddObject returns into the typed handle the public functions
// return.
template <class T>
GdiHandle<T> Typed(HGDIOBJ h) {
  return GdiHandle<T>(h);
}

}  // namespace

// A function-local static, created on first use, so code that runs during another static's
// initialisation still finds it constructed.
GdiRegistry& Gdi() {
  static GdiRegistry registry;
  return registry;
}

// The count is raised before the move, because after the object is moved into the table it can no
// longer be dereferenced.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
  ++Count(object->kind);
  const auto [slot, generation] = Gdi().objects.Add(std::move(object));
  return HGDIOBJ(slot, generation);
}

HBITMAP StockBitmap() { return Stock().bitmap; }

int GdiObjectCount(GdiObjectKind kind) { return Count(kind); }

// An out-of-range index gives null; any valid index triggers the one-time construction of all
// stock objects.
HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= StockCount) {
    return nullptr;
  }
  return Stock().objects[index];
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= SysColorCount) {
    return nullptr;
  }
  return Stock().sysColorBrushes[index];
}

// The mask keeps only the low 24 RGB bits, so 0x02FF0000 is stored as 0x00FF0000.
HBRUSH CreateSolidBrush(COLORREF color) {
  return Typed<BrushKind>(AddObject(std::make_unique<BrushObject>(LOGBRUSH{BS_SOLID, color & 0xFFFFFF, 0})));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
  // Only solid and null brushes are supported; any other style gives null and registers nothing.
  if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL) {
    return nullptr;
  }
  LOGBRUSH b = brush;
  b.lbColor &= 0xFFFFFF;
  return Typed<BrushKind>(AddObject(std::make_unique<BrushObject>(b)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    return nullptr;
  }
  // A width below 1 becomes 1, so 0 or -3 both give a 1-pixel pen; the colour is masked to RGB as
  // for brushes.
  LOGPEN p{static_cast<UINT>(style), {width < 1 ? 1 : width, 0}, color & 0xFFFFFF};
  return Typed<PenKind>(AddObject(std::make_unique<PenObject>(p)));
}

HPEN CreatePenIndirect(const LOGPEN& pen) {
  // Forwards through CreatePen, so the same checks apply; only lopnWidth.x is read.
  return CreatePen(static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
}

HFONT CreateFontIndirect(const LOGFONT& font) { return Typed<FontKind>(AddObject(std::make_unique<FontObject>(font))); }

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, const char* faceName) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  // Any non-zero flag value becomes true.
  f.lfItalic = italic != 0;
  f.lfUnderline = underline != 0;
  f.lfStrikeOut = strikeOut != 0;
  // The casts keep only the low byte, so a charSet of 0x1FF is stored as 0xFF.
  f.lfCharSet = static_cast<std::uint8_t>(charSet);
  f.lfOutPrecision = static_cast<std::uint8_t>(outPrecision);
  f.lfClipPrecision = static_cast<std::uint8_t>(clipPrecision);
  f.lfQuality = static_cast<std::uint8_t>(quality);
  f.lfPitchAndFamily = static_cast<std::uint8_t>(pitchAndFamily);
  // A null face name is stored as an empty name.
  f.lfFaceName = faceName != nullptr ? faceName : "";
  return CreateFontIndirect(f);
}

// A stale handle fails the generation check in Find. Stock objects are refused, and so are objects
// still selected into any DC, which must be deselected first. The count is lowered before Remove,
// because after Remove o no longer points at a live object.
bool DeleteObject(HGDIOBJ object) {
  GdiObject* o = Gdi().objects.Find(object.Slot(), object.Generation());
  if (o == nullptr || o->stock || o->selectedCount > 0) {
    return false;
  }
  --Count(o->kind);
  Gdi().objects.Remove(object.Slot(), object.Generation());
  return true;
}

// Fills the fields from the Dib's accessors; bmType is always 0 and bmPlanes always 1.
bool GetObject(HGDIOBJ object, BITMAP& out) {
  BitmapObject* b = FindBitmap(object);
  if (b == nullptr) {
    return false;
  }
  out.bmType = 0;
  out.bmWidth = b->dib.Width();
  out.bmHeight = b->dib.Height();
  out.bmWidthBytes = b->dib.RowBytes();
  out.bmPlanes = 1;
  out.bmBitsPixel = static_cast<WORD>(b->dib.BitsPerPixel());
  out.bmBits = b->dib.Bits();
  return true;
}

// Copies the LOGBRUSH as stored, so its colour is already masked to RGB.
bool GetObject(HGDIOBJ object, LOGBRUSH& out) {
  BrushObject* b = FindBrush(object);
  if (b == nullptr) {
    return false;
  }
  out = b->brush;
  return true;
}

bool GetObject(HGDIOBJ object, LOGPEN& out) {
  PenObject* p = FindPen(object);
  if (p == nullptr) {
    return false;
  }
  out = p->pen;
  return true;
}

bool GetObject(HGDIOBJ object, LOGFONT& out) {
  FontObject* f = FindFont(object);
  if (f == nullptr) {
    return false;
  }
  out = f->font;
  return true;
}

// Gives 0 for a stale handle and for any kind that has no OBJ_ constant in this switch.
UINT GetObjectType(HGDIOBJ object) {
  GdiObject* o = Gdi().objects.Find(object.Slot(), object.Generation());
  if (o == nullptr) {
    return 0;
  }
  switch (o->kind) {
    case GdiObjectKind::Brush:
      return OBJ_BRUSH;
    case GdiObjectKind::Pen:
      return OBJ_PEN;
    case GdiObjectKind::Font:
      return OBJ_FONT;
    case GdiObjectKind::Bitmap:
      return OBJ_BITMAP;
    case GdiObjectKind::Region:
      return OBJ_REGION;
    default:
      return 0;
  }
}

// ---- Bitmaps ---------------------------------------------------------------

namespace {

// Width and height must each be in 0..32768, and only 24 or 32 bits per pixel are accepted; a zero
// width or height passes.
HBITMAP NewBitmap(int width, int height, int bitsPerPixel, RowOrder order) {
  if (width < 0 || height < 0 || width > (1 << 15) || height > (1 << 15) ||
      (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    return nullptr;
  }
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->dib.Reset(width, height, bitsPerPixel, order);
  return Typed<BitmapKind>(AddObject(std::move(bitmap)));
}

}  // namespace

// Source rows are padded to an even number of bytes. At 24 bits and width 3, used is 9 and stride
// is 10, so bits must hold at least height × stride bytes. Only the used bytes of each row are
// copied, source row y into ScanLine(y) of a top-down bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) {
    return nullptr;
  }
  HBITMAP h = NewBitmap(width, height, static_cast<int>(bitsPerPixel), RowOrder::TopDown);
  if (h && bits != nullptr) {
    Dib& dib = FindBitmap(h)->dib;
    const int used = width * dib.BytesPerPixel();
    const int stride = (used + 1) & ~1;
    const auto* src = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
      std::memcpy(dib.ScanLine(y), src + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(used));
    }
  }
  return h;
}

// The new bitmap takes the depth of the DC's target surface, or 24 bits when the target has none,
// and its rows run bottom-up.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return nullptr;
  }
  const Dib* surface = d->Target().Surface();
  return NewBitmap(width, height, surface != nullptr ? surface->BitsPerPixel() : 24, RowOrder::BottomUp);
}

// *bits is cleared first, so every failure leaves it null.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD) {
  if (bits != nullptr) {
    *bits = nullptr;
  }
  if (info == nullptr || usage != DIB_RGB_COLORS || info->bmiHeader.biCompression != BI_RGB ||
      info->bmiHeader.biPlanes != 1 || info->bmiHeader.biHeight == INT32_MIN) {
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A negative biHeight means top-down rows of height -biHeight. For example, -20 gives a 20-row
  // top-down bitmap, and +20 gives a 20-row bottom-up one.
  const RowOrder order = h.biHeight < 0 ? RowOrder::TopDown : RowOrder::BottomUp;
  HBITMAP bitmap = NewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, h.biBitCount, order);
  if (bitmap && bits != nullptr) {
    *bits = FindBitmap(bitmap)->dib.Bits();
  }
  return bitmap;
}

// Gives null for stale and for stock bitmaps, so the shared stock bitmap cannot be written through
// this pointer.
Dib* GetBitmapDib(HBITMAP bitmap) {
  BitmapObject* b = FindBitmap(bitmap);
  return b != nullptr && !b->stock ? &b->dib : nullptr;
}

// ---- Selection ---------------------------------------------------------------

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  // For pens, brushes and fonts, returns the handle of the same kind that was selected before.
  // Bitmaps are delegated to SelectBitmap. For a region, the returned value is not a handle: it is
  // SelectClipRgn's int result packed into the slot, with generation 0.
  DeviceContext* d = FindDc(dc);
  GdiObject* o = Gdi().objects.Find(object.Slot(), object.Generation());
  if (d == nullptr || o == nullptr) {
    return nullptr;
  }
  switch (o->kind) {
    case GdiObjectKind::Pen: {
      const HPEN old = d->State().pen;
      d->Select(HPEN(object));
      return old;
    }
    case GdiObjectKind::Brush: {
      const HBRUSH old = d->State().brush;
      d->Select(HBRUSH(object));
      return old;
    }
    case GdiObjectKind::Font: {
      const HFONT old = d->State().font;
      d->Select(HFONT(object));
      return old;
    }
    case GdiObjectKind::Bitmap:
      return d->SelectBitmap(HBITMAP(object));
    case GdiObjectKind::Region: {
      const int result = SelectClipRgn(dc, HRGN(object));
      return HGDIOBJ(static_cast<std::uint32_t>(result), 0);
    }
    default:
      return nullptr;
  }
}

// Regions and unknown types give null.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DeviceContext* d = FindDc(dc);
  if (d == nullptr) {
    return nullptr;
  }
  switch (type) {
    case OBJ_PEN:
      return d->State().pen;
    case OBJ_BRUSH:
      return d->State().brush;
    case OBJ_FONT:
      return d->State().font;
    case OBJ_BITMAP:
      return d->Bitmap();
    default:
      return nullptr;
  }
}

// ---- Regions -------------------------------------------------------------------

Region* GetRegionObject(HRGN region) {
  // Points into the registry entry, so the pointer stays valid only until that region is deleted.
  RegionObject* r = FindRegion(region);
  return r != nullptr ? &r->region : nullptr;
}

HRGN CreateRegionHandle(const Region& region) {
  return Typed<RegionKind>(AddObject(std::make_unique<RegionObject>(region)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // The platform accepts corners in either order.
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return CreateRegionHandle(Region(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) {
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Transforms are not supported, and size must at least cover the header.
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data) {
  if (transform != nullptr || data == nullptr || size < sizeof(RGNDATAHEADER)) {
    return nullptr;
  }
  RGNDATAHEADER header;
  std::memcpy(&header, static_cast<const void*>(data), sizeof header);
  // The count is checked by dividing the bytes after the header by sizeof(RECT), so nCount is
  // never multiplied before it is bounded and the check cannot overflow.
  if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES ||
      header.nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
    return nullptr;
  }
  std::vector<RECT> rects(header.nCount);
  // The copy is skipped for zero rectangles, so memcpy never gets the data pointer of an empty
  // vector.
  if (header.nCount > 0) {
    std::memcpy(rects.data(), reinterpret_cast<const std::uint8_t*>(data) + sizeof(RGNDATAHEADER),
                header.nCount * sizeof(RECT));
  }
  return CreateRegionHandle(Region::FromRects(rects));
}

// With a null data pointer, returns the byte size needed. With a buffer smaller than that, returns
// 0 and writes nothing. Otherwise it writes the header followed by the rectangles and returns the
// size.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  Region* r = GetRegionObject(region);
  if (r == nullptr) {
    return 0;
  }
  const std::vector<RECT> rects = r->Rects();
  const std::size_t needed = sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT);
  if (data == nullptr) {
    return static_cast<DWORD>(needed);
  }
  if (size < needed) {
    return 0;
  }
  RGNDATAHEADER header;
  header.nCount = static_cast<DWORD>(rects.size());
  header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  header.rcBound = r->Bounds();
  std::memcpy(static_cast<void*>(data), &header, sizeof header);
  if (!rects.empty()) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(data) + sizeof header, rects.data(), rects.size() * sizeof(RECT));
  }
  return static_cast<DWORD>(needed);
}

// Modes from RGN_AND through RGN_COPY are accepted. RGN_COPY never reads source2, so it may be
// null or stale.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* dst = GetRegionObject(destination);
  Region* a = GetRegionObject(source1);
  if (dst == nullptr || a == nullptr || mode < RGN_AND || mode > RGN_COPY) {
    return ERROR;
  }
  if (mode == RGN_COPY) {
    *dst = *a;
    return dst->Complexity();
  }
  Region* b = GetRegionObject(source2);
  if (b == nullptr) {
    return ERROR;
  }
  *dst = Region::Combine(*a, *b, mode);
  return dst->Complexity();
}

// Moves the region in place and returns its complexity after the move.
int OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = GetRegionObject(region);
  if (r == nullptr) {
    return ERROR;
  }
  r->Offset(dx, dy);
  return r->Complexity();
}

bool PtInRegion(HRGN region, int x, int y) {
  Region* r = GetRegionObject(region);
  return r != nullptr && r->Contains(x, y);
}

// The rectangle's corners are put in order first, as CreateRectRgn does.
bool RectInRegion(HRGN region, const RECT* rect) {
  Region* r = GetRegionObject(region);
  if (r == nullptr || rect == nullptr) {
    return false;
  }
  RECT n{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
         std::max(rect->top, rect->bottom)};
  return r->Intersects(n);
}

int GetRgnBox(HRGN region, RECT* rect) {
  Region* r = GetRegionObject(region);
  if (r == nullptr || rect == nullptr) {
    return ERROR;
  }
  *rect = r->Bounds();
  return r->Complexity();
}

// Returns false when either handle is stale, even if both are.
bool EqualRgn(HRGN a, HRGN b) {
  Region* x = GetRegionObject(a);
  Region* y = GetRegionObject(b);
  return x != nullptr && y != nullptr && *x == *y;
}

// Corners may come in either order and are sorted before the region is reset to the rectangle.
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* r = GetRegionObject(region);
  if (r == nullptr) {
    return false;
  }
  r->SetRect({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return true;
}
