#include "platform/controls/edit/EditController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/EditMessages.h"
#include "platform/window/Styles.h"
#include "platform/window/VirtualKeys.h"

namespace {

FontRequest MemoFont() {
  FontRequest font;
  font.FaceName = "MS Sans Serif";
  font.Height = -11;
  font.Weight = FontRequest::BoldWeight;
  return font;
}

// The main window's text area: multi-line, wrapping, a vertical scroll bar.
class EditControllerTest : public testing::Test {
 protected:
  EditControllerTest() {
    layout.SetViewSize(300, 5 * layout.LineHeight());
    edit.SetClipboard({[this] { return clipboard; }, [this](const std::string& text) { clipboard = text; }});
  }
  void Keys(std::initializer_list<UINT> keys, bool shift = false, bool ctrl = false) {
    for (UINT vk : keys) {
      edit.KeyDown(vk, shift, ctrl);
    }
  }
  std::pair<int, int> Sel() const { return {model.Anchor(), model.Caret()}; }

  EditModel model;
  EditLayout layout{model, MemoFont()};
  EditController edit{model, layout, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN};
  std::string clipboard;
};

TEST(EditControllerStyle, OnlyAMultiLineEditWithoutSidewaysScrollingWraps) {
  const std::pair<DWORD, bool> cases[] = {{ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, true},
                                          {ES_MULTILINE | ES_AUTOHSCROLL, false},
                                          {ES_MULTILINE | WS_HSCROLL, false},
                                          {ES_AUTOHSCROLL, false},
                                          {0, false}};
  for (const auto& [style, wraps] : cases) {
    EditModel model;
    EditLayout layout{model, MemoFont()};
    EditController edit{model, layout, style};
    EXPECT_EQ(layout.Wrap(), wraps) << std::hex << style;
  }
}

TEST_F(EditControllerTest, KeyboardMovesAndSelects) {
  edit.SetText("one two three\r\nfour\r\nfive six");
  struct Step {
    UINT Key;
    bool Shift;
    bool Ctrl;
    int Anchor;
    int Caret;
  };
  const Step steps[] = {
      {VK_RIGHT, false, false, 1, 1},  {VK_RIGHT, false, true, 4, 4},     // Ctrl+Right: next word
      {VK_RIGHT, true, true, 4, 8},    {VK_LEFT, false, false, 4, 4},     // Left collapses to the start
      {VK_END, false, false, 13, 13},  {VK_RIGHT, false, false, 15, 15},  // over the line break
      {VK_LEFT, false, false, 13, 13}, {VK_HOME, true, false, 13, 0},    {VK_END, false, true, 29, 29},
      {VK_HOME, false, true, 0, 0},    {VK_DOWN, true, false, 0, 15},    {VK_DOWN, true, false, 0, 21},
      {VK_LEFT, false, true, 15, 15},  {VK_LEFT, false, true, 8, 8},  // on to the last word before the break
  };
  for (const Step& s : steps) {
    edit.KeyDown(s.Key, s.Shift, s.Ctrl);
    EXPECT_EQ(Sel(), std::make_pair(s.Anchor, s.Caret))
        << "key " << s.Key << " shift " << s.Shift << " ctrl " << s.Ctrl;
  }
}

TEST_F(EditControllerTest, UpAndDownKeepTheirColumnAcrossAShortLine) {
  edit.SetText("abcdefghij\r\nab\r\nabcdefghij");
  edit.SetSel(8, 8);
  Keys({VK_DOWN});
  EXPECT_EQ(model.Caret(), 14);  // the end of "ab"
  Keys({VK_DOWN});
  EXPECT_EQ(model.Caret(), 24);  // back in the same column
  Keys({VK_UP, VK_UP});
  EXPECT_EQ(model.Caret(), 8);
  Keys({VK_UP});
  EXPECT_EQ(model.Caret(), 8);  // the first line stays put
}

TEST_F(EditControllerTest, PageKeysMoveByTheVisibleLinesAndScroll) {
  std::string text;
  for (int i = 0; i < 30; ++i) {
    text += "line\r\n";
  }
  edit.SetText(text);
  Keys({VK_NEXT});
  EXPECT_EQ(edit.LineFromChar(model.Caret()), 5);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 5);
  Keys({VK_NEXT, VK_PRIOR});
  EXPECT_EQ(edit.LineFromChar(model.Caret()), 5);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 5);
  Keys({VK_END}, false, true);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 26);  // the caret's line shows at the bottom
}

