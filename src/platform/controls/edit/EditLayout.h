#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/controls/edit/EditModel.h"
#include "platform/controls/edit/PrefixSums.h"
#include "platform/text/FontRequest.h"
#include "platform/text/TextEngine.h"

// Lines of an edit control's text: each paragraph is wrapped to the view's
// width (or kept as one line) by the text engine, laid out only when a caller
// needs it. Paragraphs nobody has looked at count an estimate of their lines,
// so a long text loads and scrolls without shaping what is never shown; a
// question about exact line numbers (the EM_* line messages) measures every
// paragraph up to the one it asks about.
//
// The view's top is kept as (paragraph, line in paragraph), so measuring
// paragraphs above it never makes the view jump.
class EditLayout {
 public:
  struct LineRef {
    int Paragraph = 0;
    int Line = 0;  // visual line within the paragraph
    friend auto operator<=>(const LineRef&, const LineRef&) = default;
  };

  struct VisibleLine {
    LineRef Ref;
    int Y = 0;      // top of the line in view coordinates
    int Start = 0;  // positions of the line's first character and its end
    int End = 0;
    std::shared_ptr<ShapedText> Shaped;  // the paragraph's layout; the line is Ref.Line in it
  };

  struct ScrollNumbers {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
  };

  EditLayout(EditModel& model, const FontRequest& font);
  ~EditLayout();
  EditLayout(const EditLayout&) = delete;
  EditLayout& operator=(const EditLayout&) = delete;

  void SetFont(const FontRequest& font);
  const FontRequest& Font() const { return font_; }
  // Wrapping at word boundaries to the view width (multi-line edits without
  // a horizontal scroll bar), or one line per paragraph.
  void SetWrap(bool wrap);
  bool Wrap() const { return wrap_; }
  // Size of the text area in pixels (the client area less the margins).
  void SetViewSize(int width, int height);
  int ViewWidth() const { return width_; }
  int ViewHeight() const { return height_; }

  int LineHeight() const { return metrics_.Height; }
  int AveCharWidth() const { return metrics_.AveCharWidth; }
  // Whole lines that fit into the view; at least 1.
  int VisibleLineCount() const;

  // Line numbering as it stands (estimated for paragraphs not yet measured).
  int LineCount() const { return static_cast<int>(lineCounts_.Total()); }
  int FirstVisibleLine() const;
  LineRef Top() const { return top_; }
  int XOffset() const { return xOffset_; }
  void SetXOffset(int x);
  ScrollNumbers VerticalScroll() const;
  // Sideways numbers in pixels when not wrapping: the range covers the widest
  // line in view and the view itself where it stands; the position is the
  // x offset. Lines out of view are not measured for it.
  ScrollNumbers HorizontalScroll();

  // Moves the view's top to `line` (clamped so that the view stays full
  // where the text allows); returns whether the top changed.
  bool ScrollToLine(int line);
  bool ScrollBy(int lines);
  // Scrolls the least needed to show the line holding `position` (and, when
  // not wrapping, its x); returns whether anything moved.
  bool ScrollIntoView(int position);

  // Exact numbering: measures paragraphs as far as needed.
  int ExactLineCount();
  int LineFromPosition(int position);
  int LineIndex(int line);   // position of the line's start; -1 past the last line
  int LineLength(int line);  // characters on the line, without the paragraph's break
  LineRef RefOfLine(int line);

  // Caret and hit-testing.
  LineRef LineOf(int position);
  int LineStart(LineRef ref);
  int LineEnd(LineRef ref);  // where End puts the caret on that line
  bool NextLine(LineRef& ref);
  bool PreviousLine(LineRef& ref);
  int CaretX(int position);
  POINT CaretPoint(int position);  // view coordinates of the caret's top
  int PositionAt(LineRef ref, int x);
  int PositionFromPoint(int x, int y);
  // One caret step in visual order (direction < 0 left, > 0 right).
  int MoveVisually(int position, int direction);

  std::vector<VisibleLine> VisibleLines();

  // How many paragraphs were laid out by the text engine (for tests and
  // benchmarks that check no step grows with the text).
  std::size_t LayoutCount() const { return layoutCount_; }

 private:
  struct ParagraphInfo {
    bool Exact = false;
    std::vector<int> LineStarts;  // characters; set when Exact
    std::shared_ptr<ShapedText> Shaped;
  };

  ParagraphInfo& Info(int paragraph);
  void ParagraphsChanged(int first, int removed, int inserted);
  void ResetAll();
  int Estimate(int paragraph) const;
  void Measure(int paragraph);
  const std::shared_ptr<ShapedText>& Shaped(int paragraph);
  int LinesOf(int paragraph) const { return static_cast<int>(lineCounts_.Value(static_cast<std::size_t>(paragraph))); }
  int GlobalLine(LineRef ref) const;
  void ClampTop();
  void MeasureThrough(int paragraph);
  bool IsLastRef(LineRef ref);

  EditModel& model_;
  FontRequest font_;
  FontPixelMetrics metrics_;
  bool wrap_ = true;
  int width_ = 0;
  int height_ = 0;
  // What is known of each paragraph beyond its estimate; none for the many
  // nobody has looked at.
  std::vector<std::unique_ptr<ParagraphInfo>> paragraphs_;
  PrefixSums lineCounts_;
  int measuredPrefix_ = 0;  // paragraphs [0, measuredPrefix_) are all Exact
  LineRef top_;
  int xOffset_ = 0;
  std::deque<int> shapedRecently_;
  std::size_t layoutCount_ = 0;
};
