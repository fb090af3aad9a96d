#pragma once

#include <string_view>

#include "platform/Handles.h"
#include "platform/Types.h"

// The commands of the skin command message, carried in the high word of its
// wParam. Every skinned window, adapter and form answers them.
enum TacSkinCommand : WORD {
  SKC_SKINLOADED = 1,
  SKC_SKINREMOVED = 2,
  SKC_REFRESH = 3,
  SKC_GETPROVIDER = 4,
  SKC_GETCACHE = 5,
  SKC_UPDATEDONE = 6,
  SKC_ISSKINNED = 7,
  SKC_SETUPDATING = 8,
  SKC_SETPARENTUPDATED = 9,
  SKC_ISUPDATING = 10,
  SKC_ISPARTLYPAINTED = 11,
  SKC_INVALIDATEIFTRANSPARENT = 12,
  SKC_SECTIONCHANGED = 13,
  SKC_SETPREPARED = 14,
  SKC_SETOWNERREF = 15,
  SKC_STOPANIMATION = 16,
  SKC_INVALIDATE = 17,
  SKC_ISPARENTDEPENDENT = 19,
  SKC_CACHESTALE = 20,
  SKC_GETBGCOLOR = 21,
  SKC_SETPARTLYPAINTED = 22,
  SKC_PREPARECACHE = 23,
  SKC_PAINTTOBITMAP = 24,
  SKC_CONTROLCHANGED = 25,
  SKC_GETSKININDEX = 26,
  SKC_GETCAPTIONHEIGHT = 27,
  SKC_MOUSEENTER = 29,
  SKC_MOUSELEAVE = 30,
  SKC_BEGINUPDATE = 31,
  SKC_ENDUPDATE = 32,
  SKC_BEFORESCROLL = 51,
  SKC_AFTERSCROLL = 52,
  SKC_GETAPPLICATION = 60,
  SKC_GETCLIENTOFFSET = 61,
};

// "SKC_SKINLOADED" for 1 and so on; empty for a code that is no command.
std::string_view SkinCommandName(WORD code);