TEST_F(EditControllerTest, EditingKeysAndNotifications) {
  edit.Char("ab");
  Keys({VK_RETURN});
  edit.Char("c\x01");  // control characters are not text
  EXPECT_EQ(model.Text(), "ab\r\nc");
  EXPECT_EQ(edit.TakeNotifications(),
            (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  Keys({VK_LEFT, VK_BACK});  // joins the lines
  EXPECT_EQ(model.Text(), "abc");
  Keys({VK_HOME, VK_DELETE});
  EXPECT_EQ(model.Text(), "bc");
  Keys({VK_END, VK_DELETE, VK_HOME, VK_BACK});  // nothing to delete at the ends
  EXPECT_EQ(model.Text(), "bc");
  edit.TakeNotifications();
  Keys({VK_END, VK_DELETE});
  EXPECT_TRUE(edit.TakeNotifications().empty());
  EXPECT_TRUE(edit.GetModify());
  edit.SetModify(false);
  EXPECT_FALSE(edit.GetModify());

  // The limit cuts typed text and says so.
  edit.LimitText(4);
  edit.Char("xyz");
  EXPECT_EQ(model.Text(), "bcxy");
  EXPECT_EQ(edit.TakeNotifications(), (std::vector<UINT>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  edit.Char("q");
  EXPECT_EQ(edit.TakeNotifications(), (std::vector<UINT>{EN_MAXTEXT}));
}

TEST_F(EditControllerTest, ClipboardKeysAndUndoSteps) {
  edit.SetText("hello world");
  Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, true);
  Keys({'C'}, false, true);
  EXPECT_EQ(clipboard, "hello");
  Keys({'X'}, false, true);
  EXPECT_EQ(model.Text(), " world");
  Keys({VK_END}, false, true);
  Keys({'V'}, false, true);
  Keys({'V'}, false, true);
  EXPECT_EQ(model.Text(), " worldhellohello");
  edit.Char("!");
  edit.Char("?");
  Keys({'Z'}, false, true);
  EXPECT_EQ(model.Text(), " worldhellohello");  // the typing run
  Keys({'Z'}, false, true);
  EXPECT_EQ(model.Text(), " worldhello");  // one paste
  Keys({'Z'}, false, true);
  Keys({'Z'}, false, true);
  EXPECT_EQ(model.Text(), "hello world");  // the cut
  EXPECT_EQ(Sel(), std::make_pair(0, 5));
  Keys({'Y'}, false, true);
  EXPECT_EQ(model.Text(), " world");
  Keys({'Z'}, true, true);
  EXPECT_EQ(model.Text(), " worldhello");
  Keys({'A'}, false, true);
  EXPECT_EQ(edit.GetSel(), std::make_pair(0, 11));

  // Pasting CR LF text keeps its lines; a single-line edit keeps the first.
  clipboard = "x\r\ny";
  Keys({'V'}, false, true);
  EXPECT_EQ(model.Text(), "x\r\ny");
  EditModel single;
  EditLayout singleLayout{single, MemoFont()};
  EditController line{single, singleLayout, ES_AUTOHSCROLL};
  line.SetClipboard({[] { return std::string("first\r\nsecond"); }, nullptr});
  line.KeyDown('V', false, true);
  EXPECT_FALSE(line.KeyDown(VK_RETURN, false, false));
  EXPECT_EQ(single.Text(), "first");
}

TEST_F(EditControllerTest, ReadOnlyRefusesTheUserButNotTheProgram) {
  edit.SetText("fixed");
  edit.SetReadOnly(true);
  EXPECT_NE(edit.Style() & ES_READONLY, 0u);
  Keys({'A'}, false, true);
  edit.Char("x");
  Keys({VK_BACK, VK_DELETE, VK_RETURN});
  Keys({'X'}, false, true);
  Keys({'V'}, false, true);
  EXPECT_EQ(model.Text(), "fixed");
  EXPECT_EQ(clipboard, "");  // Cut copies nothing either
  Keys({'C'}, false, true);
  EXPECT_EQ(clipboard, "fixed");
  edit.SetSel(5, 5);
  edit.ReplaceSel("!", true);
  EXPECT_EQ(model.Text(), "fixed!");
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.EmUndo());
  EXPECT_EQ(model.Text(), "fixed");
}

TEST_F(EditControllerTest, MouseClickDragDoubleClickAndShiftClick) {
  edit.SetText("alpha beta gamma\r\nsecond line");
  const int lineHeight = layout.LineHeight();
  const auto at = [&](int position) { return layout.CaretPoint(position); };
  POINT p = at(6);
  edit.MouseDown(p.x, p.y + 2, false, false);
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
  p = at(10);
  edit.MouseMove(p.x, p.y + 2);
  EXPECT_EQ(Sel(), std::make_pair(6, 10));
  edit.MouseMove(2000, lineHeight + 2);  // past the end of the second line
  EXPECT_EQ(Sel(), std::make_pair(6, model.Length()));
  edit.MouseUp();
  edit.MouseMove(0, 0);
  EXPECT_EQ(Sel(), std::make_pair(6, model.Length()));  // no button, no change
  p = at(13);
  edit.MouseDown(p.x, p.y + 2, false, true);
  EXPECT_EQ(edit.GetSel(), std::make_pair(11, 16));  // the word "gamma"
  p = at(2);
  edit.MouseDown(p.x, p.y + 2, true, false);
  EXPECT_EQ(Sel(), std::make_pair(11, 2));
}

TEST_F(EditControllerTest, LineMessagesFollowTheWrappedLines) {
  // At 300 pixels the first paragraph wraps once.
  edit.SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm\r\nend");
  const int lines = edit.GetLineCount();
  ASSERT_EQ(lines, 3);
  const int second = edit.LineIndex(1);
  EXPECT_GT(second, 0);
  EXPECT_EQ(edit.LineFromChar(second), 1);
  EXPECT_EQ(edit.LineFromChar(second - 1), 0);
  EXPECT_EQ(edit.LineLength(0), second);  // the blank at the wrap belongs to the first line
  EXPECT_EQ(edit.LineIndex(2), model.Length() - 3);
  EXPECT_EQ(edit.LineLength(model.Length()), 3);
  EXPECT_EQ(edit.LineIndex(3), -1);
  edit.SetSel(2, second + 1);
  EXPECT_EQ(edit.LineFromChar(-1), 0);
  EXPECT_EQ(edit.LineIndex(-1), second);  // the caret's line
  EXPECT_EQ(edit.LineLength(-1), 2 + (model.Length() - 5 - (second + 1)));
  edit.SetSel(0, -1);
  EXPECT_EQ(edit.GetSel(), std::make_pair(0, model.Length()));
  edit.SetSel(-1, 0);
  EXPECT_EQ(edit.GetSel(), std::make_pair(model.Length(), model.Length()));

  // EM_LINESCROLL moves the top line; EM_SCROLLCARET brings the caret back.
  layout.SetViewSize(300, layout.LineHeight());
  EXPECT_TRUE(edit.LineScroll(0, 2));
  EXPECT_EQ(edit.GetFirstVisibleLine(), 2);
  edit.SetSel(0, 0);
  EXPECT_EQ(edit.GetFirstVisibleLine(), 2);  // selecting does not scroll
  edit.ScrollCaret();
  EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
  edit.ScrollLines(1);
  EXPECT_EQ(edit.TakeNotifications(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_VSCROLL}));
}

TEST_F(EditControllerTest, ArgumentsOutOfRangeAreClampedOrRefused) {
  edit.SetText("ab\r\ncd");
  edit.SetSel(1000, -7);  // an end below -1 is the text's end as well
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
  edit.SetSel(-9, 3);
  EXPECT_EQ(Sel(), std::make_pair(0, 2));  // between CR and LF: the line's end
  EXPECT_EQ(edit.LineFromChar(1000), 1);
  EXPECT_EQ(edit.LineIndex(1000), -1);
  EXPECT_EQ(layout.LineIndex(-3), -1);
  EXPECT_EQ(layout.LineLength(-3), 0);
  EXPECT_EQ(edit.LineLength(1000), 0);
  EXPECT_TRUE(edit.LineScroll(0, -1000));
  EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
  EXPECT_TRUE(edit.LineScroll(0, 1000));
  EXPECT_EQ(edit.GetFirstVisibleLine(), 0);                    // two lines fill no view: nothing to scroll
  edit.ReplaceSel(std::string("\xC0\x80x", 3), true);          // an overlong form is not text
  EXPECT_EQ(model.Text(), "\xEF\xBF\xBD\xEF\xBF\xBDx\r\ncd");  // replaces the selected "ab"
  edit.MouseDown(-500, -500, false, false);
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
  edit.MouseDown(5000, 5000, false, false);
  EXPECT_EQ(Sel(), std::make_pair(model.Length(), model.Length()));
}

}  // namespace

// The clipboard takes characters: a kept raw byte and a NUL go as their
// placeholders, and pasting them back gives those characters, not the bytes.
TEST_F(EditControllerTest, KeptBytesGoToTheClipboardAsPlaceholders) {
  edit.SetText(std::string("a\xFF", 2) + std::string(1, '\0') + "z");
  Keys({'A'}, false, true);
  Keys({'C'}, false, true);
  EXPECT_EQ(clipboard, "a\xEF\xBF\xBD\xE2\x90\x80z");
  Keys({'V'}, false, true);
  EXPECT_EQ(model.Text(), "a\xEF\xBF\xBD\xE2\x90\x80z");
}
