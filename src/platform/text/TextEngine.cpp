/*
 * Turns font requests and UTF-8 text into Pango layouts, pixel metrics and per-line coverage
 * masks, all through a private fontconfig setup and two Pango contexts that the TextEngine
 * singleton builds once and that differ only in base direction. Metrics works out and memoizes
 * pixel metrics per font, and Shape gets layouts from ShapeUncached and keeps them in an LRU cache
 * bounded by entry count and by estimated bytes. ShapedText owns one PangoLayout, records each
 * line's width and byte range when built, and renders a line's A8 mask only when LineMask first
 * asks for it. Escapement is cleared before any lookup, so requests that differ only in rotation
 * share metrics and layouts.
 */
#include "platform/text/TextEngine.h"

#include "platform/text/Utf8.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace text_detail {
// Fontconfig configuration text that the TextEngine constructor parses; if it fails to load or
// build, the engine cannot be constructed.
extern const char* const FontsConf;
}

namespace {

// Em size used when a request's Height is 0.
constexpr int DefaultEmPixels = 11;
// Family asked for when a request has an empty FaceName.
constexpr const char* DefaultFace = "MS Sans Serif";

// Pango objects are held as void* members; these casts turn them back into their real types.
PangoLayout* AsLayout(void* p) { return static_cast<PangoLayout*>(p); }
PangoContext* AsContext(void* p) { return static_cast<PangoContext*>(p); }

// Language tag given to Pango for metrics and font choice; every charset other than Arabic and
// Hebrew falls back to "en".
const char* LanguageFor(std::uint8_t charSet) {
  switch (charSet) {
    case FontRequest::ArabicCharset:
      return "ar";
    case FontRequest::HebrewCharset:
      return "he";
    default:
      return "en";
  }
}

// Mixes value into seed with a large odd constant and shifts of the seed, so the result depends on
// the order in which fields are combined.
void HashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Covers face, height, weight, the three style flags, charset and escapement; ShapingFont zeroes
// escapement before every lookup, so that field is always 0 in cached keys.
std::size_t HashFont(const FontRequest& f) {
  std::size_t h = std::hash<std::string>()(f.FaceName);
  HashCombine(h, std::hash<int>()(f.Height));
  HashCombine(h, std::hash<int>()(f.Weight));
  HashCombine(h, (f.Italic ? 1u : 0u) | (f.Underline ? 2u : 0u) | (f.StrikeOut ? 4u : 0u));
  HashCombine(h, f.CharSet);
  HashCombine(h, std::hash<int>()(f.Escapement));
  return h;
}

// Fonts are shaped in one orientation; the escapement only turns the masks.
FontRequest ShapingFont(const FontRequest& font) {
  FontRequest f = font;
  f.Escapement = 0;
  return f;
}

}  // namespace

// ShapedText

ShapedText::ShapedText(void* layout, const FontPixelMetrics& metrics) : layout_(layout), metrics_(metrics) {
  // Walks the lines once to record extents and estimate cache cost up front, before any mask is
  // rendered.
  PangoLayout* l = AsLayout(layout_);
  for (GSList* it = pango_layout_get_lines_readonly(l); it != nullptr; it = it->next) {
    auto* line = static_cast<PangoLayoutLine*>(it->data);
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    lines_.push_back(Line{logical.width, line->start_index, line->length});
    maxWidth_ = std::max(maxWidth_, logical.width);
    // Ink may overhang the cell by about a line height; a mask byte plus up
    // to four coverage bytes per pixel.
    const std::size_t maskWidth = static_cast<std::size_t>(logical.width + metrics_.Height + 2);
    const std::size_t maskHeight = static_cast<std::size_t>(2 * metrics_.Height + 2);
    costBytes_ += maskWidth * maskHeight * 5;
  }
  // Counts the layout's text twice plus a fixed 512 bytes for the layout itself.
  costBytes_ += 2 * std::strlen(pango_layout_get_text(l)) + 512;
  // Masks start empty and not ready; LineMask fills each slot on first use.
  masks_.resize(lines_.size());
  masksReady_.assign(lines_.size(), false);
}

