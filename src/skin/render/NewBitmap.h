#pragma once

#include <memory>

class Dib;

// New working bitmaps of the given size, owned by the caller.
std::unique_ptr<Dib> NewBitmap24(int width, int height);
std::unique_ptr<Dib> NewBitmap32(int width, int height);
