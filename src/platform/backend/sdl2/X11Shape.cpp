/*
 * Applies a window region to an SDL window through the X SHAPE extension: it gets the native
 * display and window from SDL, turns each RECT into an X rectangle and replaces the bounding
 * shape, or clears it.
 */
#include "platform/backend/sdl2/X11Shape.h"

// Kept apart from the rest of the backend: the X11 headers define names
// (Region, Window, None) that our own headers use.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

bool SetX11WindowShape(SDL_Window* window, const std::vector<RECT>* rects) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in before it will answer.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Display* display = info.info.x11.display;
  const ::Window xw = info.info.x11.window;
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(display, &eventBase, &errorBase))
    return false;
  if (!rects) {
    XShapeCombineMask(display, xw, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    std::vector<XRectangle> xr;
    xr.reserve(rects->size());
    // Positions narrow to short and sizes to unsigned short, as XRectangle holds them: the RECT
    // 10,20,50,40 becomes x 10, y 20, width 40, height 20.
    for (const RECT& r : *rects)
      xr.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                    static_cast<unsigned short>(r.right - r.left), static_cast<unsigned short>(r.bottom - r.top)});
    XShapeCombineRectangles(display, xw, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), ShapeSet,
                            YXBanded);
  }
  // Flushes so the shape request goes to the server now instead of waiting in Xlib's buffer.
  XFlush(display);
  return true;
}
