#pragma once

#include "framework/Colors.h"
#include "platform/Geometry.h"
#include "skin/render/CacheRef.h"

class Dib;

// The two ways a control image can look disabled; combine with |.
enum TsDisabledKind : unsigned {
  dkBlended = 1,
  dkGrayed = 2,
};

// Gives a control image its disabled look. The blended look shows the
// parent's cache through the image (40 % of the image stays) when parentCache
// is ready, else mixes the image half and half with the parent's background:
// backgroundAnswer when a parent answered with one (anything but 0xFF00FF),
// else parentColour. offset is the image's position in the parent's cache.
void PaintDisabled(Dib& bmp, unsigned disabledKind, TColor parentColour, TColor backgroundAnswer, POINT offset,
                   const CacheRef& parentCache);
