#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/Handles.h"
#include "platform/Types.h"

// One image of an icon, as stored: 4- and 8-bit images index a palette and
// carry an AND mask; 32-bit images carry straight (not premultiplied) alpha
// and may also carry an AND mask, used when every alpha is 0. Pixels run
// row by row from the top.
struct IconImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;              // 4, 8 or 32
  std::vector<COLORREF> palette;      // 4 and 8 bits: the colours
  std::vector<std::uint8_t> indices;  // 4 and 8 bits: one palette index per pixel
  std::vector<std::uint32_t> argb;    // 32 bits: 0xAARRGGBB per pixel
  std::vector<std::uint8_t> andMask;  // one byte per pixel, non-zero where the screen shows through; may be empty
};

// An icon: several images of one picture in different sizes and depths.
struct Icon {
  std::vector<IconImage> images;
};

// Takes ownership of the images; null when there is none or any is
// inconsistent (size out of 1..256, depth not 4/8/32, array sizes not
// matching, an index outside the palette or the depth).
HICON CreateIconFromImages(std::vector<IconImage> images);
// The same for an icon kept as long as the program runs, as the stock icons
// are: DestroyIcon refuses it and it is not counted among live objects.
HICON CreateSharedIcon(std::vector<IconImage> images);
// A copy of the icon's images, or null for a stale handle.
const Icon* GetIconObject(HICON icon);
// Stock icons are refused (false).
bool DestroyIcon(HICON icon);

constexpr int IDI_APPLICATION = 32512;
// The platform's stock icons; only IDI_APPLICATION exists here. instance must be null.
HICON LoadIcon(std::nullptr_t instance, int name);

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
// The system's icon sizes.
constexpr int IconSizeLarge = 32;
constexpr int IconSizeSmall = 16;

// Picks the icon's image for width x height: the smallest image at least
// that large (the deepest among equal sizes), else the largest one, and
// scales it to the size. width and height 0 take the first image's size, or
// the large icon size with DI_DEFAULTSIZE. DI_NORMAL draws through the AND
// mask and exclusive-ors the colours, or blends by alpha; DI_MASK and
// DI_IMAGE alone draw just the mask or just the colours.
bool DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeDraw, UINT flags);
bool DrawIcon(HDC dc, int x, int y, HICON icon);

// The icon's picture at width x height as straight ARGB (0xAARRGGBB, rows
// from the top), chosen and scaled as DrawIconEx does: for a window system
// that takes icons as pixels. Empty for a stale handle or a size below 1.
std::vector<std::uint32_t> IconPixels(HICON icon, int width, int height);

// The image DrawIconEx would choose for a size (index into the icon's images), or -1.
int ChooseIconImage(const Icon& icon, int width, int height);
