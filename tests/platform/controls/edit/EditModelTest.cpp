#include "platform/controls/edit/EditModel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/controls/edit/PrefixSums.h"

namespace {

TEST(PrefixSums, FindAndBeforeAgreeWithPlainSumsIncludingZeros) {
  std::mt19937 rng(7);
  std::vector<long long> values(37);
  for (auto& v : values) {
    v = static_cast<long long>(rng() % 4);  // zeros included: they must be skipped
  }
  PrefixSums sums;
  sums.Assign(values);
  for (int round = 0; round < 50; ++round) {
    const std::size_t i = rng() % values.size();
    values[i] = static_cast<long long>(rng() % 4);
    sums.Set(i, values[i]);
    long long running = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      ASSERT_EQ(sums.Before(k), running);
      for (long long s = running; s < running + values[k]; ++s) {
        ASSERT_EQ(sums.Find(s), k) << "sum " << s;
      }
      running += values[k];
    }
    ASSERT_EQ(sums.Total(), running);
    ASSERT_EQ(sums.Find(running), values.size());
  }
}

TEST(EditModel, LineBreaksCountAsTwoAndComeBackAsCrLf) {
  EditModel model;
  model.SetText("ab\ncd\r\n\ref\xC3\xA9");  // LF, CR LF and a lone CR all break
  EXPECT_EQ(model.ParagraphCount(), 4);
  EXPECT_EQ(model.Text(), "ab\r\ncd\r\n\r\nef\xC3\xA9");
  EXPECT_EQ(model.Length(), 2 + 2 + 2 + 2 + 2 + 3);
  struct Case {
    int Position;
    int Paragraph;
    int Offset;
  };
  const Case cases[] = {{0, 0, 0},  {2, 0, 2},  {3, 0, 2} /* between CR and LF */,
                        {4, 1, 0},  {8, 2, 0},  {10, 3, 0},
                        {13, 3, 3}, {99, 3, 3}, {-5, 0, 0}};
  for (const Case& c : cases) {
    const EditModel::Place place = model.PlaceOf(c.Position);
    EXPECT_EQ(place.Paragraph, c.Paragraph) << c.Position;
    EXPECT_EQ(place.Offset, c.Offset) << c.Position;
  }
  EXPECT_EQ(model.TextRange(1, 5), "b\r\nc");
}

TEST(EditModel, EveryKindOfBreakEndsAParagraph) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r", "a\r\n"},
      {"a\n", "a\r\n"},
      {"a\r\n", "a\r\n"},
      {"\r\r\n\n", "\r\n\r\n\r\n"},
      {"", ""},
      {"x\ry", "x\r\ny"},
      {"\xD8\xB3\r\n\xD8\xB3", "\xD8\xB3\r\n\xD8\xB3"},
  };
  for (const auto& [in, out] : cases) {
    EditModel model;
    model.SetText(in);
    EXPECT_EQ(model.Text(), out) << in;
    EXPECT_EQ(model.Length(), InternalLength(ToInternal(in))) << in;
  }
}

