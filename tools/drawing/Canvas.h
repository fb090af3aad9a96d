#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace drawing {

// A colour with channels 0..255 as floats, so that gradients and coverage
// blends keep their precision until the image is quantised once at the end.
struct Rgb {
  float R = 0;
  float G = 0;
  float B = 0;
};

// 0xRRGGBB as written in design notes (not the 0x00BBGGRR of the options text).
constexpr Rgb Hex(std::uint32_t rrggbb) {
  return {static_cast<float>((rrggbb >> 16) & 0xFF), static_cast<float>((rrggbb >> 8) & 0xFF),
          static_cast<float>(rrggbb & 0xFF)};
}

Rgb Mix(Rgb a, Rgb b, float t);  // a at t = 0, b at t = 1

// Colour as a function of the pixel row: stops (y, colour) with linear
// interpolation between them and the end colours held beyond.
class Paint {
 public:
  Paint(Rgb solid, float alpha = 1.0f);
  Paint(std::initializer_list<std::pair<float, Rgb>> stops, float alpha = 1.0f, bool horizontal = false);
  // Stops measured along the line from (x0, y0) towards (x1, y1), in pixels
  // from (x0, y0): for light falling across a slanted part.
  static Paint Along(float x0, float y0, float x1, float y1, std::initializer_list<std::pair<float, Rgb>> stops,
                     float alpha = 1.0f);

  Rgb At(float x, float y) const;
  float Alpha() const { return alpha_; }

 private:
  std::vector<std::pair<float, Rgb>> stops_;
  float alpha_;
  float originX_ = 0, originY_ = 0;
  float dirX_ = 0, dirY_ = 1;
};

// Coverage of a shape at a pixel centre, 0..1. Shapes are signed-distance
// based, which gives one-pixel anti-aliased edges at any size.
using Shape = std::function<float(float x, float y)>;

Shape RoundRect(float left, float top, float right, float bottom, float radius);
// The band of `width` pixels just inside the round rectangle's edge.
Shape RoundRing(float left, float top, float right, float bottom, float radius, float width);
Shape Circle(float cx, float cy, float radius);
Shape CircleRing(float cx, float cy, float radius, float width);
// Round-capped strokes through the points.
Shape Polyline(std::vector<std::pair<float, float>> points, float width);
// Filled polygon, sampled 4 x 4 per pixel.
Shape Polygon(std::vector<std::pair<float, float>> points);
Shape Intersect(Shape a, Shape b);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Only the rows [top, bottom): for effects limited to one half of a face.
Shape Rows(Shape a, float top, float bottom);
// The shape turned by `degrees` (clockwise on screen) about (cx, cy).
Shape Rotate(Shape a, float cx, float cy, float degrees);
// The shape moved by (dx, dy).
Shape Offset(Shape a, float dx, float dy);

// A drawing surface with premultiplied colour and alpha per pixel; shapes are
// composited over what is there.
class Layer {
 public:
  Layer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Fill(const Shape& shape, const Paint& paint);
  void FillAll(const Paint& paint);

  float Alpha(int x, int y) const { return px_[Index(x, y)].A; }
  // Straight (not premultiplied) colour; meaningless where Alpha is 0.
  Rgb Color(int x, int y) const;

 private:
  struct Px {
    float R = 0, G = 0, B = 0, A = 0;
  };
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Px> px_;
};

}  // namespace drawing