// Takes over the reference that ShapeUncached got from pango_layout_new; copying is deleted, so it
// is dropped exactly once.
ShapedText::~ShapedText() { g_object_unref(AsLayout(layout_)); }

// Has no bounds check: i must lie in [0, LineCount()).
const TextMask& ShapedText::LineMask(int i) {
  const auto index = static_cast<std::size_t>(i);
  if (masksReady_[index]) {
    return masks_[index];
  }
  // Marked ready before rendering, so a line with no ink or with a failed surface keeps an empty
  // mask and is not rendered again.
  masksReady_[index] = true;
  PangoLayoutLine* line = pango_layout_get_line_readonly(AsLayout(layout_), i);
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_line_get_pixel_extents(line, &ink, &logical);
  // A blank or whitespace-only line has no ink and yields an empty mask.
  if (ink.width <= 0 || ink.height <= 0) {
    return masks_[index];
  }
  // One pixel of room on every side: antialiased edges may reach past the
  // ink box by a fraction.
  constexpr int Pad = 1;
  // Cairo's image surfaces end at 32767 pixels; nobody sees more of one line,
  // so a longer line keeps its left part.
  constexpr int MaxMaskSide = 32000;
  // Example: ink 40 x 12 px gives a 42 x 14 surface.
  const int w = std::min(ink.width + 2 * Pad, MaxMaskSide);
  const int h = std::min(ink.height + 2 * Pad, MaxMaskSide);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  // Ink coordinates are relative to the line's baseline origin, so this places the ink box's
  // top-left corner at (Pad, Pad).
  cairo_move_to(cr, Pad - ink.x, Pad - ink.y);
  pango_cairo_show_layout_line(cr, line);
  cairo_destroy(cr);
  // Pending drawing must reach the pixel buffer before it is read directly.
  cairo_surface_flush(surface);

  TextMask& mask = masks_[index];
  // If the surface could not be created, the mask stays empty but is still marked ready.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    mask.Left = ink.x - Pad - logical.x;
    // Example: Ascent 13 and an ink top 10 px above the baseline (ink.y = -10) give Top = 13 - 10
    // - 1 = 2.
    mask.Top = metrics_.Ascent + ink.y - Pad;
    mask.Width = w;
    mask.Height = h;
    mask.Alpha.resize(static_cast<std::size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride may be wider than w.
    for (int y = 0; y < h; ++y) {
      std::memcpy(mask.Alpha.data() + static_cast<std::size_t>(y) * w, data + static_cast<std::ptrdiff_t>(y) * stride,
                  static_cast<std::size_t>(w));
    }
  }
  cairo_surface_destroy(surface);
  return mask;
}

std::vector<RECT> ShapedText::CharacterBoxes() const {
  PangoLayout* l = AsLayout(layout_);
  const char* text = pango_layout_get_text(l);
  const int length = static_cast<int>(std::strlen(text));
  std::vector<RECT> boxes;
  // Steps one UTF-8 code point at a time, so each box belongs to a character start in byte order.
  for (int index = 0; index < length; index = static_cast<int>(g_utf8_next_char(text + index) - text)) {
    int lineNumber = 0;
    int xPos = 0;
    // Positions come in Pango units and are turned into pixels only when each box is stored.
    pango_layout_index_to_line_x(l, index, FALSE, &lineNumber, &xPos);
    PangoLayoutLine* line = pango_layout_get_line_readonly(l, lineNumber);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    PangoRectangle pos;
    pango_layout_index_to_pos(l, index, &pos);
    // index_to_pos is relative to the layout; index_to_line_x relative to the
    // line, so the difference is the line's offset in the layout.
    const int lineOffset = pos.x - xPos;
    // This works out to xPos - logical.x: the character's start relative to its line's logical
    // left edge.
    int x0 = pos.x - lineOffset - logical.x;
    int x1 = x0 + pos.width;
    // A right-to-left character reports a negative width; the swap keeps left < right.
    if (x1 < x0) {
      std::swap(x0, x1);
    }
    // The line's top is taken as line number times the font's line height, matching callers that
    // stack lines at LineHeight steps rather than at Pango's own line positions.
    const int top = lineNumber * metrics_.Height;
    boxes.push_back(RECT{PANGO_PIXELS(x0), top, PANGO_PIXELS(x1), top + metrics_.Height});
  }
  return boxes;
}

