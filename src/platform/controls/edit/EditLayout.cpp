/*
 * Maps text positions to display lines and back for an EditModel, wrapping paragraphs to the view
 * width when wrap_ is set. Each paragraph starts with an estimated line count in lineCounts_: its
 * length times the average character width, divided by the view width. lineCounts_ answers prefix
 * sums (Before) and line-to-paragraph lookups (Find). Measure replaces an estimate with exact line
 * starts taken from the shaped text, and only the KeptLayouts most recently shaped paragraphs keep
 * their shaped text. The model reports paragraph changes through the listener set in the
 * constructor and cleared in the destructor, and ParagraphsChanged adjusts top_ and
 * measuredPrefix_ in response.
 */
#include "platform/controls/edit/EditLayout.h"

#include <algorithm>

#include "platform/text/RawBytes.h"

namespace {

// Laid-out paragraphs kept for drawing and caret work; the rest keep only
// their line starts.
constexpr std::size_t KeptLayouts = 256;

// Counts the UTF-8 characters in the first `bytes` bytes by skipping continuation bytes
// (10xxxxxx), stopping at the end of the text. For "é" followed by "a" (3 bytes), bytes 2 gives 1
// and bytes 3 gives 2.
int CharsInBytes(std::string_view text, int bytes) {
  int chars = 0;
  for (int i = 0; i < bytes && i < static_cast<int>(text.size()); ++i) {
    if ((static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
      ++chars;
    }
  }
  return chars;
}

}  // namespace

EditLayout::EditLayout(EditModel& model, const FontRequest& font) : model_(model), font_(font) {
  metrics_ = TextEngine::Instance().Metrics(font_);
  // The listener captures this, so the destructor has to clear it before the layout is destroyed.
  model_.SetListener([this](int first, int removed, int inserted) { ParagraphsChanged(first, removed, inserted); });
  ResetAll();
}

EditLayout::~EditLayout() { model_.SetListener(nullptr); }

void EditLayout::SetFont(const FontRequest& font) {
  font_ = font;
  metrics_ = TextEngine::Instance().Metrics(font_);
  ResetAll();
}

void EditLayout::SetWrap(bool wrap) {
  if (wrap != wrap_) {
    wrap_ = wrap;
    xOffset_ = 0;
    ResetAll();
  }
}

void EditLayout::SetViewSize(int width, int height) {
  // The width matters only when wrapping; a change of height alone just clamps the top again.
  const bool rewrap = wrap_ && width != width_;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (rewrap) {
    ResetAll();
  } else {
    ClampTop();
  }
}

// The result is at least 1 even for a zero view or font height, so paging always moves.
int EditLayout::VisibleLineCount() const { return std::max(1, height_ / std::max(1, metrics_.Height)); }

// A 100-character paragraph at average width 7 in a 300-pixel view is 700 pixels, which rounds up
// to 3 lines; an empty paragraph still counts as 1.
int EditLayout::Estimate(int paragraph) const {
  if (!wrap_) {
    return 1;
  }
  const long long pixels = static_cast<long long>(model_.ParagraphLength(paragraph)) * metrics_.AveCharWidth;
  const long long width = std::max(1, width_);
  return static_cast<int>(std::max<long long>(1, (pixels + width - 1) / width));
}

EditLayout::ParagraphInfo& EditLayout::Info(int paragraph) {
  // Infos are created on first use; a null slot means nothing is known about the paragraph beyond
  // its estimate.
  std::unique_ptr<ParagraphInfo>& info = paragraphs_[static_cast<std::size_t>(paragraph)];
  if (!info) {
    info = std::make_unique<ParagraphInfo>();
  }
  return *info;
}

void EditLayout::ResetAll() {
  const int count = model_.ParagraphCount();
  paragraphs_.clear();
  paragraphs_.resize(static_cast<std::size_t>(count));
  // Drops every measured and shaped paragraph; the font, wrapping and wrap-width changes all come
  // through here.
  paragraphs_.shrink_to_fit();
  shapedRecently_.clear();
  std::vector<long long> lines(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    lines[static_cast<std::size_t>(i)] = Estimate(i);
  }
  lineCounts_.Assign(lines);
  // measuredPrefix_ counts the leading paragraphs whose line counts are exact, so global line
  // numbers inside them are exact too.
  measuredPrefix_ = 0;
  // The top keeps its paragraph if that paragraph still exists, but goes to its first line because
  // the wrapping within it may change.
  top_.Paragraph = std::min(top_.Paragraph, count - 1);
  top_.Line = 0;
  ClampTop();
}

void EditLayout::ParagraphsChanged(int first, int removed, int inserted) {
  // Paragraphs from first onward may have changed, so exact numbering is trusted only before
  // first.
  measuredPrefix_ = std::min(measuredPrefix_, first);
  if (removed == 1 && inserted == 1) {
    // Typing inside a paragraph: only that paragraph is measured again.
    paragraphs_[static_cast<std::size_t>(first)].reset();
    lineCounts_.Set(static_cast<std::size_t>(first), Estimate(first));
  } else {
    // Any other change shifts paragraph indexes, so the recently-shaped list would point at the
    // wrong paragraphs; their shaped text is dropped and the list is cleared.
    for (int index : shapedRecently_) {
      if (index < static_cast<int>(paragraphs_.size()) && paragraphs_[static_cast<std::size_t>(index)]) {
        paragraphs_[static_cast<std::size_t>(index)]->Shaped.reset();
      }
    }
    shapedRecently_.clear();
    const auto at = paragraphs_.begin() + first;
    paragraphs_.erase(at, at + removed);
    std::vector<std::unique_ptr<ParagraphInfo>> fresh(static_cast<std::size_t>(inserted));
    paragraphs_.insert(paragraphs_.begin() + first, std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
    // The counts are rebuilt: exact counts are kept for measured paragraphs that survive, and new
    // paragraphs get estimates.
    std::vector<long long> lines(paragraphs_.size());
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
      lines[i] = paragraphs_[i] && paragraphs_[i]->Exact ? static_cast<long long>(paragraphs_[i]->LineStarts.size())
                                                         : Estimate(static_cast<int>(i));
    }
    lineCounts_.Assign(lines);
    // A top after the changed range moves by the change in paragraph count; a top inside the range
    // goes to the first line of the first changed paragraph. For example, with the top at
    // paragraph 10 and paragraphs 3–4 replaced by one (removed 2, inserted 1), the top becomes 9.
    if (top_.Paragraph >= first + removed) {
      top_.Paragraph += inserted - removed;
    } else if (top_.Paragraph >= first) {
      top_ = {first, 0};
    }
  }
  top_.Paragraph = std::clamp(top_.Paragraph, 0, model_.ParagraphCount() - 1);
  ClampTop();
}

void EditLayout::Measure(int paragraph) {
  ParagraphInfo& info = Info(paragraph);
  // An exact paragraph stays as it is until ParagraphsChanged or ResetAll discards its info.
  if (info.Exact) {
    return;
  }
  const std::shared_ptr<ShapedText>& shaped = Shaped(paragraph);
  const std::string_view text = model_.Paragraph(paragraph);
  info.LineStarts.clear();
  int chars = 0;
  int bytes = 0;
  // The shaped lines give their starts as byte offsets, and they are stored as character offsets
  // by counting only the bytes since the previous start. Shaped lines at bytes 0 and 12, with the
  // first 12 bytes holding 10 characters, give starts 0 and 10.
  for (int i = 0; i < shaped->LineCount(); ++i) {
    const int start = shaped->LineAt(i).StartByte;
    chars += CharsInBytes(std::string_view(text).substr(static_cast<std::size_t>(bytes)), start - bytes);
    bytes = start;
    info.LineStarts.push_back(chars);
  }
  // Every paragraph has at least one line starting at 0, even when shaping yields no lines.
  if (info.LineStarts.empty()) {
    info.LineStarts.push_back(0);
  }
  info.Exact = true;
  // The exact count replaces the estimate, which shifts every later global line number.
  lineCounts_.Set(static_cast<std::size_t>(paragraph), static_cast<long long>(info.LineStarts.size()));
}

const std::shared_ptr<ShapedText>& EditLayout::Shaped(int paragraph) {
  ParagraphInfo& info = Info(paragraph);
  if (!info.Shaped) {
    ShapeRequest request;
    // Kept raw bytes and NUL show as placeholders of the same byte length.
    request.Text = ShownText(model_.Paragraph(paragraph));
    // A width of -1 shapes an unwrapped paragraph as one unbroken line; tab stops fall every 8
    // average character widths.
    request.Width = wrap_ ? std::max(1, width_) : -1;
    request.Wrap = wrap_;
    request.TabWidth = 8 * std::max(1, metrics_.AveCharWidth);
    info.Shaped = TextEngine::Instance().Shape(font_, request);
    ++layoutCount_;
    shapedRecently_.push_back(paragraph);
    // Once the list passes KeptLayouts entries, the oldest entry loses its shaped text. An index
    // can appear in the list more than once, so the paragraph just shaped is never cleared.
    if (shapedRecently_.size() > KeptLayouts) {
      const int old = shapedRecently_.front();
      shapedRecently_.pop_front();
      if (old != paragraph && old < static_cast<int>(paragraphs_.size()) &&
          paragraphs_[static_cast<std::size_t>(old)]) {
        paragraphs_[static_cast<std::size_t>(old)]->Shaped.reset();
      }
    }
  }
  return info.Shaped;
}

int EditLayout::GlobalLine(LineRef ref) const {
  // A global line number is the lines of all earlier paragraphs plus the line within this one; it
  // is exact only up to measuredPrefix_ and estimated after it.
  return static_cast<int>(lineCounts_.Before(static_cast<std::size_t>(ref.Paragraph))) + ref.Line;
}

int EditLayout::FirstVisibleLine() const { return GlobalLine(top_); }

void EditLayout::SetXOffset(int x) { xOffset_ = wrap_ ? 0 : std::max(0, x); }

EditLayout::ScrollNumbers EditLayout::VerticalScroll() const {
  // The vertical range runs from 0 to the last line, with one view's lines as the page and the top
  // line as the position.
  return ScrollNumbers{0, std::max(0, LineCount() - 1), VisibleLineCount(), FirstVisibleLine()};
}

EditLayout::ScrollNumbers EditLayout::HorizontalScroll() {
  if (wrap_)
    return ScrollNumbers{0, 0, 0, 0};
  int widest = 0;
  // Only the lines on screen count toward the horizontal range, so the range can change as the
  // view scrolls.
  for (const VisibleLine& line : VisibleLines())
    if (line.Shaped)
      widest = std::max(widest, line.Shaped->LineAt(line.Ref.Line).Width);
  // One pixel more for a caret standing after the last character.
  const int extent = std::max(widest + 1, xOffset_ + width_);
  // The range always reaches the current offset plus one view, so the position stays valid. With
  // widest 500, width 300 and offset 0, the extent is 501 and the maximum 500.
  return ScrollNumbers{0, std::max(0, extent - 1), std::max(0, width_), xOffset_};
}

bool EditLayout::NextLine(LineRef& ref) {
  // The paragraph is measured first, so its line count is exact before the test.
  Measure(ref.Paragraph);
  if (ref.Line + 1 < LinesOf(ref.Paragraph)) {
    ++ref.Line;
    return true;
  }
  if (ref.Paragraph + 1 < model_.ParagraphCount()) {
    ref = {ref.Paragraph + 1, 0};
    return true;
  }
  return false;
}

bool EditLayout::PreviousLine(LineRef& ref) {
  if (ref.Line > 0) {
    // Clamps a Line past the paragraph's end, such as the 1 << 30 that ScrollToLine puts in top_.
    ref.Line = std::min(ref.Line - 1, LinesOf(ref.Paragraph) - 1);
    return true;
  }
  if (ref.Paragraph > 0) {
    // The previous paragraph is measured so that its last line is found exactly.
    Measure(ref.Paragraph - 1);
    ref = {ref.Paragraph - 1, LinesOf(ref.Paragraph - 1) - 1};
    return true;
  }
  return false;
}

bool EditLayout::IsLastRef(LineRef ref) {
  Measure(ref.Paragraph);
  return ref.Paragraph + 1 == model_.ParagraphCount() && ref.Line + 1 >= LinesOf(ref.Paragraph);
}

void EditLayout::ClampTop() {
  if (paragraphs_.empty()) {
    return;
  }
  // Clamps the line into the measured paragraph, then counts lines from the top downward, up to
  // one view's worth.
  Measure(top_.Paragraph);
  top_.Line = std::clamp(top_.Line, 0, LinesOf(top_.Paragraph) - 1);
  // Keep the view full: when fewer lines than a view's worth follow the
  // top, pull the top back from the end of the text.
  const int visible = VisibleLineCount();
  LineRef probe = top_;
  int below = 1;
  while (below < visible && NextLine(probe)) {
    ++below;
  }
  if (below < visible) {
    LineRef back = probe;
    for (int i = 1; i < visible && PreviousLine(back);) {
      ++i;
    }
    if (back < top_) {
      top_ = back;
    }
  }
}

bool EditLayout::ScrollToLine(int line) {
  const LineRef before = top_;
  line = std::max(0, line);
  if (line >= LineCount()) {
    // Past the end, the top becomes the last paragraph with a huge line, which ClampTop brings
    // back to a full last view.
    top_ = {model_.ParagraphCount() - 1, 1 << 30};
  } else {
    // Find gives the paragraph that holds the global line, working from counts that may be
    // estimates.
    const auto paragraph = static_cast<int>(lineCounts_.Find(line));
    top_ = {paragraph, line - static_cast<int>(lineCounts_.Before(static_cast<std::size_t>(paragraph)))};
  }
  ClampTop();
  return top_ != before;
}

bool EditLayout::ScrollBy(int lines) {
  const LineRef before = top_;
  // The steps stop at either end of the text; the result tells whether the top moved at all.
  for (; lines > 0 && NextLine(top_); --lines) {
  }
  for (; lines < 0 && PreviousLine(top_); ++lines) {
  }
  ClampTop();
  return top_ != before;
}

bool EditLayout::ScrollIntoView(int position) {
  const LineRef before = top_;
  const int beforeX = xOffset_;
  const LineRef ref = LineOf(position);
  const int visible = VisibleLineCount();
  // A caret above the view becomes the top line.
  if (ref < top_) {
    top_ = ref;
  } else {
    // Walk at most one view's worth from the top, so a far caret costs the
    // same as a near one.
    LineRef probe = top_;
    int steps = 0;
    while (probe < ref && steps < visible && NextLine(probe)) {
      ++steps;
    }
    // A caret below the view, or more than one view away, goes onto the last visible line: the top
    // is found by walking back one view's worth minus one.
    if (probe != ref || steps >= visible) {
      LineRef back = ref;
      for (int i = 1; i < visible && PreviousLine(back); ++i) {
      }
      top_ = back;
    }
  }
  ClampTop();
  if (!wrap_) {
    const int x = CaretX(position);
    const int width = std::max(1, width_);
    if (x < xOffset_) {
      // The horizontal offset leaves a quarter of the width between the caret and the edge it
      // crossed. With width 400, offset 0 and caret x 500, the new offset is 200 and the caret
      // sits at 300 in the view.
      xOffset_ = std::max(0, x - width / 4);
    } else if (x >= xOffset_ + width) {
      xOffset_ = x - width + width / 4;
    }
  }
  return top_ != before || xOffset_ != beforeX;
}

void EditLayout::MeasureThrough(int paragraph) {
  // Measures paragraphs in order from measuredPrefix_, so each call resumes where the previous one
  // stopped.
  for (; measuredPrefix_ <= paragraph && measuredPrefix_ < model_.ParagraphCount(); ++measuredPrefix_) {
    Measure(measuredPrefix_);
  }
}

int EditLayout::ExactLineCount() {
  MeasureThrough(model_.ParagraphCount() - 1);
  return LineCount();
}

int EditLayout::LineFromPosition(int position) {
  const LineRef ref = LineOf(position);
  // Every paragraph up to the caret's is measured, so the global number is exact.
  MeasureThrough(ref.Paragraph);
  return GlobalLine(ref);
}

EditLayout::LineRef EditLayout::RefOfLine(int line) {
  if (line < 0) {
    return {-1, -1};
  }
  // Measure paragraphs until the exact numbering covers the line.
  while (measuredPrefix_ < model_.ParagraphCount() &&
         lineCounts_.Before(static_cast<std::size_t>(measuredPrefix_)) <= line) {
    // Each pass measures one more paragraph. The loop stops once the lines before measuredPrefix_
    // exceed the asked line, which means the line falls in an exactly measured paragraph.
    MeasureThrough(measuredPrefix_);
  }
  const auto paragraph = static_cast<int>(lineCounts_.Find(line));
  // A line past the last one finds no paragraph and is reported as {-1, -1}.
  if (paragraph >= model_.ParagraphCount()) {
    return {-1, -1};
  }
  return {paragraph, line - static_cast<int>(lineCounts_.Before(static_cast<std::size_t>(paragraph)))};
}

int EditLayout::LineIndex(int line) {
  if (line < 0) {
    return -1;
  }
  const LineRef ref = RefOfLine(line);
  return ref.Paragraph < 0 ? -1 : LineStart(ref);
}

int EditLayout::LineLength(int line) {
  const LineRef ref = RefOfLine(line);
  if (ref.Paragraph < 0) {
    return 0;
  }
  const ParagraphInfo& info = Info(ref.Paragraph);
  const auto next = static_cast<std::size_t>(ref.Line + 1);
  // The last line of a paragraph runs to the paragraph's end, and every other line runs to the
  // next start; no line break is counted.
  const int end = next < info.LineStarts.size() ? info.LineStarts[next] : model_.ParagraphLength(ref.Paragraph);
  return end - info.LineStarts[static_cast<std::size_t>(ref.Line)];
}

EditLayout::LineRef EditLayout::LineOf(int position) {
  const EditModel::Place place = model_.PlaceOf(position);
  Measure(place.Paragraph);
  const std::vector<int>& starts = Info(place.Paragraph).LineStarts;
  const auto it = std::upper_bound(starts.begin(), starts.end(), place.Offset);
  return {place.Paragraph, static_cast<int>(it - starts.begin()) - 1};
}

int EditLayout::LineStart(LineRef ref) {
  Measure(ref.Paragraph);
  const std::vector<int>& starts = Info(ref.Paragraph).LineStarts;
  // Out-of-range lines clamp to the paragraph's first or last line.
  const int line = std::clamp(ref.Line, 0, static_cast<int>(starts.size()) - 1);
  return model_.PositionOf({ref.Paragraph, starts[static_cast<std::size_t>(line)]});
}

int EditLayout::LineEnd(LineRef ref) {
  Measure(ref.Paragraph);
  const std::vector<int>& starts = Info(ref.Paragraph).LineStarts;
  const auto next = static_cast<std::size_t>(ref.Line + 1);
  if (next >= starts.size()) {
    return model_.PositionOf({ref.Paragraph, model_.ParagraphLength(ref.Paragraph)});
  }
  // A line that wrapped after a blank ends before the blank, so the caret
  // stays on this line rather than showing at the start of the next.
  const int end = starts[next];
  const std::string_view text = model_.Paragraph(ref.Paragraph);
  // Converts the character offset end-1 into the byte index of the line's last character.
  const int byte = Utf8ByteOffset(text, end - 1);
  const bool blank = text[static_cast<std::size_t>(byte)] == ' ' || text[static_cast<std::size_t>(byte)] == '\t';
  return model_.PositionOf({ref.Paragraph, blank ? end - 1 : end});
}

int EditLayout::CaretX(int position) {
  const EditModel::Place place = model_.PlaceOf(position);
  const std::shared_ptr<ShapedText>& shaped = Shaped(place.Paragraph);
  int line = 0;
  int x = 0;
  // CaretPosition also reports a line, which is not used here.
  shaped->CaretPosition(Utf8ByteOffset(model_.Paragraph(place.Paragraph), place.Offset), line, x);
  return x;
}

POINT EditLayout::CaretPoint(int position) {
  const LineRef ref = LineOf(position);
  // y is in view pixels from the top line, and is negative for a position above the view.
  const int y = (GlobalLine(ref) - FirstVisibleLine()) * metrics_.Height;
  return POINT{CaretX(position) - xOffset_, y};
}

int EditLayout::PositionAt(LineRef ref, int x) {
  Measure(ref.Paragraph);
  const std::vector<int>& starts = Info(ref.Paragraph).LineStarts;
  const int line = std::clamp(ref.Line, 0, static_cast<int>(starts.size()) - 1);
  const std::string_view text = model_.Paragraph(ref.Paragraph);
  const int byte = Shaped(ref.Paragraph)->HitTest(line, x);
  int offset = CharsInBytes(text, byte);
  const auto next = static_cast<std::size_t>(line + 1);
  if (next < starts.size() && offset >= starts[next]) {
    offset = starts[next] - 1;
  }
  return model_.PositionOf({ref.Paragraph, offset});
}

int EditLayout::PositionFromPoint(int x, int y) {
  const int height = std::max(1, metrics_.Height);
  // Rounds toward minus infinity, so a point just above the view (y = -1) is line -1 rather than
  // 0; the walk is limited to two views in either direction.
  int lines = y >= 0 ? y / height : -((-y + height - 1) / height);
  const int limit = 2 * VisibleLineCount();
  lines = std::clamp(lines, -limit, limit);
  LineRef ref = top_;
  for (; lines > 0 && NextLine(ref); --lines) {
  }
  for (; lines < 0 && PreviousLine(ref); ++lines) {
  }
  // x comes in view coordinates and is shifted by the horizontal scroll.
  return PositionAt(ref, x + xOffset_);
}

int EditLayout::MoveVisually(int position, int direction) {
  const EditModel::Place place = model_.PlaceOf(position);
  const std::string_view text = model_.Paragraph(place.Paragraph);
  const int moved = Shaped(place.Paragraph)->MoveCaretVisually(Utf8ByteOffset(text, place.Offset), direction);
  // A result below 0 or beyond the paragraph's bytes means the move ran off the paragraph. It then
  // goes to the end of the previous paragraph or the start of the next, and at either end of the
  // text the position stays.
  if (moved < 0) {
    return place.Paragraph > 0 ? model_.PositionOf({place.Paragraph - 1, model_.ParagraphLength(place.Paragraph - 1)})
                               : position;
  }
  if (moved > static_cast<int>(text.size())) {
    return place.Paragraph + 1 < model_.ParagraphCount() ? model_.PositionOf({place.Paragraph + 1, 0}) : position;
  }
  return model_.PositionOf({place.Paragraph, CharsInBytes(text, moved)});
}

std::vector<EditLayout::VisibleLine> EditLayout::VisibleLines() {
  std::vector<VisibleLine> lines;
  const int visible = VisibleLineCount();
  // A partly shown line at the bottom is drawn too.
  const int count = visible + (height_ % std::max(1, metrics_.Height) != 0 ? 1 : 0);
  LineRef ref = top_;
  for (int i = 0; i < count; ++i) {
    Measure(ref.Paragraph);
    VisibleLine line;
    line.Ref = ref;
    line.Y = i * metrics_.Height;
    line.Start = LineStart(ref);
    const std::vector<int>& starts = Info(ref.Paragraph).LineStarts;
    const auto next = static_cast<std::size_t>(ref.Line + 1);
    // End is the next line's start, so a line's range includes any blank it wrapped after, unlike
    // LineEnd.
    line.End =
        model_.PositionOf({ref.Paragraph, next < starts.size() ? starts[next] : model_.ParagraphLength(ref.Paragraph)});
    line.Shaped = Shaped(ref.Paragraph);
    lines.push_back(std::move(line));
    // The loop stops early at the end of the text, so fewer than count lines can come back.
    if (!NextLine(ref)) {
      break;
    }
  }
  return lines;
}
