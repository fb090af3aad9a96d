/*
 * TBitmap keeps its pixels either in a live DIB section (handle_) or, when dormant, in a plain Dib
 * copy (dormant_). Each method that sets one resets the other, and Image() reads whichever exists.
 * Handle() turns the dormant copy back into a DIB. TBitmapCanvas selects that DIB into a memory
 * DC, and each method that deletes or swaps handle_ calls FreeContext first, so the DC drops the
 * bitmap before it goes. ReadData and WriteData frame the BMP bytes with a 4-byte little-endian
 * length.
 */
#include "framework/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/PropertyHelpers.h"
#include "framework/graphics/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/image/BmpDecoder.h"
#include "platform/image/BmpWriter.h"

// The bitmap's canvas draws through a memory DC holding the bitmap, made
// when the canvas is first used and freed whenever the bitmap's platform
// object is about to change.
class TBitmapCanvas : public TCanvas {
 public:
  // The bitmap owns this canvas through a unique_ptr, so the reference outlives the canvas.
  explicit TBitmapCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }

  // The canvas's handle is cleared and the DC's original bitmap restored before the DC is deleted,
  // leaving the bitmap handle unselected so it can be deleted or replaced.
  void FreeContext() {
    if (dc_) {
      SetHandle(nullptr);
      SelectObject(dc_, oldBitmap_);
      DeleteDC(dc_);
      dc_ = nullptr;
    }
  }

 protected:
  void CreateHandle() override {
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) {
      return;
    }
    // bitmap_.Handle() also wakes a dormant bitmap; an empty one has no handle, and the DC keeps
    // its default bitmap.
    if (const HBITMAP bitmap = bitmap_.Handle()) {
      oldBitmap_ = SelectObject(dc_, bitmap);
    } else {
      oldBitmap_ = nullptr;
    }
    SetHandle(dc_);
  }
  // Drawing on the canvas is passed on, so the bitmap reports its own change.
  void Changed() override {
    TCanvas::Changed();
    bitmap_.CanvasChanged();
  }

 private:
  TBitmap& bitmap_;
  HDC dc_;
  HBITMAP oldBitmap_;
};

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  // Reads 4 bytes little-endian: 10 00 00 00 gives 16. The top byte is widened first so the shift
  // by 24 is done unsigned.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

HBITMAP NewDib(int width, int height, int bitsPerPixel) {
  // A zero or negative size answers null, an empty bitmap, not an error.
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  // The area is computed in 64 bits so a large width times height can't wrap before the limit
  // check.
  if (static_cast<std::int64_t>(width) * height > MaxDecodedPixels || width > MaxDecodedSide ||
      height > MaxDecodedSide) {
    throw EInvalidGraphicOperation("Bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
                                   " pixels is too large");
  }
  BITMAPINFO info;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (!bitmap) {
    throw EInvalidGraphicOperation("Cannot create a bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
                                   " pixels");
  }
  return bitmap;
}

// Copies the top-left width x height pixels across depths; going to 32 bits
// the fourth byte is 0, and 32 to 32 keeps it.
void CopyPixels(const Dib& source, Dib& dest, int width, int height) {
  const int sourceBytes = source.BytesPerPixel();
  const int destBytes = dest.BytesPerPixel();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = source.ScanLine(y);
    std::uint8_t* to = dest.ScanLine(y);
    // Equal depths copy each row in one memcpy; otherwise each pixel copies its three colour
    // bytes, and 32 to 24 drops the fourth.
    if (sourceBytes == destBytes) {
      std::memcpy(to, from, static_cast<std::size_t>(width) * static_cast<std::size_t>(destBytes));
      continue;
    }
    for (int x = 0; x < width; ++x) {
      std::memcpy(to + x * destBytes, from + x * sourceBytes, 3);
      if (destBytes == 4) {
        to[x * destBytes + 3] = 0;
      }
    }
  }
}

}  // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TBitmapCanvas>(*this)) {}

TBitmap::~TBitmap() {
  // The canvas goes first so its DC lets go of the bitmap before DeleteObject.
  canvas_.reset();
  if (handle_) {
    DeleteObject(handle_);
  }
}

void TBitmap::FreeContext() { canvas_->FreeContext(); }

const Dib* TBitmap::Image() const {
  if (handle_) {
    return GetBitmapDib(handle_);
  }
  return dormant_ ? &*dormant_ : nullptr;
}

