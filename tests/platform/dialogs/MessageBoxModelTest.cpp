/*
 * Checks MessageBoxModel::Build, which turns text, caption, type flags, a screen rectangle and a
 * font into a description of a message box without creating any window: its buttons with ids and
 * captions, its escape and default answers, its icon kind and rectangle, its text rectangle and
 * format, and its client size, window size and position. Table-driven cases cover each button set
 * and icon flag. ExpectSoundLayout states the geometric rules that every built box must keep, and
 * the layout tests run it on short, wrapped, right-to-left and taller-than-screen text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/MessageBoxModel.h"
#include "platform/text/DrawText.h"
#include "platform/text/TextMetrics.h"
#include "platform/window/SystemMetrics.h"

namespace {

// The screen is 1280 by 800 at the origin, so the box should be centred near (640, 400).
const RECT Screen{0, 0, 1280, 800};

// The same font request is used for Build and for every measuring call, so the heights compared
// later come from the same metrics.
FontRequest TestFont() {
  FontRequest f;
  f.FaceName = "MS Sans Serif";
  f.Height = -11;
  return f;
}

TEST(MessageBoxModelTest, ButtonSetsAnswersAndEscape) {
  struct Case {
    UINT Type;
    std::vector<int> Ids;
    std::vector<std::string> Captions;
    int Escape;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, {"OK"}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, {"&Yes", "&No"}, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    MessageBoxModel m = MessageBoxModel::Build("Text", "Caption", c.Type, Screen, TestFont());
    ASSERT_TRUE(m.Valid);
    ASSERT_EQ(m.Buttons.size(), c.Ids.size());
    for (std::size_t i = 0; i < c.Ids.size(); ++i) {
      EXPECT_EQ(m.Buttons[i].Id, c.Ids[i]);
      EXPECT_EQ(m.Buttons[i].Caption, c.Captions[i]);
    }
    EXPECT_EQ(m.EscapeResult, c.Escape);
    // DefaultButton is an index into Buttons, not a button id.
    EXPECT_EQ(m.DefaultButton, 0);
  }
  // A type value outside the known button sets gives an invalid model.
  EXPECT_FALSE(MessageBoxModel::Build("Text", "Caption", 0x7, Screen, TestFont()).Valid);
}

TEST(MessageBoxModelTest, DefaultButtonAndIconFlags) {
  // MB_DEFBUTTON3 on three buttons gives index 2, and MB_DEFBUTTON2 on two buttons gives index 1.
  EXPECT_EQ(MessageBoxModel::Build("t", "c", MB_YESNOCANCEL | MB_DEFBUTTON3, Screen, TestFont()).DefaultButton, 2);
  EXPECT_EQ(MessageBoxModel::Build("t", "c", MB_YESNO | MB_DEFBUTTON2, Screen, TestFont()).DefaultButton, 1);
  // A default past the last button falls back to the first.
  EXPECT_EQ(MessageBoxModel::Build("t", "c", MB_YESNO | MB_DEFBUTTON3, Screen, TestFont()).DefaultButton, 0);
  struct Case {
    UINT Flag;
    MessageBoxModel::Icon Icon;
  };
  const Case icons[] = {{0, MessageBoxModel::Icon::None},
                        {MB_ICONERROR, MessageBoxModel::Icon::Hand},
                        {MB_ICONHAND, MessageBoxModel::Icon::Hand},
                        {MB_ICONQUESTION, MessageBoxModel::Icon::Question},
                        {MB_ICONEXCLAMATION, MessageBoxModel::Icon::Exclamation},
                        {MB_ICONINFORMATION, MessageBoxModel::Icon::Asterisk}};
  for (const Case& c : icons) {
    MessageBoxModel m = MessageBoxModel::Build("t", "c", MB_OK | c.Flag, Screen, TestFont());
    EXPECT_EQ(m.IconKind, c.Icon) << c.Flag;
    // IconRect is empty exactly when there is no icon.
    EXPECT_EQ(IsRectEmpty(m.IconRect), c.Icon == MessageBoxModel::Icon::None);
  }
  // A null caption and an empty caption both become "Error".
  EXPECT_EQ(MessageBoxModel::Build("t", nullptr, MB_OK, Screen, TestFont()).Caption, "Error");
  EXPECT_EQ(MessageBoxModel::Build("t", "", MB_OK, Screen, TestFont()).Caption, "Error");
}

// Layout facts every box must satisfy, whatever its content.
void ExpectSoundLayout(const MessageBoxModel& m, const RECT& screen) {
  const int margin = MessageBoxModel::Margin;
  // Buttons in one row at the bottom, centred, in order, apart.
  const RECT& first = m.Buttons.front().Rect;
  const RECT& last = m.Buttons.back().Rect;
  EXPECT_EQ(first.bottom, m.Client.cy - margin);
  // The row is centred when the left gap equals the right gap, allowing 1 pixel for an odd
  // leftover width.
  EXPECT_LE(std::abs(first.left - (m.Client.cx - last.right)), 1);
  for (std::size_t i = 1; i < m.Buttons.size(); ++i) {
    EXPECT_EQ(m.Buttons[i].Rect.left, m.Buttons[i - 1].Rect.right + MessageBoxModel::ButtonGap);
    EXPECT_EQ(m.Buttons[i].Rect.top, first.top);
  }
  // Text inside the client area, above the buttons, right of any icon.
  EXPECT_GE(m.TextRect.left, margin);
  EXPECT_LE(m.TextRect.right, m.Client.cx - margin);
  EXPECT_GE(m.TextRect.top, margin);
  EXPECT_LT(m.TextRect.bottom, first.top);
  if (!IsRectEmpty(m.IconRect)) {
    EXPECT_GE(m.TextRect.left, m.IconRect.right + MessageBoxModel::IconGap);
    EXPECT_LT(m.IconRect.bottom, first.top);
  }
  // The window holds the client area and is centred on the screen.
  EXPECT_GT(m.WindowSize.cx, m.Client.cx);
  // The window must be at least the client height plus the caption height, because the client area
  // sits below the caption.
  EXPECT_GT(m.WindowSize.cy, m.Client.cy + GetSystemMetrics(SM_CYCAPTION) - 1);
  const int cx = m.Position.x + m.WindowSize.cx / 2;
  const int cy = m.Position.y + m.WindowSize.cy / 2;
  // Halving sizes in integers can shift the centre by 1 pixel, hence the tolerance.
  EXPECT_LE(std::abs(cx - (screen.left + screen.right) / 2), 1);
  EXPECT_LE(std::abs(cy - (screen.top + screen.bottom) / 2), 1);
}

TEST(MessageBoxModelTest, ShortTextOnOneLineBesideTheIcon) {
  MessageBoxModel m =
      MessageBoxModel::Build("Replace it?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION, Screen, TestFont());
  ExpectSoundLayout(m, Screen);
  TEXTMETRIC tm;
  GetTextMetrics(TestFont(), &tm);
  EXPECT_EQ(m.TextRect.bottom - m.TextRect.top, tm.tmHeight);
  // The text is centred on the taller icon.
  EXPECT_EQ(m.TextRect.top - m.IconRect.top,
            m.IconRect.bottom - m.TextRect.bottom + ((m.IconRect.bottom - m.IconRect.top - tm.tmHeight) % 2));
}

TEST(MessageBoxModelTest, LongTextWrapsToTheScreensWidth) {
  std::string words;
  // Eighty copies of "wrapped " make 640 characters, far wider than either screen allows on one
  // line.
  for (int i = 0; i < 80; ++i) {
    words += "wrapped ";
  }
  // The second screen is 640 by 480 and offset from the origin, so the centring is checked away
  // from (0, 0).
  for (const RECT& screen : {Screen, RECT{100, 50, 740, 530}}) {
    MessageBoxModel m = MessageBoxModel::Build(words, "Long", MB_OK | MB_ICONEXCLAMATION, screen, TestFont());
    ExpectSoundLayout(m, screen);
    EXPECT_LE(m.TextRect.right - m.TextRect.left, MessageBoxModel::MaxTextWidth(screen));
    TEXTMETRIC tm;
    GetTextMetrics(TestFont(), &tm);
    EXPECT_GE(m.TextRect.bottom - m.TextRect.top, 3 * tm.tmHeight);
    // Measured as it will be drawn.
    RECT check{0, 0, m.TextRect.right - m.TextRect.left, 0};
    DrawTextLayout l = LayoutDrawText(TestFont(), words, check, m.TextFormat | DT_CALCRECT);
    EXPECT_EQ(l.CalcRect.bottom, m.TextRect.bottom - m.TextRect.top);
  }
}

TEST(MessageBoxModelTest, ArabicNoticeAndLongArabicText) {
  const std::string notice =
      " ! \u062A\u0645\u062A \u0627\u0644\u0639\u0645\u0644\u064A\u0629 \u0628\u0646\u062C\u0627\u062D";
  // A short right-to-left notice without an icon still gives one OK button and a non-empty text
  // rectangle.
  MessageBoxModel m = MessageBoxModel::Build(notice, "Vexlor", MB_OK, Screen, TestFont());
  ExpectSoundLayout(m, Screen);
  EXPECT_GT(m.TextRect.right - m.TextRect.left, 0);
  ASSERT_EQ(m.Buttons.size(), 1u);
  EXPECT_EQ(m.Buttons[0].Id, IDOK);

  std::string paragraph;
  for (int i = 0; i < 60; ++i) {
    paragraph += notice;
  }
  RECT narrow{0, 0, 480, 400};
  // On a 480-pixel-wide screen, sixty copies must wrap; MB_RTLREADING is carried into the draw
  // format as DT_RTLREADING.
  MessageBoxModel wrapped = MessageBoxModel::Build(paragraph, "Vexlor", MB_OK | MB_RTLREADING, narrow, TestFont());
  ExpectSoundLayout(wrapped, narrow);
  EXPECT_NE(wrapped.TextFormat & DT_RTLREADING, 0u);
  EXPECT_LE(wrapped.TextRect.right - wrapped.TextRect.left, MessageBoxModel::MaxTextWidth(narrow));
  EXPECT_GT(wrapped.TextRect.bottom - wrapped.TextRect.top, 2 * (m.TextRect.bottom - m.TextRect.top));
}

TEST(MessageBoxModelTest, ABoxLargerThanTheScreenKeepsItsCaptionOnIt) {
  std::string lines;
  // Two hundred lines on a 300-pixel-tall screen make a box taller than the screen.
  for (int i = 0; i < 200; ++i) {
    lines += "line\n";
  }
  RECT screen{10, 20, 410, 320};
  MessageBoxModel m = MessageBoxModel::Build(lines, "Tall", MB_OK, screen, TestFont());
  EXPECT_GT(m.WindowSize.cy, 300);
  // Instead of being centred above the screen's top, the box is pinned to screen.top, so its
  // caption stays reachable.
  EXPECT_EQ(m.Position.y, screen.top);
}

}  // namespace
