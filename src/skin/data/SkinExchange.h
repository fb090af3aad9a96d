#pragma once

#include <string>

#include "framework/Colors.h"
#include "skin/data/CacheRef.h"

// The two cells through which the receivers of commands 5 (SKC_GETCACHE) and
// 21 (SKC_GETBGCOLOR) hand their answers back. They hold an answer only
// right after the send returns: every such command overwrites them.
struct TacSkinExchange {
  // In the background colour cell: no receiver answered.
  static constexpr TColor NoColorAnswer = 0xFF00FF;

  CacheRef Cache;
  TColor BgColor = NoColorAnswer;
  // The section a sender of command 13 (SKC_SECTIONCHANGED) says changed,
  // upper-cased.
  std::string ChangedSection;
};

// The process-wide cells (user-interface thread only).
TacSkinExchange& SkinExchange();
