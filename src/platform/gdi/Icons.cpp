/*
 * Keeps icons in a slot table of their own, apart from the GDI registry, checks every image when
 * an icon is created, and renders icons either into a device context's surface or as ARGB pixels.
 * DrawIconEx and IconPixels both pick an image with ChooseIconImage and resize it with Scaled.
 * When any pixel has non-zero alpha they blend by alpha; otherwise they apply the AND mask and an
 * exclusive-or. Non-stock icons raise the GDI Icon count, while stock icons are not counted and
 * DestroyIcon refuses them.
 */
#include <algorithm>
#include <cmath>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Raster.h"

namespace {

// stock is set for the built-in and shared icons; DestroyIcon checks it.
struct IconEntry {
  Icon icon;
  bool stock = false;
};

SlotTable<IconEntry>& Icons() {
  static SlotTable<IconEntry> table;
  return table;
}

// Shares the GDI counts array, so GdiObjectCount(GdiObjectKind::Icon) reports the live non-stock
// icons.
int& IconCount() { return Gdi().counts[static_cast<int>(GdiObjectKind::Icon)]; }

// Palette indices are limited by both the palette length and the depth. A 4-bit image with a
// 20-entry palette accepts 0..15, and an 8-bit image with 3 entries accepts 0..2. An empty palette
// rejects every image, because each image has at least one pixel.
bool Valid(const IconImage& image) {
  if (image.width < 1 || image.height < 1 || image.width > 256 || image.height > 256) {
    return false;
  }
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (!image.andMask.empty() && image.andMask.size() != pixels) {
    return false;
  }
  if (image.bitsPerPixel == 32) {
    return image.argb.size() == pixels;
  }
  if (image.bitsPerPixel != 4 && image.bitsPerPixel != 8) {
    return false;
  }
  const std::size_t colours = std::min<std::size_t>(image.palette.size(), std::size_t{1} << image.bitsPerPixel);
  if (image.indices.size() != pixels) {
    return false;
  }
  return std::all_of(image.indices.begin(), image.indices.end(), [&](std::uint8_t i) { return i < colours; });
}

HICON AddIcon(Icon icon, bool stock) {
  auto entry = std::make_unique<IconEntry>();
  entry->icon = std::move(icon);
  entry->stock = stock;
  if (!stock) {
    ++IconCount();
  }
  const auto [slot, generation] = Icons().Add(std::move(entry));
  return HICON(slot, generation);
}

// The built-in application icon: a small window with a blue title bar.
IconImage ApplicationImage(int size) {
  IconImage image;
  image.width = size;
  image.height = size;
  image.bitsPerPixel = 32;
  image.argb.assign(static_cast<std::size_t>(size) * size, 0);
  const int m = size / 8;
  const int titleBottom = m + std::max(2, size / 5);
  for (int y = m; y < size - m; ++y) {
    for (int x = 0; x < size; ++x) {
      if (x < m / 2 || x >= size - m / 2) {
        continue;
      }
      std::uint32_t c;
      const bool border = y == m || y == size - m - 1 || x == m / 2 || x == size - m / 2 - 1;
      if (border) {
        c = 0xFF202840;
      } else if (y < titleBottom) {
        c = 0xFF2A5CC8;
      } else {
        c = 0xFFF4F6FA;
      }
      image.argb[static_cast<std::size_t>(y) * size + x] = c;
    }
  }
  return image;
}

struct Pixel {
  std::uint8_t b, g, r, a;
  bool transparent;  // AND mask bit
};

// The mask bit is read first and carried into each reassignment of p. Palette pixels are always
// fully opaque, and the lowest byte of an ARGB value is blue.
Pixel SourcePixel(const IconImage& image, int x, int y) {
  const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
  Pixel p{};
  p.transparent = !image.andMask.empty() && image.andMask[i] != 0;
  if (image.bitsPerPixel == 32) {
    const std::uint32_t v = image.argb[i];
    p = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
         static_cast<std::uint8_t>(v >> 24), p.transparent};
  } else {
    const COLORREF c = image.palette[image.indices[i]];
    p = {GetBValue(c), GetGValue(c), GetRValue(c), 255, p.transparent};
  }
  return p;
}

// An image whose alpha is all zero counts as having none, so its AND mask is used instead.
bool HasAlpha(const IconImage& image) {
  return image.bitsPerPixel == 32 &&
         std::any_of(image.argb.begin(), image.argb.end(), [](std::uint32_t v) { return (v >> 24) != 0; });
}

