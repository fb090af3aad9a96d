#pragma once

// How the rest of the window layer tells painting about changes. Internal to
// the window layer.

#include "platform/window/WindowState.h"

void PaintInstall(WindowSystem::Extensions& e);
// Anything that may change what a window DC sees (visibility, redraw flag,
// z-order) without a placement change.
void PaintChanged();
// After SetWindowPos changed the window: surfaces follow the size, uncovered
// and resized areas are invalidated.
void PaintAfterPlacement(WindowSystem::State& s, HWND h, const RECT& oldRect, bool wasVisible, UINT flags, bool sized,
                         bool moved, bool frameChanged);
// SetParent: what the window covered in its old parent is invalidated; at
// its new place it is repainted whole (a new top-level window gets a surface).
void PaintBeforeReparent(WindowSystem::State& s, HWND h, bool visible);
void PaintAfterReparent(WindowSystem::State& s, HWND h);
// Draws a window's frame now (activation, caption text, caption buttons).
void PaintRedrawCaption(WindowSystem::State& s, HWND h, bool captionOnly);
// DefWindowProc's share of WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_PRINT,
// WM_PRINTCLIENT, WM_SETREDRAW and WM_NCACTIVATE.
LRESULT DefPaintMessage(WindowSystem::State& s, HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