// FALSE asks for the position before the character at byteIndex; x is the line-relative position,
// rounded to pixels.
void ShapedText::CaretPosition(int byteIndex, int& line, int& x) const {
  PangoLayout* l = AsLayout(layout_);
  int xPos = 0;
  pango_layout_index_to_line_x(l, byteIndex, FALSE, &line, &xPos);
  x = PANGO_PIXELS(xPos);
}

int ShapedText::HitTest(int line, int x) const {
  PangoLayout* l = AsLayout(layout_);
  const int count = pango_layout_get_line_count(l);
  if (count == 0) {
    return 0;
  }
  line = std::clamp(line, 0, count - 1);
  PangoLayoutLine* layoutLine = pango_layout_get_line_readonly(l, line);
  int index = 0;
  int trailing = 0;
  pango_layout_line_x_to_index(layoutLine, x * PANGO_SCALE, &index, &trailing);
  const char* text = pango_layout_get_text(l);
  const char* p = text + index;
  // trailing counts characters past the returned index; stepping over them gives the boundary
  // nearest to x.
  for (; trailing > 0 && *p != '\0'; --trailing) {
    p = g_utf8_next_char(p);
  }
  return static_cast<int>(p - text);
}

int ShapedText::MoveCaretVisually(int byteIndex, int direction) const {
  PangoLayout* l = AsLayout(layout_);
  const char* text = pango_layout_get_text(l);
  const int length = static_cast<int>(std::strlen(text));
  int newIndex = 0;
  int trailing = 0;
  // TRUE selects the strong cursor.
  pango_layout_move_cursor_visually(l, TRUE, byteIndex, 0, direction < 0 ? -1 : 1, &newIndex, &trailing);
  // Pango reports a move off the start as -1 and a move off the end as an index larger than the
  // text; both become the sentinels callers expect.
  if (newIndex < 0) {
    return -1;
  }
  if (newIndex > length) {
    return length + 1;
  }
  const char* p = text + newIndex;
  for (; trailing > 0 && *p != '\0'; --trailing) {
    p = g_utf8_next_char(p);
  }
  return static_cast<int>(p - text);
}

// TextEngine

TextEngine& TextEngine::Instance() {
  // Built on first use; if the constructor throws, the exception reaches the caller and the next
  // call tries again.
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine() {
  FcConfig* config = FcConfigCreate();
  // Short-circuit order matters: parsing and building run only on a created config, and any
  // failure destroys it before throwing.
  if (config == nullptr ||
      !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text_detail::FontsConf), FcTrue) ||
      !FcConfigBuildFonts(config)) {
    if (config != nullptr) {
      FcConfigDestroy(config);
    }
    throw std::runtime_error("text: the built-in font configuration could not be loaded");
  }
  // A FreeType-backed font map is required so the private fontconfig setup can be attached to it.
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (map == nullptr || !PANGO_IS_FC_FONT_MAP(map)) {
    FcConfigDestroy(config);
    throw std::runtime_error("text: no fontconfig font map available");
  }
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map keeps its own reference
  fontMap_ = map;

  // Fixed rendering options: renders must not depend on the desktop's
  // settings, so antialiasing, hinting and metric rounding are ours.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  // Both contexts get the same options, resolution and language, and differ only in base
  // direction.
  for (void** slot : {&ltrContext_, &rtlContext_}) {
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, 96.0);
    pango_context_set_round_glyph_positions(context, TRUE);
    pango_context_set_language(context, pango_language_from_string("en"));
    pango_context_set_base_dir(context, slot == &ltrContext_ ? PANGO_DIRECTION_LTR : PANGO_DIRECTION_RTL);
    *slot = context;
  }
  cairo_font_options_destroy(options);
}

