#pragma once

#include "framework/Colors.h"
#include "platform/Types.h"
#include "skin/data/CacheRef.h"

class TControl;
class TWinControl;

// The sender's half of the commands that carry an answer or travel down a
// window tree. The receivers' halves belong to the controls, adapters and
// forms that answer them.

// Command 5: asks parent for its cache bitmap and where the child's origin
// lies in it. Ready is cleared before asking, so a parent that gives no
// answer leaves it false.
CacheRef AskParentCache(TControl* parent);

// Command 21: the background colour a control shows, as RGB. The cell is
// preset to "no answer"; when the control gives none, its own colour counts.
COLORREF AskBgColor(TControl* control);

// How a partly see-through section's colour C is seen over its parent's
// colour P, with transparency t (percent): per channel
// ((P - C) * t + C * 256) >> 8, limited to a byte.
COLORREF MixBgColor(COLORREF parent, COLORREF section, int transparency);

// Command 19: whether the control's look depends on its own parent.
bool AskParentDependent(TControl* control);

// Command 20 to each child control of parent that is not being destroyed;
// with invalidate, each also repaints with all its children.
void SendCacheStaleToChildren(TWinControl& parent, bool invalidate);

// Sends a command to every control below parent, depth first, each before
// its own children: windowed controls through their windows (while they
// exist), the others straight to their handlers. Controls being destroyed,
// and what lies below them, are passed over.
void BroadcastToChildren(TWinControl& parent, WORD command, LPARAM lParam, WORD low = 0);
