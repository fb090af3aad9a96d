/*
 * Heap-allocates Dib bitmaps at 24 or 32 bits per pixel through its three-argument constructor.
 */
#include "skin/render/NewBitmap.h"

#include "platform/Dib.h"

std::unique_ptr<Dib> NewBitmap24(int width, int height) { return std::make_unique<Dib>(width, height, 24); }

std::unique_ptr<Dib> NewBitmap32(int width, int height) { return std::make_unique<Dib>(width, height, 32); }