TextEngine::~TextEngine() {
  ClearLayoutCache();
  // The cache is cleared first, dropping the engine's references to cached layouts; ShapedText
  // objects still held elsewhere keep their own layouts.
  g_object_unref(AsContext(ltrContext_));
  g_object_unref(AsContext(rtlContext_));
  g_object_unref(static_cast<PangoFontMap*>(fontMap_));
}

std::size_t TextEngine::FontRequestHash::operator()(const FontRequest& font) const { return HashFont(font); }

// Mixes in every ShapeRequest field, so hashing agrees with the defaulted operator== of CacheKey.
std::size_t TextEngine::CacheKeyHash::operator()(const CacheKey& key) const {
  std::size_t h = HashFont(key.Font);
  const ShapeRequest& r = key.Request;
  HashCombine(h, std::hash<std::string>()(r.Text));
  HashCombine(h, std::hash<int>()(r.Width));
  HashCombine(h, (r.Wrap ? 1u : 0u) | (r.Ellipsize ? 2u : 0u) | (r.RightToLeft ? 4u : 0u));
  HashCombine(h, std::hash<int>()(r.MaxLines));
  HashCombine(h, std::hash<int>()(r.TabWidth));
  HashCombine(h, std::hash<int>()(r.UnderlineStart));
  HashCombine(h, std::hash<int>()(r.UnderlineEnd));
  return h;
}

// Returns a new description that the caller must free. Weight 0 or below means normal; other
// values are clamped to 100..1000, so 50 becomes 100 and 1200 becomes 1000.
void* TextEngine::PangoDescription(const FontRequest& font, int emPixels) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.FaceName.empty() ? DefaultFace : font.FaceName.c_str());
  const int weight = font.Weight <= 0 ? FontRequest::NormalWeight : std::clamp(font.Weight, 100, 1000);
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(desc, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, static_cast<double>(emPixels) * PANGO_SCALE);
  return desc;
}

