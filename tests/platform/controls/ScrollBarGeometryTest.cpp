#include <gtest/gtest.h>

#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollBarData.h"

// Where the thumb sits for a range, page and track: its length from the page's
// share of the range (never below the minimum, an arrow's length without a
// page) and its start at the position's share of the room left in the track.
TEST(ScrollBarGeometry, ThumbLengthAndPlaceOverRangesPagesAndTracks) {
  struct Case {
    const char* what;
    bool vertical;
    int length;  // along the bar; arrows are as long as the bar is thick, 16 or 17
    int min, max;
    UINT page;
    int pos;
    int thumbStart, thumbEnd;  // along the bar; both 0 for no thumb
  };
  const Case cases[] = {
      // 184-pixel track, page 10 of 100: an 18-pixel thumb moving over 166 pixels.
      {"page, first", true, 216, 0, 99, 10, 0, 16, 34},
      {"page, middle", true, 216, 0, 99, 10, 45, 99, 117},
      {"page, last", true, 216, 0, 99, 10, 90, 182, 200},
      {"page, beyond last", true, 216, 0, 99, 10, 95, 182, 200},
      // One page in 10,000 would be 0 pixels: the minimum of 8.
      {"minimum thumb, first", true, 216, 0, 9999, 1, 0, 16, 24},
      {"minimum thumb, middle", true, 216, 0, 9999, 1, 5000, 104, 112},
      {"minimum thumb, last", true, 216, 0, 9999, 1, 9999, 192, 200},
      // Without a page the thumb is as long as an arrow.
      {"page 0, first", true, 216, 0, 100, 0, 0, 16, 32},
      {"page 0, middle", true, 216, 0, 100, 0, 50, 100, 116},
      {"page 0, last", true, 216, 0, 100, 0, 100, 184, 200},
      // Horizontal, 17 thick, a 66-pixel track and a range that does not start at 0.
      {"horizontal, first", false, 100, 10, 29, 5, 10, 17, 33},
      {"horizontal, middle", false, 100, 10, 29, 5, 17, 40, 56},
      {"horizontal, last", false, 100, 10, 29, 5, 25, 67, 83},
      // No thumb: a track shorter than the minimum, or nothing to scroll.
      {"track of 6", true, 38, 0, 99, 10, 0, 0, 0},
      {"page covers the range", true, 216, 0, 99, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ScrollBarData data;
    data.Min = c.min;
    data.Max = c.max;
    data.Page = c.page;
    data.Pos = c.pos;
    const RECT r = c.vertical ? RECT{0, 0, 16, c.length} : RECT{0, 0, c.length, 17};
    const ScrollBarGeometry g = ComputeScrollBarGeometry(r, c.vertical, data);
    const int start = c.vertical ? g.Thumb.top : g.Thumb.left;
    const int end = c.vertical ? g.Thumb.bottom : g.Thumb.right;
    if (c.thumbEnd == 0) {
      EXPECT_TRUE(IsRectEmpty(g.Thumb)) << c.what;
      continue;
    }
    EXPECT_EQ(start, c.thumbStart) << c.what;
    EXPECT_EQ(end, c.thumbEnd) << c.what;
    EXPECT_EQ(g.ThumbLength, c.thumbEnd - c.thumbStart) << c.what;
    EXPECT_EQ(c.vertical ? g.Thumb.left : g.Thumb.top, 0) << c.what;  // the whole thickness
    EXPECT_EQ(c.vertical ? g.Thumb.right : g.Thumb.bottom, c.vertical ? 16 : 17) << c.what;
  }
}
