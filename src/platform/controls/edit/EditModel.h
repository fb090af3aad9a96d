#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit/GapBuffer.h"
#include "platform/controls/edit/PrefixSums.h"

// The text of an edit control: paragraphs of UTF-8 text, the selection, the
// limit, the read-only and modify flags and the undo history. The text is
// one buffer (its paragraphs joined by '\n', a gap where it was last
// changed), beside running totals of each paragraph's bytes and characters:
// a long text costs little more than its bytes, and typing into it costs
// the same as typing into a short one.
//
// Positions count characters (code points) the way the edit messages do: a
// line break counts as two, the CR LF pair that the text is reported with.
// A position that would fall between the CR and the LF is taken as the end
// of the paragraph before it. Text handed in may break lines with CR LF, CR
// or LF. A whole text set keeps stray bytes and NUL as the escapes of
// platform/text/RawBytes.h (a file's bytes come back as they were); text
// typed or pasted in is made valid UTF-8 (U+FFFD for bad bytes, no NUL).
class EditModel {
 public:
  struct Place {
    int Paragraph = 0;
    int Offset = 0;  // characters into the paragraph
    friend bool operator==(const Place&, const Place&) = default;
  };

  // What kinds of change the undo history groups: a typing run is one step,
  // every other change is a step of its own.
  enum class Change { Typing, Other };

  struct EditResult {
    bool Changed = false;
    bool Truncated = false;  // the limit cut the inserted text (or refused it)
  };

  // Paragraphs [First, First + Removed) were replaced by [First, First +
  // Inserted); the layout re-measures only these.
  using ParagraphsChanged = std::function<void(int first, int removed, int inserted)>;

  // The platform's initial limit for text the user enters.
  static constexpr int DefaultLimit = 30000;
  static constexpr int MaxLimit = 0x7FFFFFFE;

  EditModel();

  void SetListener(ParagraphsChanged listener) { listener_ = std::move(listener); }

  // Replaces the whole text (the limit does not apply); empties the undo
  // history, clears the modify flag and puts the caret at the start.
  void SetText(std::string_view text);
  // The same, taking the text's buffer: a text that needs no cleaning (valid
  // UTF-8, no NUL) is kept in the very buffer handed in.
  void TakeText(std::string&& text);
  // The text with CR LF line breaks.
  std::string Text() const;
  // Bytes of Text(), without making it.
  std::size_t TextBytes() const { return text_.Size() + static_cast<std::size_t>(ParagraphCount() - 1); }
  std::string TextRange(int start, int end) const;
  int Length() const { return static_cast<int>(lengths_.Total()); }

  int ParagraphCount() const { return static_cast<int>(bytes_.Size()); }
  // Valid until the text changes.
  std::string_view Paragraph(int i) const;
  int ParagraphLength(int i) const;  // characters, without the break
  int ParagraphStart(int i) const { return static_cast<int>(lengths_.Before(static_cast<std::size_t>(i))); }

  Place PlaceOf(int position) const;  // clamped into the text
  int PositionOf(Place place) const;
  int Clamp(int position) const { return PositionOf(PlaceOf(position)); }

  // Selection: the anchor stays where it began, the caret moves.
  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return std::min(anchor_, caret_); }
  int SelEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }
  void SetSelection(int anchor, int caret);
  std::string SelectedText() const { return TextRange(SelStart(), SelEnd()); }

  // Replaces the selection with `text` and puts the caret after it. With
  // `applyLimit` the text is cut to what the limit leaves room for. A
  // replacement that changes nothing records no undo step; one that may not
  // be undone (canUndo false) empties the history, whose steps no longer fit.
  EditResult ReplaceSelection(std::string_view text, Change kind, bool applyLimit, bool canUndo = true);

  // Limit on the length the user can type or paste (EM_LIMITTEXT: 0 lifts it).
  void SetLimit(int limit) { limit_ = limit <= 0 ? MaxLimit : limit; }
  int Limit() const { return limit_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }
  void SetModified(bool modified) { modified_ = modified; }
  bool Modified() const { return modified_; }

  // Undo history: typing runs are grouped; a caret move ends a run.
  bool CanUndo() const { return undoneCount_ < history_.size(); }
  bool CanRedo() const { return undoneCount_ > 0; }
  bool Undo();
  bool Redo();
  void EmptyUndoBuffer();
  void EndTypingRun() { typingOpen_ = false; }

  // Word boundaries within a paragraph: letters, digits and combining marks
  // form words, blanks separate them, other characters are words of their own kind.
  int NextWordStart(int position) const;      // Ctrl+Right
  int PreviousWordStart(int position) const;  // Ctrl+Left
  void WordAt(int position, int& start, int& end) const;

  // Previous / next character position (a line break is one step).
  int PreviousPosition(int position) const;
  int NextPosition(int position) const;

 private:
  struct Step {
    int Start = 0;
    std::string Removed;  // internal form: '\n' between paragraphs
    std::string Inserted;
    int AnchorBefore = 0;
    int CaretBefore = 0;
    Change Kind = Change::Other;
  };

  void Replace(int start, int end, const std::string& internal);
  std::string InternalRange(int start, int end) const;
  std::size_t ByteOf(int position) const;
  std::size_t ParagraphEndByte(int i) const;
  void Notify(int first, int removed, int inserted);

  GapBuffer text_;      // paragraphs joined by '\n'
  PrefixSums bytes_;    // bytes of each paragraph plus 1 for its '\n' (none after the last)
  PrefixSums lengths_;  // characters of each paragraph plus 2 for its break (none after the last)
  int anchor_ = 0;
  int caret_ = 0;
  int limit_ = DefaultLimit;
  bool readOnly_ = false;
  bool modified_ = false;
  std::vector<Step> history_;
  std::size_t undoneCount_ = 0;  // steps at the end of history_ that are undone
  bool typingOpen_ = false;
  ParagraphsChanged listener_;
};

// Characters in a UTF-8 string, and the byte offset of a character.
int Utf8Chars(std::string_view text);
int Utf8ByteOffset(std::string_view text, int chars);
// Length in positions of text in the model's internal form ('\n' counts 2).
int InternalLength(std::string_view text);
// Text with CR LF, CR or LF breaks (any UTF-8) to the internal form.
std::string ToInternal(std::string_view text);