// Negative Height is an em size (-12 gives 12 px, capped at 2000), 0 gives the default, and
// positive is a cell height to fit.
int TextEngine::EmPixelsFor(const FontRequest& font) {
  if (font.Height < 0) {
    // Absurd sizes are clamped rather than refused: they would only make huge masks.
    return static_cast<int>(std::min(-static_cast<long long>(font.Height), 2000LL));
  }
  if (font.Height == 0) {
    return DefaultEmPixels;
  }
  // A cell height: find the em whose ascent + descent is that height, from
  // the font's proportions at a large reference size.
  constexpr int Reference = 200;
  auto* desc = static_cast<PangoFontDescription*>(PangoDescription(font, Reference));
  PangoFontMetrics* m =
      pango_context_get_metrics(AsContext(ltrContext_), desc, pango_language_from_string(LanguageFor(font.CharSet)));
  const double cell =
      static_cast<double>(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / PANGO_SCALE;
  pango_font_metrics_unref(m);
  pango_font_description_free(desc);
  // Example: Height 16 with a 232.8 px cell at the 200 px reference gives 16 * 200 / 232.8 = 13.7,
  // rounded to 14; capping at 2000 keeps height * Reference within int.
  const int height = std::min(font.Height, 2000);
  // Without usable metrics the cell height itself is used as the em size.
  if (cell <= 0) {
    return height;
  }
  return std::max(1, static_cast<int>(std::lround(height * Reference / cell)));
}

// Memoized per escapement-free font; references into the unordered_map stay valid when it
// rehashes, so the returned reference can be held.
const FontPixelMetrics& TextEngine::Metrics(const FontRequest& fontIn) {
  const FontRequest font = ShapingFont(fontIn);
  auto found = metrics_.find(font);
  if (found != metrics_.end()) {
    return found->second;
  }
  FontPixelMetrics result;
  result.EmPixels = EmPixelsFor(font);
  auto* desc = static_cast<PangoFontDescription*>(PangoDescription(font, result.EmPixels));
  PangoLanguage* language = pango_language_from_string(LanguageFor(font.CharSet));
  PangoFontMetrics* m = pango_context_get_metrics(AsContext(ltrContext_), desc, language);
  result.Ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
  result.Descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
  result.Height = result.Ascent + result.Descent;
  // Example: Height 16 and EmPixels 13 give InternalLeading 3.
  result.InternalLeading = std::max(0, result.Height - result.EmPixels);
  // Pango's line height beyond ascent plus descent, never negative.
  result.ExternalLeading = std::max(0, PANGO_PIXELS(pango_font_metrics_get_height(m)) - result.Height);
  result.AveCharWidth = std::max(1, PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m)));
  pango_font_metrics_unref(m);

  // The widest printable ASCII character, measured on one line of them all.
  std::string ascii;
  // The 95 printable ASCII characters, 0x20 to 0x7E.
  for (char c = 0x20; c < 0x7F; ++c) {
    ascii.push_back(c);
  }
  PangoLayout* layout = pango_layout_new(AsContext(ltrContext_));
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, ascii.data(), static_cast<int>(ascii.size()));
  int widest = 0;
  // All characters are single-byte ASCII, so byte index i is also character i.
  for (int i = 0; i < static_cast<int>(ascii.size()); ++i) {
    PangoRectangle pos;
    pango_layout_index_to_pos(layout, i, &pos);
    widest = std::max(widest, std::abs(pos.width));
  }
  // MaxCharWidth never falls below AveCharWidth.
  result.MaxCharWidth = std::max(result.AveCharWidth, PANGO_PIXELS(widest));
  g_object_unref(layout);
  pango_font_description_free(desc);
  return metrics_.emplace(font, result).first->second;
}

std::string TextEngine::ResolvedFamily(const FontRequest& fontIn, std::string_view sample) {
  const FontRequest font = ShapingFont(fontIn);
  const int em = Metrics(font).EmPixels;
  auto* desc = static_cast<PangoFontDescription*>(PangoDescription(font, em));
  std::string family;
  PangoFont* chosen = nullptr;
  // With no sample, the answer is the font map's first choice for the description.
  if (sample.empty()) {
    chosen = pango_font_map_load_font(static_cast<PangoFontMap*>(fontMap_), AsContext(ltrContext_), desc);
  } else {
    // The sample goes through ValidUtf8 before Pango sees it.
    const std::string text = ValidUtf8(sample);
    PangoLayout* layout = pango_layout_new(AsContext(ltrContext_));
    pango_layout_set_font_description(layout, desc);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(LanguageFor(font.CharSet))));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line != nullptr && line->runs != nullptr) {
      auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
      // The first run's font is the one Pango chose for the sample's start; a reference is taken
      // because the layout is released just below.
      chosen = static_cast<PangoFont*>(g_object_ref(run->item->analysis.font));
    }
    g_object_unref(layout);
  }
  if (chosen != nullptr) {
    PangoFontDescription* described = pango_font_describe(chosen);
    if (const char* name = pango_font_description_get_family(described)) {
      family = name;
    }
    pango_font_description_free(described);
    g_object_unref(chosen);
  }
  pango_font_description_free(desc);
  return family;
}