// The new DIB is made before the old one is freed, so a throw from NewDib leaves the bitmap
// unchanged. An empty Dib ends with no handle and size 0x0, and callers send Changed themselves.
void TBitmap::Replace(const Dib& dib, TPixelFormat format) {
  const int bits = format == pf32bit ? 32 : 24;
  const HBITMAP fresh = NewDib(dib.Width(), dib.Height(), bits);
  if (fresh) {
    CopyPixels(dib, *GetBitmapDib(fresh), dib.Width(), dib.Height());
  }
  FreeContext();
  if (handle_) {
    DeleteObject(handle_);
  }
  handle_ = fresh;
  dormant_.reset();
  width_ = dib.Width();
  height_ = dib.Height();
  pixelFormat_ = format;
}

void TBitmap::Assign(const TPersistent& source) {
  const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
  if (!bitmap) {
    TGraphic::Assign(source);
    return;
  }
  // Assigning a bitmap to itself does nothing.
  if (bitmap == this) {
    return;
  }
  const Dib* image = bitmap->Image();
  // Copies the pixels at the source's format, then its handle type and transparency settings.
  Replace(image ? *image : Dib(), bitmap->pixelFormat_);
  handleType_ = bitmap->handleType_;
  transparentMode_ = bitmap->transparentMode_;
  transparentColor_ = bitmap->transparentColor_;
  SetTransparent(bitmap->Transparent());
  Changed();
}

void TBitmap::SetSize(int width, int height) {
  // Negative sizes clamp to 0, and 0 in either direction leaves no handle.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) {
    return;
  }
  const HBITMAP fresh = NewDib(width, height, BitsPerPixel());
  if (fresh) {
    Dib& pixels = *GetBitmapDib(fresh);
    // New pixels start with every byte 0xFF. The overlap is then copied: going from 100x50 to
    // 80x60 keeps 80x50 old pixels, and rows 50 to 59 stay filled.
    std::memset(pixels.Bits(), 0xFF, pixels.SizeBytes());
    if (const Dib* old = Image()) {
      CopyPixels(*old, pixels, std::min(width, width_), std::min(height, height_));
    }
  }
  FreeContext();
  if (handle_) {
    DeleteObject(handle_);
  }
  handle_ = fresh;
  dormant_.reset();
  width_ = width;
  height_ = height;
  Changed();
}

TCanvas& TBitmap::Canvas() { return *canvas_; }

std::uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_ || width_ == 0) {
    throw EInvalidGraphicOperation("Scan line index out of range");
  }
  // Handle() makes a dormant bitmap live before its row is handed out.
  return GetBitmapDib(Handle())->ScanLine(y);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == pixelFormat_) {
    return;
  }
  // Only a move to or from pf32bit changes the stored depth; pf24bit to pfDevice just relabels.
  if ((format == pf32bit) == (pixelFormat_ == pf32bit)) {
    pixelFormat_ = format;  // pfDevice and pf24bit share a depth
    return;
  }
  const Dib* image = Image();
  // With no image, a Dib of the current size and depth is converted instead.
  const Dib copy = image ? *image : Dib(width_, height_, BitsPerPixel());
  Replace(copy, format);
  Changed();
}

void TBitmap::SetHandleType(TBitmapHandleType type) {
  if (type != handleType_) {
    handleType_ = type;
    Changed();
  }
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == tmFixed) {
    return transparentColor_;
  }
  const Dib* image = Image();
  if (!image || image->Empty()) {
    return clDefault;
  }
  // Auto mode reads the Dib's pixel at column 0, row Height() - 1; an empty image gives clDefault.
  return static_cast<TColor>(image->PixelColor(0, image->Height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  // clDefault selects auto mode and any other colour selects fixed; Changed fires only when mode
  // or colour differs.
  if (transparentMode_ == (color == clDefault ? tmAuto : tmFixed) && color == transparentColor_) {
    return;
  }
  transparentColor_ = color;
  transparentMode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == transparentMode_) {
    return;
  }
  // Fixing the mode keeps the colour of the moment.
  transparentColor_ = mode == tmAuto ? clDefault : TransparentColor();
  transparentMode_ = mode;
  Changed();
}

HBITMAP TBitmap::Handle() {
  // A dormant bitmap gets a fresh DIB at its current depth with the saved pixels copied in.
  if (!handle_ && dormant_) {
    const HBITMAP fresh = NewDib(dormant_->Width(), dormant_->Height(), BitsPerPixel());
    if (fresh) {
      CopyPixels(*dormant_, *GetBitmapDib(fresh), dormant_->Width(), dormant_->Height());
    }
    handle_ = fresh;
    dormant_.reset();
  }
  return handle_;
}

