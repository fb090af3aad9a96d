#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/gdi/Region.h"

class Dib;

// What a device context draws on. A memory DC's target is its selected
// bitmap with the origin at (0, 0) and the whole bitmap visible; a window DC
// (made by the windows layer) targets the window's surface with the origin at
// the window's or client area's corner and the window's visible region.
//
// Every drawing call maps logical coordinates through the DC's window and
// viewport origins to device coordinates, adds Origin() to reach surface
// coordinates and touches only pixels inside Visible() (surface coordinates),
// the DC's clip region and the surface itself.
class DcTarget {
 public:
  virtual ~DcTarget() = default;

  // The surface, or null when there is nothing to draw on.
  virtual Dib* Surface() = 0;
  // Where the DC's device (0, 0) lies on the surface.
  virtual POINT Origin() const = 0;
  // The part of the surface the DC may touch, in surface coordinates.
  virtual const Region& Visible() const = 0;
  // Changes whenever Surface, Origin or Visible may have changed, so that a
  // DC can keep its effective clip between calls.
  virtual std::uint64_t Version() const = 0;
};

// A target with a fixed surface, for window DCs: the owner moves the origin
// and replaces the visible region as the window moves and is covered. The
// surface must outlive the DC.
class SurfaceTarget : public DcTarget {
 public:
  SurfaceTarget(Dib& surface, POINT origin, Region visible)
      : surface_(&surface), origin_(origin), visible_(std::move(visible)) {}
  Dib* Surface() override { return surface_; }
  POINT Origin() const override { return origin_; }
  const Region& Visible() const override { return visible_; }
  std::uint64_t Version() const override { return version_; }

  void SetOrigin(POINT origin) {
    origin_ = origin;
    ++version_;
  }
  void SetVisible(Region visible) {
    visible_ = std::move(visible);
    ++version_;
  }

 private:
  Dib* surface_;
  POINT origin_;
  Region visible_;
  std::uint64_t version_ = 1;
};

// A DC drawing on target; DeleteDC destroys the DC and its target. Window DCs
// of GetDC/GetWindowDC/BeginPaint are made this way and released with DeleteDC.
HDC CreateTargetDC(std::unique_ptr<DcTarget> target);

// The target of a DC, or null for a stale handle.
DcTarget* GetDcTarget(HDC dc);