std::shared_ptr<ShapedText> TextEngine::ShapeUncached(const FontRequest& font, const ShapeRequest& request) {
  const FontPixelMetrics& metrics = Metrics(font);
  // auto_dir is switched off so the context's base direction holds even when the text's first
  // strong character points the other way.
  PangoLayout* layout = pango_layout_new(AsContext(request.RightToLeft ? rtlContext_ : ltrContext_));
  pango_layout_set_auto_dir(layout, FALSE);
  auto* desc = static_cast<PangoFontDescription*>(PangoDescription(font, metrics.EmPixels));
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(LanguageFor(font.CharSet))));
  // Font-level underline and strikeout cover the whole text.
  if (font.Underline) {
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (font.StrikeOut) {
    pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  }
  // The accelerator underline is added only for a non-empty range that starts at 0 or later.
  if (request.UnderlineStart >= 0 && request.UnderlineEnd > request.UnderlineStart) {
    PangoAttribute* accel = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    accel->start_index = static_cast<guint>(request.UnderlineStart);
    accel->end_index = static_cast<guint>(request.UnderlineEnd);
    pango_attr_list_insert(attrs, accel);
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  if (request.TabWidth > 0) {
    // One stop: Pango repeats the last interval for every further tab.
    PangoTabArray* tabs = pango_tab_array_new(1, TRUE);
    // TRUE means TabWidth is read in pixels.
    pango_tab_array_set_tab(tabs, 0, PANGO_TAB_LEFT, request.TabWidth);
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
  }
  // Width takes effect only with Wrap or Ellipsize; capping it at 1 << 20 px keeps the product
  // with PANGO_SCALE inside int.
  if (request.Width >= 0 && (request.Wrap || request.Ellipsize)) {
    pango_layout_set_width(layout, std::min(request.Width, 1 << 20) * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    if (request.Ellipsize) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      // Without wrapping each paragraph is one ellipsized line; with it the
      // layout keeps MaxLines lines and the last one ends in the ellipsis.
      pango_layout_set_height(layout, request.Wrap ? -std::max(1, request.MaxLines) : -1);
    }
  }
  // The text goes in last, after fonts, attributes, tabs and width are set.
  pango_layout_set_text(layout, request.Text.data(), static_cast<int>(request.Text.size()));
  // The new ShapedText takes over the layout's only reference.
  return std::make_shared<ShapedText>(layout, metrics);
}

std::shared_ptr<ShapedText> TextEngine::Shape(const FontRequest& fontIn, const ShapeRequest& request) {
  const FontRequest font = ShapingFont(fontIn);
  // Capacity 0 bypasses the cache completely, neither looking up nor storing.
  if (capacity_ == 0) {
    return ShapeUncached(font, request);
  }
  CacheKey key{font, request};
  auto found = cache_.find(key);
  if (found != cache_.end()) {
    // A hit moves its entry to the front in O(1); list iterators held in cache_ stay valid through
    // the splice.
    lru_.splice(lru_.begin(), lru_, found->second);
    return found->second->second;
  }
  auto shaped = ShapeUncached(font, request);
  // A layout that alone costs more than the budget is returned but never cached.
  if (shaped->CostBytes() > budget_) {
    return shaped;
  }
  // The key is moved into the list, and the map key is copied from that list entry.
  lru_.emplace_front(std::move(key), shaped);
  cache_.emplace(lru_.front().first, lru_.begin());
  cachedBytes_ += shaped->CostBytes();
  // The new entry sits at the front and costs no more than the budget, so trimming removes only
  // older entries.
  TrimCache();
  return shaped;
}

void TextEngine::TrimCache() {
  // Evicts from the back of the list, which holds the least recently used entry, until both limits
  // hold.
  while (!lru_.empty() && (cache_.size() > capacity_ || cachedBytes_ > budget_)) {
    cachedBytes_ -= lru_.back().second->CostBytes();
    cache_.erase(lru_.back().first);
    lru_.pop_back();
  }
}

// Lowering the capacity evicts at once; 0 empties the cache.
void TextEngine::SetLayoutCacheCapacity(std::size_t entries) {
  capacity_ = entries;
  TrimCache();
}

void TextEngine::SetLayoutCacheBudget(std::size_t bytes) {
  budget_ = bytes;
  TrimCache();
}

// Callers still holding shared_ptrs to cleared layouts keep them alive.
void TextEngine::ClearLayoutCache() {
  cache_.clear();
  lru_.clear();
  cachedBytes_ = 0;
}