void TBitmap::SetHandle(HBITMAP bitmap) {
  if (bitmap == handle_) {
    return;
  }
  // The bitmap takes over the given handle and deletes it later. A handle GetBitmapDib finds no
  // pixels for leaves the bitmap empty, with its pixel format unchanged.
  const Dib* pixels = bitmap ? GetBitmapDib(bitmap) : nullptr;
  FreeContext();
  if (handle_) {
    DeleteObject(handle_);
  }
  dormant_.reset();
  handle_ = pixels ? bitmap : HBITMAP();
  width_ = pixels ? pixels->Width() : 0;
  height_ = pixels ? pixels->Height() : 0;
  if (pixels) {
    pixelFormat_ = pixels->BitsPerPixel() == 32 ? pf32bit : pf24bit;
  }
  Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
  // The caller gets the live handle, and the bitmap stops deleting it. A copy stays in dormant_,
  // so the next Handle() makes a new DIB from the same pixels.
  const HBITMAP bitmap = Handle();
  if (bitmap) {
    FreeContext();
    dormant_ = *GetBitmapDib(bitmap);
    handle_ = nullptr;
  }
  return bitmap;
}

void TBitmap::Dormant() {
  // Keeps the pixels as a plain copy and frees the platform object until Handle() is next called.
  if (handle_) {
    FreeContext();
    dormant_ = *GetBitmapDib(handle_);
    DeleteObject(handle_);
    handle_ = nullptr;
  }
}

// Only makes sure a dormant bitmap has a live handle again.
void TBitmap::FreeImage() { Handle(); }

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
  if (Empty()) {
    return;
  }
  // Reading the own canvas's handle creates the memory DC if needed; the whole bitmap is stretched
  // to rect.
  const HDC source = Canvas().Handle();
  const HDC dest = canvas.Handle();
  if (Transparent()) {
    TransparentBlt(dest, rect.left, rect.top, RectWidth(rect), RectHeight(rect), source, 0, 0, width_, height_,
                   ColorToRGB(TransparentColor()));
  } else {
    StretchBlt(dest, rect.left, rect.top, RectWidth(rect), RectHeight(rect), source, 0, 0, width_, height_,
               canvas.CopyMode());
  }
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> data) {
  // A 32-bit file stays pf32bit; any other depth becomes pf24bit.
  const Dib dib = DecodeBmp(data, BmpDepth::Keep);
  Replace(dib, dib.BitsPerPixel() == 32 ? pf32bit : pf24bit);
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  const Dib* image = Image();
  // An empty bitmap saves as no bytes, so WriteData writes just a zero length.
  if (!image || image->Empty()) {
    return {};
  }
  return EncodeBmp24(*image);
}

void TBitmap::ReadData(std::span<const std::uint8_t> data) {
  if (data.size() < 4) {
    throw EInvalidGraphic("Bitmap data is truncated: no length");
  }
  const std::uint32_t length = U32(data.data());
  // The length must match the remaining bytes exactly. A length of 0 (bytes 00 00 00 00) empties
  // the bitmap and keeps its pixel format.
  if (length != data.size() - 4) {
    throw EInvalidGraphic("Bitmap data announces " + std::to_string(length) + " bytes but holds " +
                          std::to_string(data.size() - 4));
  }
  if (length == 0) {
    Replace(Dib(), pixelFormat_);
    Changed();
    return;
  }
  LoadFromBytes(data.subspan(4));
}

std::vector<std::uint8_t> TBitmap::WriteData() const {
  const std::vector<std::uint8_t> file = SaveToBytes();
  const auto length = static_cast<std::uint32_t>(file.size());
  std::vector<std::uint8_t> data(file.size() + 4);
  // The length goes out one byte at a time, low byte first, the order U32 reads back.
  for (int i = 0; i < 4; ++i) {
    data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  }
  std::copy(file.begin(), file.end(), data.begin() + 4);
  return data;
}

const TClassInfo& TBitmap::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c("TBitmap", &TGraphic::StaticClassInfo());
    // Stored definitions carry the pixels as the binary "Data" property, read through SetData.
    c.AddProperty(BinaryProperty<TBitmap>("Data", &TBitmap::SetData));
    return c;
  }();
  return info;
}
