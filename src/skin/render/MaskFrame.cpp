/*
 * Works out where one state frame of a skin image lies: which bitmap to read, the image rectangle
 * limited to a safe range, and the frame's origin, size and mask offset that the painters index
 * with.
 */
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

RECT ImageRect(const TsMaskData& mask) {
  // With coordinates within 2^24, a width or height is at most 2^25, which fits easily in int.
  static constexpr int Far = 1 << 24;
  const auto limit = [](int v) { return std::clamp(v, -Far, Far); };
  return {limit(mask.R.left), limit(mask.R.top), limit(mask.R.right), limit(mask.R.bottom)};
}

MaskFrame MaskFrameFor(const TsSkinTables& skin, const TsMaskData& mask, int state) {
  MaskFrame frame;
  // A count of 0 never comes from the loader; treat it as one frame rather
  // than dividing by it.
  const int count = std::max<int>(mask.ImageCount, 1);
  // Masked images stack a picture above its mask, so MaskType 1 splits the height into two rows.
  const int rows = std::max<int>(mask.MaskType, 0) + 1;
  const RECT r = ImageRect(mask);
  frame.Source = MaskSourceBitmap(skin, mask);
  // For example, a rect 120 wide with 4 images gives frames 30 wide, and state 2 starts at left +
  // 60.
  frame.Width = std::max(RectWidth(r), 0) / count;
  frame.Height = std::max(RectHeight(r), 0) / rows;
  frame.MaskOffset = mask.MaskType >= 1 ? std::max(RectHeight(r), 0) / 2 : 0;
  const int s = std::clamp(state, 0, count - 1);
  frame.X = r.left + frame.Width * s;
  frame.Y = r.top;
  // A frame with no area gets a null source, so callers paint nothing.
  if (frame.Width <= 0 || frame.Height <= 0) {
    frame.Source = nullptr;
  }
  return frame;
}