// A whole text keeps stray bytes and NUL (as one-character escapes that
// come back unchanged); text typed or pasted in is made valid instead.
TEST(EditModel, StrayBytesOfAWholeTextAreKeptButNotOfTypedText) {
  EditModel model;
  const std::string held =
      "a\xED\xB3\xBF\xED\xA0\x80"
      "b";  // a, byte FF, NUL, b
  model.SetText(std::string("a\xFF", 2) + std::string(1, '\0') + "b");
  EXPECT_EQ(model.Text(), held);
  EXPECT_EQ(model.Length(), 4);
  model.SetText(held);
  EXPECT_EQ(model.Text(), held);

  model.SetSelection(4, 4);
  model.ReplaceSelection("\xFF\xED\xA0\x80", EditModel::Change::Typing, false);
  EXPECT_EQ(model.Text(), held + "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A plain reference: code points with '\n' as the break.
struct Reference {
  std::u32string Text;
  int Length() const {
    int n = 0;
    for (char32_t c : Text) {
      n += c == U'\n' ? 2 : 1;
    }
    return n;
  }
  std::size_t Index(int position) const {
    int n = 0;
    std::size_t i = 0;
    for (; i < Text.size(); ++i) {
      const int step = Text[i] == U'\n' ? 2 : 1;
      if (n + step > position) {
        break;
      }
      n += step;
    }
    return i;
  }
  std::string Report() const {
    std::string out;
    for (char32_t c : Text) {
      if (c == U'\n') {
        out += "\r\n";
      } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else {
        out += "\xD8\xB3";  // the only non-ASCII character used: U+0633
      }
    }
    return out;
  }
};

TEST(EditModel, RandomEditsUndoAndRedoMatchAPlainReference) {
  std::mt19937 rng(1234);
  const std::u32string alphabet = U"ab \nس";
  EditModel model;
  model.SetLimit(0);
  Reference ref;
  std::vector<std::string> snapshots{model.Text()};
  for (int round = 0; round < 300; ++round) {
    const int length = model.Length();
    const int a = static_cast<int>(rng() % static_cast<unsigned>(length + 1));
    const int b = static_cast<int>(rng() % static_cast<unsigned>(length + 1));
    model.SetSelection(a, b);
    std::u32string inserted;
    std::string utf8;
    for (unsigned n = rng() % 4; n > 0; --n) {
      const char32_t c = alphabet[rng() % alphabet.size()];
      inserted.push_back(c);
      utf8 += c == U'س' ? std::string("\xD8\xB3") : std::string(1, static_cast<char>(c));
    }
    const std::size_t from = ref.Index(model.SelStart());
    const std::size_t to = ref.Index(model.SelEnd());
    const bool changes = from != to || !inserted.empty();
    ref.Text.replace(from, to - from, inserted);
    model.ReplaceSelection(utf8, EditModel::Change::Other, true);
    ASSERT_EQ(model.Text(), ref.Report()) << "round " << round;
    ASSERT_EQ(model.Length(), ref.Length());
    int start = 0;
    for (int p = 0; p < model.ParagraphCount(); ++p) {
      ASSERT_EQ(model.ParagraphStart(p), start);
      start += model.ParagraphLength(p) + 2;
    }
    if (changes) {
      snapshots.push_back(model.Text());
    }
  }
  for (std::size_t i = snapshots.size() - 1; i > 0; --i) {
    ASSERT_TRUE(model.Undo());
    ASSERT_EQ(model.Text(), snapshots[i - 1]);
  }
  EXPECT_FALSE(model.Undo());
  for (std::size_t i = 1; i < snapshots.size(); ++i) {
    ASSERT_TRUE(model.Redo());
    ASSERT_EQ(model.Text(), snapshots[i]);
  }
  EXPECT_FALSE(model.Redo());
}

TEST(EditModel, TypingRunsAreOneUndoStepAndACaretMoveEndsThem) {
  EditModel model;
  for (const char* c : {"a", "b", "c"}) {
    model.ReplaceSelection(c, EditModel::Change::Typing, true);
  }
  model.SetSelection(1, 1);
  model.ReplaceSelection("X", EditModel::Change::Typing, true);
  model.ReplaceSelection("Y", EditModel::Change::Typing, true);
  EXPECT_EQ(model.Text(), "aXYbc");
  model.SetSelection(0, 5);
  model.ReplaceSelection("", EditModel::Change::Other, true);   // a cut
  model.ReplaceSelection("p", EditModel::Change::Other, true);  // a paste
  model.ReplaceSelection("q", EditModel::Change::Other, true);  // another paste
  const char* expected[] = {"p", "", "aXYbc", "abc", ""};
  for (const char* text : expected) {
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Text(), text);
  }
  EXPECT_FALSE(model.CanUndo());
  // Undo puts the selection back where it was before the step.
  ASSERT_TRUE(model.Redo());
  ASSERT_TRUE(model.Redo());
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Caret(), 1);
  // A new edit after undoing drops what could be redone.
  model.ReplaceSelection("Z", EditModel::Change::Other, true);
  EXPECT_FALSE(model.CanRedo());
  // A change that may not be undone leaves no step that would undo the wrong text.
  model.SetSelection(0, 0);
  model.ReplaceSelection("no undo", EditModel::Change::Other, true, false);
  EXPECT_FALSE(model.CanUndo());
}

TEST(EditModel, LimitCutsUserTextButNotWholeTextReplacement) {
  struct Case {
    const char* Initial;
    int Limit;
    const char* Inserted;
    const char* Expected;
    bool Truncated;
  };
  const Case cases[] = {
      {"abc", 5, "defg", "abcde", true}, {"abc", 5, "\n", "abc\r\n", false},
      {"abcd", 5, "\nx", "abcd", true},  // a break needs room for both characters
      {"abcde", 5, "x", "abcde", true},  {"abc", 0, "defg", "abcdefg", false},  // 0 lifts the limit
  };
  for (const Case& c : cases) {
    EditModel model;
    model.SetText(c.Initial);
    model.SetLimit(c.Limit);
    model.SetSelection(model.Length(), model.Length());
    const EditModel::EditResult result = model.ReplaceSelection(c.Inserted, EditModel::Change::Typing, true);
    EXPECT_EQ(model.Text(), c.Expected) << c.Initial << " + " << c.Inserted;
    EXPECT_EQ(result.Truncated, c.Truncated) << c.Initial << " + " << c.Inserted;
  }
  EditModel model;
  model.SetLimit(3);
  model.SetText("longer than three");
  EXPECT_EQ(model.Length(), 17);
  EXPECT_FALSE(model.Modified());
}

TEST(EditModel, WordBoundariesForLatinAndArabic) {
  EditModel model;
  // "foo, bar  سلام x" : Arabic letters form a word like Latin ones.
  model.SetText("foo, bar  \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 x\nnext");
  struct Case {
    int From;
    int Next;
    int Previous;
  };
  const Case cases[] = {
      {0, 3, 0},     // over "foo" to the comma (a word of its own kind)
      {3, 5, 0},     // over ", " to "bar"
      {5, 10, 3},    // over "bar  " to the Arabic word
      {10, 15, 5},   // over the Arabic word and its blank
      {15, 16, 10},  // the end of the paragraph is a stop
      {16, 18, 15},  // the break is one step forwards
      {18, 22, 15},  // and back to the line's last word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.NextWordStart(c.From), c.Next) << c.From;
    EXPECT_EQ(model.PreviousWordStart(c.From), c.Previous) << c.From;
  }
  int start = 0;
  int end = 0;
  model.WordAt(12, start, end);
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 14);
  model.WordAt(7, start, end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 8);
}

}  // namespace
