#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

// Region complexity as the platform reports it.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Combination modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// A set of pixels kept as y-x bands: horizontal bands sorted from top to
// bottom, each holding sorted, disjoint, non-touching x-spans. Vertically
// adjacent bands with equal spans are merged, so two regions covering the
// same pixels have the same representation and compare equal by value.
// Combination sweeps both band lists once, which keeps regions of thousands
// of rectangles (window shapes cut from image pixels) cheap to combine.
class Region {
 public:
  struct Span {
    int left;
    int right;  // exclusive
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int top;
    int bottom;  // exclusive
    std::uint32_t firstSpan;
    std::uint32_t spanCount;
  };

  Region() = default;
  explicit Region(const RECT& rect);
  // The union of any rectangles, overlapping and unsorted; empty ones are ignored.
  static Region FromRects(const RECT* rects, std::size_t count);
  static Region FromRects(const std::vector<RECT>& rects) { return FromRects(rects.data(), rects.size()); }

  bool Empty() const { return bands_.empty(); }
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Complexity() const;
  // The smallest rectangle holding the region; all zero when it is empty.
  RECT Bounds() const { return bounds_; }

  // The region as rectangles in y-x band order: one per span of every band.
  std::vector<RECT> Rects() const;
  std::size_t RectCount() const { return spans_.size(); }

  const std::vector<Band>& Bands() const { return bands_; }
  const Span* SpansOf(const Band& band) const { return spans_.data() + band.firstSpan; }
  // The band covering row y, or null.
  const Band* BandAt(int y) const;

  bool Contains(int x, int y) const;
  // True when any pixel of rect (right and bottom excluded) is in the region.
  bool Intersects(const RECT& rect) const;

  void Offset(int dx, int dy);
  void SetRect(const RECT& rect) { *this = Region(rect); }

  // mode is RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF (a minus b); RGN_COPY gives a.
  static Region Combine(const Region& a, const Region& b, int mode);
  Region Intersect(const Region& other) const { return Combine(*this, other, RGN_AND); }
  Region Union(const Region& other) const { return Combine(*this, other, RGN_OR); }
  Region Subtract(const Region& other) const { return Combine(*this, other, RGN_DIFF); }
  Region Xor(const Region& other) const { return Combine(*this, other, RGN_XOR); }
  Region Intersect(const RECT& rect) const { return Intersect(Region(rect)); }

  friend bool operator==(const Region& a, const Region& b);

  // Building band by band, top to bottom, for combiners and rasterisers:
  // bands must not overlap earlier ones; spans must be sorted, disjoint and
  // not touching. Empty bands are skipped and equal neighbours merged.
  // FinishBuild must follow the last band.
  void AppendBand(int top, int bottom, const Span* spans, std::size_t count);
  void FinishBuild();

 private:
  std::vector<Band> bands_;
  std::vector<Span> spans_;
  RECT bounds_{};
};
