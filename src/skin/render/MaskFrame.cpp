#include "skin/render/MaskFrame.h"

#include <algorithm>

const Dib* MaskSourceBitmap(const TsSkinTables& skin, const TsMaskData& mask) {
  if (mask.Bmp && !mask.Bmp->Empty()) {
    return mask.Bmp.get();
  }
  if (skin.MasterBitmap && !skin.MasterBitmap->Empty()) {
    return skin.MasterBitmap.get();
  }
  return nullptr;
}

MaskFrame MaskFrameFor(const TsSkinTables& skin, const TsMaskData& mask, int state) {
  MaskFrame frame;
  // A count of 0 never comes from the loader; treat it as one frame rather
  // than dividing by it.
  const int count = std::max<int>(mask.ImageCount, 1);
  const int rows = std::max<int>(mask.MaskType, 0) + 1;
  frame.Source = MaskSourceBitmap(skin, mask);
  frame.Width = std::max(RectWidth(mask.R), 0) / count;
  frame.Height = std::max(RectHeight(mask.R), 0) / rows;
  frame.MaskOffset = mask.MaskType >= 1 ? std::max(RectHeight(mask.R), 0) / 2 : 0;
  const int s = std::clamp(state, 0, count - 1);
  frame.X = mask.R.left + frame.Width * s;
  frame.Y = mask.R.top;
  if (frame.Width <= 0 || frame.Height <= 0) {
    frame.Source = nullptr;
  }
  return frame;
}
