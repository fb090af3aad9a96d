#pragma once

#include <vector>

#include "platform/Geometry.h"

struct SDL_Window;

// Sets an X11 window's bounding shape to the union of `rects` (y-x banded,
// window coordinates), or removes the shape when `rects` is null. False when
// the window is not an X11 one or the server lacks the SHAPE extension.
bool SetX11WindowShape(SDL_Window* window, const std::vector<RECT>* rects);