// The image's pixels at the drawn size: area averages of premultiplied
// colour for alpha images, the pixel under each centre otherwise.
std::vector<Pixel> Scaled(const IconImage& image, int width, int height, bool alpha) {
  std::vector<Pixel> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Pixel& o = out[static_cast<std::size_t>(y) * width + x];
      // Nearest sampling at each output centre: source = (2x+1)·W/(2w). Shrinking 32 to 16, x = 0
      // reads source 1 and x = 15 reads source 31; at equal sizes each x maps to itself.
      if (!alpha || (width == image.width && height == image.height)) {
        o = SourcePixel(image, (2 * x + 1) * image.width / (2 * width), (2 * y + 1) * image.height / (2 * height));
        continue;
      }
      // Output pixel x covers the source span [x·W/w, (x+1)·W/w), and each source pixel it
      // overlaps is weighted by the overlap. Shrinking 48 to 32, x = 1 covers 1.5..3.0, so source
      // 1 gets weight 0.5 and source 2 gets weight 1.
      const double x0 = static_cast<double>(x) * image.width / width;
      const double x1 = static_cast<double>(x + 1) * image.width / width;
      const double y0 = static_cast<double>(y) * image.height / height;
      const double y1 = static_cast<double>(y + 1) * image.height / height;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      for (int sy = static_cast<int>(y0); sy < image.height && sy < y1; ++sy) {
        const double hy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < image.width && sx < x1; ++sx) {
          const double wgt = hy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const Pixel p = SourcePixel(image, sx, sy);
          const double a = p.a / 255.0;
          sum[0] += wgt * p.b * a;
          sum[1] += wgt * p.g * a;
          sum[2] += wgt * p.r * a;
          sum[3] += wgt * p.a;
          area += wgt;
        }
      }
      // Dividing the premultiplied average by the average alpha turns the colour back to straight
      // alpha. A span that is fully transparent gives colour 0, and the mask bit is not carried
      // into averaged pixels.
      const double a = sum[3] / area;
      auto channel = [&](double s) {
        return static_cast<std::uint8_t>(a > 0 ? std::clamp(s / area * 255.0 / a + 0.5, 0.0, 255.0) : 0.0);
      };
      o = {channel(sum[0]), channel(sum[1]), channel(sum[2]), static_cast<std::uint8_t>(a + 0.5), false};
    }
  }
  return out;
}

}  // namespace

namespace {

// A single invalid image rejects the whole set, and nothing is registered.
HICON MakeIcon(std::vector<IconImage> images, bool shared) {
  if (images.empty() || !std::all_of(images.begin(), images.end(), Valid)) {
    return nullptr;
  }
  Icon icon;
  icon.images = std::move(images);
  return AddIcon(std::move(icon), shared);
}

}  // namespace

HICON CreateIconFromImages(std::vector<IconImage> images) { return MakeIcon(std::move(images), false); }

HICON CreateSharedIcon(std::vector<IconImage> images) { return MakeIcon(std::move(images), true); }

// Returns a pointer into the stored entry, which stays valid until DestroyIcon removes it.
const Icon* GetIconObject(HICON icon) {
  const IconEntry* e = Icons().Find(icon.Slot(), icon.Generation());
  return e != nullptr ? &e->icon : nullptr;
}

bool DestroyIcon(HICON icon) {
  const IconEntry* e = Icons().Find(icon.Slot(), icon.Generation());
  if (e == nullptr || e->stock) {
    return false;
  }
  // The count is lowered before Remove, which destroys the entry.
  --IconCount();
  Icons().Remove(icon.Slot(), icon.Generation());
  return true;
}

HICON LoadIcon(std::nullptr_t, int name) {
  if (name != IDI_APPLICATION) {
    return nullptr;
  }
  // Built and registered once, as a stock icon with 16, 32 and 48-pixel images; every call returns
  // the same handle.
  static const HICON application = [] {
    Icon icon;
    icon.images = {ApplicationImage(IconSizeSmall), ApplicationImage(IconSizeLarge), ApplicationImage(48)};
    return AddIcon(std::move(icon), true);
  }();
  return application;
}

