#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextMask.h"
#include "platform/text/Utf8.h"

// Pixel metrics of a font as the text functions report them.
struct FontPixelMetrics {
  int Height = 0;  // Ascent + Descent: the height of one line
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;  // Height minus the character (em) height
  int ExternalLeading = 0;  // extra space the font asks between lines
  int AveCharWidth = 0;
  int MaxCharWidth = 0;  // widest printable ASCII character
  int EmPixels = 0;
};

// One request to shape text. Text must be valid UTF-8 (see ValidUtf8).
struct ShapeRequest {
  std::string Text;
  int Width = -1;  // line width in pixels for wrapping and ellipsis; -1: none
  bool Wrap = false;
  bool Ellipsize = false;
  int MaxLines = 0;  // with Wrap and Ellipsize: the last line ends in the ellipsis
  bool RightToLeft = false;
  int TabWidth = 0;         // pixels between tab stops; 0 keeps the default stops
  int UnderlineStart = -1;  // byte range of the accelerator character
  int UnderlineEnd = -1;

  friend bool operator==(const ShapeRequest&, const ShapeRequest&) = default;
};

// Text shaped into lines by Pango. Lines are laid out by the caller at
// multiples of LineHeight; masks are rendered on first use and kept.
class ShapedText {
 public:
  struct Line {
    int Width = 0;      // logical width in pixels
    int StartByte = 0;  // range of the text that the line shows
    int ByteLength = 0;
  };

  ShapedText(void* layout, const FontPixelMetrics& metrics);
  ~ShapedText();
  ShapedText(const ShapedText&) = delete;
  ShapedText& operator=(const ShapedText&) = delete;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const Line& LineAt(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  int LineHeight() const { return metrics_.Height; }
  int Ascent() const { return metrics_.Ascent; }
  int MaxWidth() const { return maxWidth_; }
  // What the layout costs the cache once its masks are made (an estimate
  // made from the line sizes, so it is known before any mask exists).
  std::size_t CostBytes() const { return costBytes_; }

  // Coverage of line i, positioned relative to the line's logical left edge
  // and its top (the baseline lies Ascent() below the top).
  const TextMask& LineMask(int i);

  // The box of every character (code point) in logical order, relative to
  // the left edge and top of its line. A character drawn right to left still
  // gets left < right.
  std::vector<RECT> CharacterBoxes() const;

  // Caret support for editors; byte indexes into the text, x in pixels from
  // the line's left edge. The line and x where a caret before `byteIndex`
  // stands (the strong caret, so it follows the character's direction).
  void CaretPosition(int byteIndex, int& line, int& x) const;
  // The caret position nearest to x on line `line`: the index of the
  // character boundary closest to that point.
  int HitTest(int line, int x) const;
  // One caret step in visual order (direction < 0: left, > 0: right) from
  // `byteIndex`. Returns -1 past the layout's visual start and the text's
  // length + 1 past its end, so the caller can move on to a neighbour.
  int MoveCaretVisually(int byteIndex, int direction) const;

 private:
  void* layout_;  // PangoLayout
  FontPixelMetrics metrics_;
  std::vector<Line> lines_;
  std::vector<TextMask> masks_;
  std::vector<bool> masksReady_;
  int maxWidth_ = 0;
  std::size_t costBytes_ = 0;
};

// The process's text engine: its private font configuration, Pango contexts
// with fixed rendering options, font metrics and a cache of shaped layouts
// keyed by (font, text, width, flags), bounded both in entries and in bytes.
class TextEngine {
 public:
  static TextEngine& Instance();

  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // The installed family that draws `sample` in this font after the aliases
  // (for an empty sample, the family of the font's first choice).
  std::string ResolvedFamily(const FontRequest& font, std::string_view sample = {});

  const FontPixelMetrics& Metrics(const FontRequest& font);

  std::shared_ptr<ShapedText> Shape(const FontRequest& font, const ShapeRequest& request);

  // Capacity 0 switches the cache off: every call shapes afresh.
  void SetLayoutCacheCapacity(std::size_t entries);
  std::size_t LayoutCacheCapacity() const { return capacity_; }
  // The least recently used layouts go when the cached layouts together
  // would cost more than this; a layout costing more on its own is not kept.
  void SetLayoutCacheBudget(std::size_t bytes);
  std::size_t LayoutCacheBytes() const { return cachedBytes_; }
  std::size_t LayoutCacheSize() const { return cache_.size(); }
  void ClearLayoutCache();

  static constexpr std::size_t DefaultLayoutCacheCapacity = 512;
  static constexpr std::size_t DefaultLayoutCacheBudget = 32u << 20;

 private:
  TextEngine();

  struct CacheKey {
    FontRequest Font;
    ShapeRequest Request;
    friend bool operator==(const CacheKey&, const CacheKey&) = default;
  };
  struct CacheKeyHash {
    std::size_t operator()(const CacheKey& key) const;
  };
  using CacheList = std::list<std::pair<CacheKey, std::shared_ptr<ShapedText>>>;

  void* PangoDescription(const FontRequest& font, int emPixels);  // new PangoFontDescription
  int EmPixelsFor(const FontRequest& font);
  std::shared_ptr<ShapedText> ShapeUncached(const FontRequest& font, const ShapeRequest& request);
  void TrimCache();

  void* ltrContext_ = nullptr;  // PangoContext
  void* rtlContext_ = nullptr;
  void* fontMap_ = nullptr;  // PangoFontMap
  std::size_t capacity_ = DefaultLayoutCacheCapacity;
  std::size_t budget_ = DefaultLayoutCacheBudget;
  std::size_t cachedBytes_ = 0;
  CacheList lru_;
  std::unordered_map<CacheKey, CacheList::iterator, CacheKeyHash> cache_;
  struct FontRequestHash {
    std::size_t operator()(const FontRequest& font) const;
  };
  std::unordered_map<FontRequest, FontPixelMetrics, FontRequestHash> metrics_;
};
