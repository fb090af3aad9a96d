#pragma once

class Dib;

// A parent's cache bitmap and the pixel of it that lies under a child's
// origin. Ready is false when the parent has no image to offer.
struct CacheRef {
  const Dib* Bmp = nullptr;
  int X = 0;
  int Y = 0;
  bool Ready = false;
};
