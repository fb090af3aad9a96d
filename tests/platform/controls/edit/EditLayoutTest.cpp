#include "platform/controls/edit/EditLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

FontRequest MemoFont() {
  FontRequest font;
  font.FaceName = "MS Sans Serif";
  font.Height = -11;
  font.Weight = FontRequest::BoldWeight;
  return font;
}

class EditLayoutTest : public testing::Test {
 protected:
  EditModel model;
  EditLayout layout{model, MemoFont()};
};

TEST_F(EditLayoutTest, WrapsAtWordsAndNumbersVisualLines) {
  // Each word is about 5 average characters wide; a 100 pixel view holds
  // two or three of them.
  model.SetText("alpha beta gamma delta epsilon zeta eta theta\nshort\n\nlast");
  layout.SetViewSize(100, 200);
  const int lines = layout.ExactLineCount();
  ASSERT_GT(lines, 5);  // the first paragraph wraps, the others are one line each
  int previousStart = -1;
  for (int line = 0; line < lines; ++line) {
    const int start = layout.LineIndex(line);
    ASSERT_GT(start, previousStart) << line;
    previousStart = start;
    EXPECT_EQ(layout.LineFromPosition(start), line);
    if (start > 0 && line < lines - 3) {
      // Wrapped lines begin right after a blank.
      EXPECT_EQ(model.TextRange(start - 1, start), " ") << line;
    }
    const EditLayout::LineRef ref = layout.RefOfLine(line);
    EXPECT_LE(layout.CaretX(start + layout.LineLength(line)) - layout.CaretX(start), 100) << line;
    EXPECT_EQ(layout.LineStart(ref), start);
  }
  EXPECT_EQ(layout.LineIndex(lines), -1);
  EXPECT_EQ(layout.LineIndex(lines - 1), model.Length() - 4);
  EXPECT_EQ(layout.LineLength(lines - 2), 0);  // the empty paragraph
  EXPECT_EQ(layout.LineLength(lines - 3), 5);

  layout.SetWrap(false);
  EXPECT_EQ(layout.ExactLineCount(), 4);
  EXPECT_EQ(layout.LineFromPosition(model.Length()), 3);
}

TEST_F(EditLayoutTest, CaretPointsAndHitsAgree) {
  model.SetText("The quick brown fox\njumps over the lazy dog");
  layout.SetViewSize(300, 100);
  for (int position = 0; position <= model.Length(); ++position) {
    if (position == 20) {
      continue;  // between CR and LF
    }
    const POINT p = layout.CaretPoint(position);
    EXPECT_EQ(layout.PositionFromPoint(p.x, p.y + 3), position) << position;
    EXPECT_EQ(layout.PositionFromPoint(p.x + 1, p.y + 3), position) << position;  // nearest boundary
  }
  // Left of the text and past the line's end clamp to the line.
  EXPECT_EQ(layout.PositionFromPoint(-20, 2), 0);
  EXPECT_EQ(layout.PositionFromPoint(1000, 2), 19);
  EXPECT_EQ(layout.PositionFromPoint(1000, layout.LineHeight() + 2), model.Length());
  EXPECT_EQ(layout.PositionFromPoint(-5, 1000), model.PositionOf({1, 0}));  // below the text: the last line
}

TEST_F(EditLayoutTest, CaretMovesInVisualOrderThroughAnArabicRun) {
  // "ab " + three Arabic letters + " cd": stepping right goes through the
  // Arabic run from its visual left end, which is its logical end.
  model.SetText("ab \xD8\xB3\xD9\x84\xD9\x85 cd");
  layout.SetViewSize(400, 50);
  std::vector<int> visited{0};
  std::vector<int> xs{layout.CaretX(0)};
  for (int guard = 0; guard < 20; ++guard) {
    const int next = layout.MoveVisually(visited.back(), 1);
    if (next == visited.back()) {
      break;
    }
    visited.push_back(next);
  }
  ASSERT_EQ(visited.back(), model.Length());
  // Every boundary is reached, and inside the Arabic run the logical
  // positions go down while the caret goes right.
  EXPECT_EQ(std::set<int>(visited.begin(), visited.end()).size(), 10u);
  bool wentBack = false;
  for (std::size_t i = 1; i < visited.size(); ++i) {
    wentBack = wentBack || visited[i] < visited[i - 1];
  }
  EXPECT_TRUE(wentBack);
  // Stepping left retraces the same path.
  int position = model.Length();
  for (std::size_t i = visited.size() - 1; i > 0; --i) {
    position = layout.MoveVisually(position, -1);
    EXPECT_EQ(position, visited[i - 1]);
  }
  // Inside the run a later position stands further left, and a hit there
  // finds it again.
  EXPECT_GT(layout.CaretX(4), layout.CaretX(5));
  EXPECT_EQ(layout.PositionFromPoint(layout.CaretX(5), 2), 5);
}

