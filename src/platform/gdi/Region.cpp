/*
 * Builds and combines pixel regions stored as y-x bands. Constructors and combiners append bands
 * top to bottom through AppendBand, which merges equal neighbours, and then call FinishBuild to
 * set the bounds; Bounds is only valid after that call. CombineWith sweeps both band lists,
 * cutting rows wherever either list changes, and MergeSpans applies the Boolean rule within each
 * shared row range. BandAt, Contains and Intersects binary-search the sorted bands and spans.
 */
#include "platform/gdi/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

using Span = Region::Span;

// Merges two sorted span lists under a Boolean rule, writing sorted,
// disjoint, non-touching spans to out.
template <class Rule>
void MergeSpans(const Span* a, std::size_t na, const Span* b, std::size_t nb, Rule rule, std::vector<Span>& out) {
  // Each list is walked as a flat sequence of boundaries: an even index is a left and an odd one a
  // right, and passing a boundary flips whether x is inside that list.
  std::size_t ia = 0;
  std::size_t ib = 0;
  bool inA = false;
  bool inB = false;
  bool inOut = false;
  int start = 0;
  while (ia < 2 * na || ib < 2 * nb) {
    // Boundaries of a as a sequence left0, right0, left1, right1...
    const int xa = ia < 2 * na ? ((ia & 1) ? a[ia / 2].right : a[ia / 2].left) : INT_MAX;
    const int xb = ib < 2 * nb ? ((ib & 1) ? b[ib / 2].right : b[ib / 2].left) : INT_MAX;
    const int x = std::min(xa, xb);
    // The index checks keep a real boundary at INT_MAX apart from the end marker.
    if (ia < 2 * na && xa == x) {
      inA = !inA;
      ++ia;
    }
    if (ib < 2 * nb && xb == x) {
      inB = !inB;
      ++ib;
    }
    // Output opens or closes only when the rule's answer changes. For example, a = [0,5) and b =
    // [3,8) under AND opens at 3 and closes at 5, giving [3,5).
    const bool now = rule(inA, inB);
    if (now != inOut) {
      if (now) {
        if (!out.empty() && out.back().right == x) {
          // Touching the previous span: continue it instead.
          start = out.back().left;
          out.pop_back();
        } else {
          start = x;
        }
      } else {
        out.push_back({start, x});
      }
      inOut = now;
    }
  }
}

bool SameSpans(const Span* a, std::size_t na, const Span* b, std::size_t nb) {
  return na == nb && std::equal(a, a + na, b);
}

template <class Rule>
Region CombineWith(const Region& a, const Region& b, Rule rule) {
  Region result;
  const auto& bandsA = a.Bands();
  const auto& bandsB = b.Bands();
  std::size_t ia = 0;
  std::size_t ib = 0;
  std::vector<Span> merged;
  // y is the row where the previous slice ended. Tops are raised to it so that a band already
  // partly consumed resumes from there.
  int y = INT_MIN;
  while (ia < bandsA.size() || ib < bandsB.size()) {
    const int topA = ia < bandsA.size() ? std::max(bandsA[ia].top, y) : INT_MAX;
    const int topB = ib < bandsB.size() ? std::max(bandsB[ib].top, y) : INT_MAX;
    const int y0 = std::min(topA, topB);
    const bool activeA = topA == y0;
    const bool activeB = topB == y0;
    // A slice ends at the nearer of an active band's bottom or an inactive band's top. For an a
    // band [0,10) and a b band [5,15), the slices are [0,5) with a alone, [5,10) merged, and
    // [10,15) with b alone.
    int y1 = INT_MAX;
    if (ia < bandsA.size()) {
      y1 = std::min(y1, activeA ? bandsA[ia].bottom : bandsA[ia].top);
    }
    if (ib < bandsB.size()) {
      y1 = std::min(y1, activeB ? bandsB[ib].bottom : bandsB[ib].top);
    }
    const Span* spansA = activeA ? a.SpansOf(bandsA[ia]) : nullptr;
    const std::size_t countA = activeA ? bandsA[ia].spanCount : 0;
    const Span* spansB = activeB ? b.SpansOf(bandsB[ib]) : nullptr;
    const std::size_t countB = activeB ? bandsB[ib].spanCount : 0;
    if (!activeB) {
      // Only a here: its spans pass unchanged or not at all.
      if (rule(true, false)) {
        result.AppendBand(y0, y1, spansA, countA);
      }
    } else if (!activeA) {
      if (rule(false, true)) {
        result.AppendBand(y0, y1, spansB, countB);
      }
    } else {
      merged.clear();
      MergeSpans(spansA, countA, spansB, countB, rule, merged);
      result.AppendBand(y0, y1, merged.data(), merged.size());
    }
    y = y1;
    // A band advances only once its bottom is reached; otherwise the next slice takes up the rest
    // of it.
    if (activeA && bandsA[ia].bottom == y1) {
      ++ia;
    }
    if (activeB && bandsB[ib].bottom == y1) {
      ++ib;
    }
  }
  result.FinishBuild();
  return result;
}

}  // namespace

