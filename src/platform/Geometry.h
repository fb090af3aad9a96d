#pragma once

// The platform's plain geometry records. Rectangles exclude their right and
// bottom edges unless a routine says otherwise.
struct POINT {
  int x = 0;
  int y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

constexpr int RectWidth(const RECT& r) { return r.right - r.left; }
constexpr int RectHeight(const RECT& r) { return r.bottom - r.top; }
constexpr bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