TEST_F(EditLayoutTest, ScrollNumbersStayInStepAndTheViewStaysFull) {
  std::string text;
  for (int i = 0; i < 100; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  model.SetText(text);  // 101 paragraphs, the last empty
  layout.SetViewSize(200, 10 * layout.LineHeight() + 3);
  EXPECT_EQ(layout.VisibleLineCount(), 10);
  EXPECT_TRUE(layout.ScrollToLine(1000));
  EditLayout::ScrollNumbers numbers = layout.VerticalScroll();
  EXPECT_EQ(numbers.Max, 100);
  EXPECT_EQ(numbers.Page, 10);
  EXPECT_EQ(numbers.Pos, 91);  // the last line at the bottom, never past it
  EXPECT_FALSE(layout.ScrollBy(5));
  EXPECT_TRUE(layout.ScrollBy(-95));
  EXPECT_EQ(layout.FirstVisibleLine(), 0);
  // Scrolling the caret into view moves the least needed.
  EXPECT_TRUE(layout.ScrollIntoView(model.PositionOf({30, 0})));
  EXPECT_EQ(layout.FirstVisibleLine(), 21);
  EXPECT_FALSE(layout.ScrollIntoView(model.PositionOf({25, 0})));
  EXPECT_TRUE(layout.ScrollIntoView(model.PositionOf({5, 0})));
  EXPECT_EQ(layout.FirstVisibleLine(), 5);
  const auto visible = layout.VisibleLines();
  ASSERT_EQ(visible.size(), 11u);  // ten whole lines and the partly shown one
  EXPECT_EQ(visible[0].Start, model.PositionOf({5, 0}));
  EXPECT_EQ(visible[1].Y, layout.LineHeight());
}

TEST_F(EditLayoutTest, NoWrapScrollsSidewaysToTheCaret) {
  model.SetText(std::string(200, 'w'));
  layout.SetWrap(false);
  layout.SetViewSize(100, 50);
  EXPECT_TRUE(layout.ScrollIntoView(model.Length()));
  EXPECT_GT(layout.XOffset(), 0);
  const POINT p = layout.CaretPoint(model.Length());
  EXPECT_GE(p.x, 0);
  EXPECT_LT(p.x, 100);
  EXPECT_TRUE(layout.ScrollIntoView(0));
  EXPECT_EQ(layout.XOffset(), 0);
}

TEST_F(EditLayoutTest, LargeTextLaysOutOnlyWhatIsShown) {
  std::string text;
  const std::string line = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.\n";
  while (text.size() < 2'000'000) {
    text += line;
  }
  layout.SetViewSize(585, 280);
  model.SetLimit(0);
  model.SetText(text);
  const std::size_t afterLoad = layout.LayoutCount();
  EXPECT_LT(afterLoad, 40u);
  layout.ScrollToLine(1 << 30);
  EXPECT_LT(layout.LayoutCount() - afterLoad, 80u);
  const EditLayout::ScrollNumbers numbers = layout.VerticalScroll();
  EXPECT_EQ(numbers.Pos + numbers.Page - 1, numbers.Max);

  // Typing one character relays out the edited paragraph only.
  const int position = model.PositionOf({model.ParagraphCount() - 5, 3});
  model.SetSelection(position, position);
  layout.ScrollIntoView(position);
  const std::size_t beforeTyping = layout.LayoutCount();
  model.ReplaceSelection("x", EditModel::Change::Typing, true);
  layout.ScrollIntoView(model.Caret());
  layout.VisibleLines();
  EXPECT_EQ(layout.LayoutCount() - beforeTyping, 1u);
}

}  // namespace

namespace {

const TextMask& FirstLineMask(EditLayout& layout) {
  const std::vector<EditLayout::VisibleLine> lines = layout.VisibleLines();
  return lines.at(0).Shaped->LineMask(0);
}

}  // namespace

// A kept raw byte shows as U+FFFD and a NUL as U+2400, drawn the same as
// those characters, and the caret steps over each as one character.
TEST(EditLayoutPlaceholders, KeptBytesShowAsPlaceholderGlyphs) {
  EditModel held;
  EditLayout heldLayout(held, MemoFont());
  held.SetText(std::string("a\xFF", 2) + std::string(1, '\0') + "z");
  heldLayout.SetViewSize(300, 100);
  EditModel shown;
  EditLayout shownLayout(shown, MemoFont());
  shown.SetText("a\xEF\xBF\xBD\xE2\x90\x80z");
  shownLayout.SetViewSize(300, 100);
  EditModel plain;
  EditLayout plainLayout(plain, MemoFont());
  plain.SetText("a??z");
  plainLayout.SetViewSize(300, 100);

  const TextMask& heldMask = FirstLineMask(heldLayout);
  EXPECT_EQ(heldMask.Width, FirstLineMask(shownLayout).Width);
  EXPECT_EQ(heldMask.Alpha, FirstLineMask(shownLayout).Alpha);
  EXPECT_NE(heldMask.Alpha, FirstLineMask(plainLayout).Alpha);
  for (int position = 0; position <= 4; ++position) {
    EXPECT_EQ(heldLayout.CaretX(position), shownLayout.CaretX(position)) << position;
  }
}