Region::Region(const RECT& rect) {
  // Regions live within +-2^29 (see Offset); larger rectangles are cut there.
  constexpr int limit = 1 << 29;
  const RECT r{std::clamp(rect.left, -limit, limit), std::clamp(rect.top, -limit, limit),
               std::clamp(rect.right, -limit, limit), std::clamp(rect.bottom, -limit, limit)};
  if (IsRectEmpty(r)) {
    return;
  }
  const Span span{r.left, r.right};
  AppendBand(r.top, r.bottom, &span, 1);
  FinishBuild();
}

Region Region::FromRects(const RECT* rects, std::size_t count) {
  // Pairwise union, smallest pieces first, so no single combine sees more
  // than half of the rectangles on either side.
  std::vector<Region> pieces;
  pieces.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!IsRectEmpty(rects[i])) {
      pieces.emplace_back(rects[i]);
    }
  }
  if (pieces.empty()) {
    return {};
  }
  // Five pieces become three, then two, then one.
  while (pieces.size() > 1) {
    std::vector<Region> next;
    next.reserve((pieces.size() + 1) / 2);
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
      next.push_back(Combine(pieces[i], pieces[i + 1], RGN_OR));
    }
    if (pieces.size() % 2 != 0) {
      next.push_back(std::move(pieces.back()));
    }
    pieces = std::move(next);
  }
  return std::move(pieces.front());
}

int Region::Complexity() const {
  if (bands_.empty()) {
    return NULLREGION;
  }
  // A single span in total means one band with one span, which is one rectangle.
  return spans_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> rects;
  rects.reserve(spans_.size());
  for (const Band& band : bands_) {
    const Span* spans = SpansOf(band);
    for (std::uint32_t i = 0; i < band.spanCount; ++i) {
      rects.push_back({spans[i].left, band.top, spans[i].right, band.bottom});
    }
  }
  return rects;
}

const Region::Band* Region::BandAt(int y) const {
  // The first band ending after y is the only candidate. If that band starts below y, then y falls
  // in a gap between bands.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands_.end() || it->top > y) {
    return nullptr;
  }
  return &*it;
}

bool Region::Contains(int x, int y) const {
  const Band* band = BandAt(y);
  if (band == nullptr) {
    return false;
  }
  const Span* first = SpansOf(*band);
  const Span* last = first + band->spanCount;
  // The same search over spans: the first span whose right end exceeds x holds x only if its left
  // is at or before x.
  const Span* it = std::upper_bound(first, last, x, [](int v, const Span& s) { return v < s.right; });
  return it != last && it->left <= x;
}

bool Region::Intersects(const RECT& rect) const {
  if (IsRectEmpty(rect) || bands_.empty()) {
    return false;
  }
  // Bands ending at or above rect.top are skipped. Each later band starting above rect.bottom is
  // checked for a span that ends after rect.left and starts before rect.right.
  auto it = std::upper_bound(bands_.begin(), bands_.end(), rect.top, [](int v, const Band& b) { return v < b.bottom; });
  for (; it != bands_.end() && it->top < rect.bottom; ++it) {
    const Span* first = SpansOf(*it);
    const Span* last = first + it->spanCount;
    const Span* s = std::upper_bound(first, last, rect.left, [](int v, const Span& sp) { return v < sp.right; });
    if (s != last && s->left < rect.right) {
      return true;
    }
  }
  return false;
}