std::vector<std::uint32_t> IconPixels(HICON icon, int width, int height) {
  const Icon* ic = GetIconObject(icon);
  const int index = ic && width > 0 && height > 0 ? ChooseIconImage(*ic, width, height) : -1;
  if (index < 0)
    return {};
  const IconImage& image = ic->images[static_cast<std::size_t>(index)];
  const bool alpha = HasAlpha(image);
  std::vector<std::uint32_t> argb;
  argb.reserve(static_cast<std::size_t>(width) * height);
  for (const Pixel& p : Scaled(image, width, height, alpha)) {
    // Without alpha, pixels under the mask become fully transparent and all others fully opaque.
    const std::uint32_t a = alpha ? p.a : (p.transparent ? 0 : 255);
    argb.push_back(a << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
  }
  return argb;
}

// With images of 16, 32 and 48, a request for 24 picks 32, the smallest that fits, and a request
// for 64 picks 48, the largest. Among images of equal width the deeper one wins, and on a full tie
// the earlier image stays, because better is strict. An empty icon gives -1.
int ChooseIconImage(const Icon& icon, int width, int height) {
  int best = -1;
  auto better = [&](const IconImage& a, const IconImage& b) {
    // Is a a better choice than b?
    const bool aFits = a.width >= width && a.height >= height;
    const bool bFits = b.width >= width && b.height >= height;
    if (aFits != bFits) {
      return aFits;
    }
    if (a.width != b.width) {
      return aFits ? a.width < b.width : a.width > b.width;
    }
    return a.bitsPerPixel > b.bitsPerPixel;
  };
  for (std::size_t i = 0; i < icon.images.size(); ++i) {
    if (best < 0 || better(icon.images[i], icon.images[static_cast<std::size_t>(best)])) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT flags) {
  DeviceContext* d = FindDc(dc);
  const Icon* ic = GetIconObject(icon);
  // At least one of DI_MASK and DI_IMAGE is required; the step and brush arguments are ignored.
  if (d == nullptr || ic == nullptr || width < 0 || height < 0 || (flags & DI_NORMAL) == 0) {
    return false;
  }
  if (width == 0) {
    width = (flags & DI_DEFAULTSIZE) ? IconSizeLarge : ic->images.front().width;
  }
  if (height == 0) {
    height = (flags & DI_DEFAULTSIZE) ? IconSizeLarge : ic->images.front().height;
  }
  if (width > 4096 || height > 4096) {
    return false;
  }
  Dib* dib = d->Target().Surface();
  // A DC with no surface reports success without drawing.
  if (dib == nullptr) {
    return true;
  }
  // The index is never -1 here, because every registered icon has at least one image.
  const IconImage& image = ic->images[static_cast<std::size_t>(ChooseIconImage(*ic, width, height))];
  const bool alpha = HasAlpha(image);
  const std::vector<Pixel> pixels = Scaled(image, width, height, alpha);
  const POINT o = d->Offset();
  const int left = raster::Add(x, o.x);
  const int top = raster::Add(y, o.y);
  const bool mask = (flags & DI_MASK) != 0;
  const bool colour = (flags & DI_IMAGE) != 0;
  const int bpp = dib->BytesPerPixel();
  // The callback gets each row span [x0, x1) that lies inside the DC's clip, and src is positioned
  // to match.
  raster::ClippedRect(d->EffectiveClip(), {left, top, left + width, top + height}, [&](int yy, int x0, int x1) {
    const Pixel* src = pixels.data() + static_cast<std::size_t>(yy - top) * width + (x0 - left);
    std::uint8_t* dst = raster::PixelAt(*dib, x0, yy);
    for (int xx = x0; xx < x1; ++xx, ++src, dst += bpp) {
      const std::uint8_t c[3] = {src->b, src->g, src->r};
      if (alpha && mask && colour) {
        for (int k = 0; k < 3; ++k) {
          // The blend rounds to nearest: colour 255 at alpha 128 over 0 gives (32640 + 127) / 255
          // = 128.
          dst[k] = static_cast<std::uint8_t>((c[k] * src->a + dst[k] * (255 - src->a) + 127) / 255);
        }
        continue;
      }
      // The mask clears the pixels under the opaque parts, and the colour is then exclusive-ored
      // in, so opaque parts show their colour and transparent parts change the destination only by
      // their colour bits. Alpha images drawn with only one of the two flags take this path too.
      if (mask && src->transparent == false) {
        dst[0] = dst[1] = dst[2] = 0;
      }
      if (colour) {
        for (int k = 0; k < 3; ++k) {
          dst[k] = mask ? static_cast<std::uint8_t>(dst[k] ^ c[k]) : c[k];
        }
      }
    }
  });
  return true;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
  // Zero sizes with DI_DEFAULTSIZE draw at 32 by 32.
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
