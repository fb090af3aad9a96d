#pragma once

#include "framework/Colors.h"

class Dib;

// Copies all of src into dst at (x, y), clipped to dst, leaving out the
// source pixels of transColour.
void CopyWithColourKey(Dib& dst, const Dib& src, int x, int y, TColor transColour);