void Region::Offset(int dx, int dy) {
  if (bands_.empty()) {
    return;
  }
  // Keep the region within +-2^29 so no coordinate sum overflows; moving
  // further stops at that edge.
  constexpr std::int64_t limit = std::int64_t{1} << 29;
  // For example, with bounds.right at 2^29 - 10, a dx of 100 becomes 10. The whole region then
  // moves by the same amount, so its shape is kept.
  dx = static_cast<int>(std::clamp<std::int64_t>(dx, -limit - bounds_.left, limit - bounds_.right));
  dy = static_cast<int>(std::clamp<std::int64_t>(dy, -limit - bounds_.top, limit - bounds_.bottom));
  for (Band& band : bands_) {
    band.top += dy;
    band.bottom += dy;
  }
  for (Span& span : spans_) {
    span.left += dx;
    span.right += dx;
  }
  if (!bands_.empty()) {
    bounds_ = {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
  }
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  switch (mode) {
    case RGN_AND:
      // Disjoint bounds give an empty intersection without running a sweep.
      if (a.Empty() || b.Empty() || !a.Intersects(b.Bounds())) {
        return {};
      }
      return CombineWith(a, b, [](bool x, bool y) { return x && y; });
    case RGN_OR:
      if (b.Empty()) {
        return a;
      }
      if (a.Empty()) {
        return b;
      }
      return CombineWith(a, b, [](bool x, bool y) { return x || y; });
    case RGN_XOR:
      // XOR has no shortcut. An empty side still goes through the sweep, which then appends the
      // other side's bands unchanged.
      return CombineWith(a, b, [](bool x, bool y) { return x != y; });
    case RGN_DIFF:
      // a keeps all its pixels when nothing of b can touch it.
      if (a.Empty() || b.Empty() || !a.Intersects(b.Bounds())) {
        return a;
      }
      return CombineWith(a, b, [](bool x, bool y) { return x && !y; });
    // Any other mode, RGN_COPY included, returns a.
    default:
      return a;
  }
}

void Region::AppendBand(int top, int bottom, const Span* spans, std::size_t count) {
  if (count == 0 || top >= bottom) {
    return;
  }
  if (!bands_.empty()) {
    Band& last = bands_.back();
    // Merging touching bands with equal spans keeps the representation canonical, which lets
    // operator== compare storage directly.
    if (last.bottom == top && SameSpans(SpansOf(last), last.spanCount, spans, count)) {
      last.bottom = bottom;
      return;
    }
  }
  bands_.push_back({top, bottom, static_cast<std::uint32_t>(spans_.size()), static_cast<std::uint32_t>(count)});
  spans_.insert(spans_.end(), spans, spans + count);
}

void Region::FinishBuild() {
  if (bands_.empty()) {
    bounds_ = {};
    return;
  }
  int left = INT_MAX;
  int right = INT_MIN;
  for (const Band& band : bands_) {
    // Spans within a band are sorted, so its first span holds the least left and its last span the
    // greatest right.
    left = std::min(left, spans_[band.firstSpan].left);
    right = std::max(right, spans_[band.firstSpan + band.spanCount - 1].right);
  }
  bounds_ = {left, bands_.front().top, right, bands_.back().bottom};
}

bool operator==(const Region& a, const Region& b) {
  // firstSpan is not compared. With equal band counts and matching spanCount values, the offsets
  // built by AppendBand are the same anyway.
  if (a.bands_.size() != b.bands_.size() || a.spans_ != b.spans_) {
    return false;
  }
  for (std::size_t i = 0; i < a.bands_.size(); ++i) {
    const Region::Band& x = a.bands_[i];
    const Region::Band& y = b.bands_[i];
    if (x.top != y.top || x.bottom != y.bottom || x.spanCount != y.spanCount) {
      return false;
    }
  }
  return true;
}
