/*
 * Sender-side helpers for skin commands that return an answer or travel down a control tree. Each
 * query presets a cell of the shared exchange, sends its command through PerformSkinCommand, and
 * reads the cell back, so a receiver answers by writing that cell during the send. MixBgColor
 * blends two colours byte by byte. Both tree walks skip controls that are being destroyed.
 */
#include "skin/data/SkinCommandQueries.h"

#include <algorithm>

#include "framework/controls/WinControl.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinExchange.h"

namespace {

int ChannelMix(int parent, int section, int transparency) {
  // Moves from section (t 0) to parent (t 256). With P 200, C 100 and t 128: (100*128 + 25600) >>
  // 8 = 150.
  const int mixed = ((parent - section) * transparency + section * 256) >> 8;
  return std::clamp(mixed, 0, 255);
}

}  // namespace

CacheRef AskParentCache(TControl* parent) {
  CacheRef& cell = SkinExchange().Cache;
  cell.Ready = false;
  PerformSkinCommand(parent, SKC_GETCACHE, 0);
  return cell;
}

COLORREF AskBgColor(TControl* control) {
  if (!control) {
    return ColorToRGB(clBtnFace);
  }
  TColor& cell = SkinExchange().BgColor;
  cell = TacSkinExchange::NoColorAnswer;
  PerformSkinCommand(control, SKC_GETBGCOLOR, 0);
  // If the cell still holds the preset, no receiver wrote to it.
  const TColor answer = cell == TacSkinExchange::NoColorAnswer ? control->Color() : cell;
  return ColorToRGB(answer);
}

COLORREF MixBgColor(COLORREF parent, COLORREF section, int transparency) {
  // A value beyond the scale (a hostile skin's) must not overflow the products.
  transparency = std::clamp(transparency, 0, 256);
  COLORREF result = 0;
  // The three passes cover the red, green and blue bytes, and the top byte of the result stays 0.
  for (int shift = 0; shift < 24; shift += 8) {
    const int p = static_cast<int>((parent >> shift) & 0xFF);
    const int c = static_cast<int>((section >> shift) & 0xFF);
    result |= static_cast<COLORREF>(ChannelMix(p, c, transparency)) << shift;
  }
  return result;
}

bool AskParentDependent(TControl* control) { return AskControl(control, SKC_ISPARENTDEPENDENT); }

void SendCacheStaleToChildren(TWinControl& parent, bool invalidate) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    if (!child->HasState(csDestroying)) {
      PerformSkinCommand(child, SKC_CACHESTALE, 0, invalidate ? 1 : 0);
    }
  }
}

void BroadcastToChildren(TWinControl& parent, WORD command, LPARAM lParam, WORD low) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* child = parent.Controls(i);
    if (child->HasState(csDestroying)) {
      continue;
    }
    PerformSkinCommand(child, command, lParam, low);
    // Only windowed controls can hold child controls, so the walk descends only through them.
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
      BroadcastToChildren(*windowed, command, lParam, low);
    }
  }
}
