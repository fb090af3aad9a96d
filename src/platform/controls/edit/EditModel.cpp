/*
 * Holds an edit control's text as UTF-8 with '\n' breaks in text_, plus two per-paragraph count
 * arrays: bytes_ (bytes, the '\n' included) and lengths_ (positions, a break counting as two). A
 * position is a character count in that CR LF numbering. PlaceOf turns it into (paragraph, offset)
 * and ByteOf into a byte of text_. TakeText and Replace rebuild or splice both count arrays and
 * only then call Notify with the first paragraph and the numbers removed and inserted.
 * ReplaceSelection records steps in history_ for Undo and Redo and merges runs of typing, while
 * the word motions decode one paragraph and class its characters.
 */
#include "platform/controls/edit/EditModel.h"

#include <glib.h>

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/text/RawBytes.h"
#include "platform/text/Utf8.h"

namespace {

// Positions count each break as two characters, so "ab" plus its break spans four positions and
// position 3 lies between the CR and the LF.
constexpr int BreakLength = 2;  // a line break is reported as CR LF

// Counts UTF-8 lead bytes (any byte whose top two bits are not 10) among the first `bytes` bytes,
// stopping at the text's end; a two-byte sequence followed by one ASCII byte counts 2.
int CharsBefore(std::string_view text, std::size_t bytes) {
  int chars = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++chars;
    }
  }
  return chars;
}

// 0 blank, 1 word character, 2 anything else.
int CharClass(gunichar c) {
  // Blanks are tested first, so a space is never taken for a word character.
  if (g_unichar_isspace(c)) {
    return 0;
  }
  // Combining marks count as word characters, so a word motion never leaves an accent apart from
  // its base letter.
  if (g_unichar_isalnum(c) || g_unichar_ismark(c) || c == '_') {
    return 1;
  }
  return 2;
}

// Steps by each lead byte's sequence length, so the result has one entry per character only on
// well-formed UTF-8; indexes into it match paragraph offsets.
std::vector<gunichar> Decode(std::string_view text) {
  std::vector<gunichar> chars;
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
    chars.push_back(g_utf8_get_char(p));
  }
  return chars;
}

// Characters of a paragraph, or its bytes when the whole text is ASCII.
long long CharsOf(std::string_view piece, bool ascii) {
  // In all-ASCII text a byte is a character, so counting is skipped.
  return ascii ? static_cast<long long>(piece.size()) : Utf8Chars(piece);
}

// Line breaks to the internal '\n', in place: CR LF and a lone CR become '\n'.
void BreaksToNewlines(std::string& text) {
  char* const data = text.data();
  const std::size_t size = text.size();
  // With no CR the text is left untouched and nothing is moved.
  const void* first = std::memchr(data, '\r', size);
  if (first == nullptr) {
    return;
  }
  // Bytes before the first CR are already in place; writing starts there, and `out` never passes
  // `in`, which memmove's overlap handling relies on.
  std::size_t out = static_cast<std::size_t>(static_cast<const char*>(first) - data);
  for (std::size_t in = out; in < size;) {
    const void* cr = std::memchr(data + in, '\r', size - in);
    const std::size_t at = cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : size;
    std::memmove(data + out, data + in, at - in);
    out += at - in;
    if (at == size) {
      break;
    }
    // "a\r\nb\rc" becomes "a\nb\nc": the CR at 1 turns into '\n' and its LF is skipped, "b" moves
    // down one byte, the lone CR turns into '\n', and the text shrinks from 6 to 5 bytes.
    data[out++] = '\n';
    in = at + 1 < size && data[at + 1] == '\n' ? at + 2 : at + 1;
  }
  text.resize(out);
}

}  // namespace

int Utf8Chars(std::string_view text) { return CharsBefore(text, text.size()); }

// Byte index of the lead byte of character number `chars`; a count at or past the last character
// gives the text's size.
int Utf8ByteOffset(std::string_view text, int chars) {
  std::size_t i = 0;
  int seen = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == chars) {
        return static_cast<int>(i);
      }
      ++seen;
    }
  }
  return static_cast<int>(text.size());
}

// Position count of internal text: "ab\nc" is 2 + 2 + 1 = 5.
int InternalLength(std::string_view text) {
  int length = 0;
  for (char c : text) {
    if (c == '\n') {
      length += BreakLength;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++length;
    }
  }
  return length;
}

// Unlike BreaksToNewlines this copies after validation; "x\r\ny\rz\n" becomes "x\ny\nz\n", a lone
// LF being kept as it is.
std::string ToInternal(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size(); ++i) {
    if (valid[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < valid.size() && valid[i + 1] == '\n') {
        ++i;
      }
    } else {
      out.push_back(valid[i]);
    }
  }
  return out;
}

EditModel::EditModel() {
  // An empty model is one empty paragraph with counts {0}, so every lookup finds a paragraph.
  bytes_.Assign({0});
  lengths_.Assign({0});
}

int EditModel::ParagraphLength(int i) const {
  const auto index = static_cast<std::size_t>(i);
  // Every paragraph but the last carries its break in lengths_; for "ab\nc" the entries are {4, 1}
  // and the lengths 2 and 1.
  return static_cast<int>(lengths_.Value(index)) - (index + 1 < bytes_.Size() ? BreakLength : 0);
}

std::size_t EditModel::ParagraphEndByte(int i) const {
  const auto index = static_cast<std::size_t>(i);
  // The end excludes the paragraph's '\n', except on the last paragraph, which has none.
  return static_cast<std::size_t>(bytes_.Before(index + 1)) - (index + 1 < bytes_.Size() ? 1 : 0);
}

std::string_view EditModel::Paragraph(int i) const {
  const auto start = static_cast<std::size_t>(bytes_.Before(static_cast<std::size_t>(i)));
  return text_.View(start, ParagraphEndByte(i) - start);
}

// The paragraph's first byte plus the byte offset of the character offset; PlaceOf has already
// pulled a position inside a break back to the paragraph's end.
std::size_t EditModel::ByteOf(int position) const {
  const Place place = PlaceOf(position);
  return static_cast<std::size_t>(bytes_.Before(static_cast<std::size_t>(place.Paragraph))) +
         static_cast<std::size_t>(Utf8ByteOffset(Paragraph(place.Paragraph), place.Offset));
}

void EditModel::Notify(int first, int removed, int inserted) {
  if (listener_) {
    listener_(first, removed, inserted);
  }
}

EditModel::Place EditModel::PlaceOf(int position) const {
  // Negative positions map to the start and positions at or past Length() to the last paragraph's
  // end, so no caller needs to clamp first.
  if (position <= 0) {
    return {};
  }
  if (position >= Length()) {
    const int last = ParagraphCount() - 1;
    return {last, ParagraphLength(last)};
  }
  const auto paragraph = static_cast<int>(lengths_.Find(position));
  const int offset = position - ParagraphStart(paragraph);
  // The min keeps a position that falls between a break's two characters at the end of the
  // paragraph's text.
  return {paragraph, std::min(offset, ParagraphLength(paragraph))};
}

int EditModel::PositionOf(Place place) const {
  // Both parts are clamped, so an out-of-range place still yields a position inside the text.
  const int paragraph = std::clamp(place.Paragraph, 0, ParagraphCount() - 1);
  return ParagraphStart(paragraph) + std::clamp(place.Offset, 0, ParagraphLength(paragraph));
}

void EditModel::SetText(std::string_view text) { TakeText(std::string(text)); }

void EditModel::TakeText(std::string&& text) {
  const int oldCount = ParagraphCount();
  // Text already plain UTF-8 keeps its buffer without sanitizing.
  if (!IsPlainUtf8(text)) {
    text = SanitizeHeldText(text);
  }
  BreaksToNewlines(text);
  const bool ascii = IsPlainAscii(text);
  std::vector<long long> bytes;
  std::vector<long long> lengths;
  const char* const data = text.data();
  // One entry per '\n'-ended piece plus the last piece, which has no break: "a\nbc" gives bytes
  // {2, 2} and lengths {3, 2}, and "a\n" gives {2, 0} and {3, 0}, a trailing break leaving an
  // empty last paragraph.
  for (std::size_t begin = 0;;) {
    const void* lf = std::memchr(data + begin, '\n', text.size() - begin);
    const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text.size();
    const std::string_view piece(data + begin, end - begin);
    const bool last = lf == nullptr;
    bytes.push_back(static_cast<long long>(piece.size()) + (last ? 0 : 1));
    lengths.push_back(CharsOf(piece, ascii) + (last ? 0 : BreakLength));
    if (last) {
      break;
    }
    begin = end + 1;
  }
  text_.Assign(std::move(text));
  bytes_.Assign(std::move(bytes));
  lengths_.Assign(std::move(lengths));
  // Old selection and undo steps no longer fit the new text, so they are reset before listeners
  // hear of it.
  anchor_ = caret_ = 0;
  modified_ = false;
  EmptyUndoBuffer();
  // All old paragraphs are reported removed and all new ones inserted, after every count is
  // updated.
  Notify(0, oldCount, ParagraphCount());
}

// Endpoints may come in either order; the bytes between them are copied with '\n' breaks.
std::string EditModel::InternalRange(int start, int end) const {
  const std::size_t from = ByteOf(std::min(start, end));
  const std::size_t to = ByteOf(std::max(start, end));
  std::string out;
  out.reserve(to - from);
  text_.AppendTo(out, from, to - from);
  return out;
}

namespace {

// Appends internal text with each '\n' as CR LF.
void AppendWithCrLf(std::string& out, std::string_view internal) {
  for (std::size_t done = 0;;) {
    const void* lf = std::memchr(internal.data() + done, '\n', internal.size() - done);
    if (lf == nullptr) {
      out.append(internal.substr(done));
      return;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - internal.data());
    out.append(internal.substr(done, at - done));
    out += "\r\n";
    done = at + 1;
  }
}

}  // namespace

std::string EditModel::TextRange(int start, int end) const {
  const std::string internal = InternalRange(start, end);
  std::string out;
  // Each '\n' grows by one byte to CR LF.
  out.reserve(internal.size() + static_cast<std::size_t>(std::count(internal.begin(), internal.end(), '\n')));
  AppendWithCrLf(out, internal);
  return out;
}

std::string EditModel::Text() const {
  // Straight from the buffer: a long text is copied once.
  std::string out;
  out.reserve(TextBytes());
  AppendWithCrLf(out, text_.Before());
  AppendWithCrLf(out, text_.After());
  return out;
}

// Any real move of either end closes the open typing step, so the next typed text starts a new
// undo step.
void EditModel::SetSelection(int anchor, int caret) {
  const int a = Clamp(anchor);
  const int c = Clamp(caret);
  if (a != anchor_ || c != caret_) {
    typingOpen_ = false;
  }
  anchor_ = a;
  caret_ = c;
}

void EditModel::Replace(int start, int end, const std::string& internal) {
  // Every measure is taken from the old text before text_ or the counts change, since ByteOf reads
  // both.
  const Place a = PlaceOf(start);
  const Place b = PlaceOf(end);
  const std::size_t from = ByteOf(start);
  const std::size_t to = ByteOf(end);
  const auto firstStart = static_cast<std::size_t>(bytes_.Before(static_cast<std::size_t>(a.Paragraph)));
  const std::size_t prefixBytes = from - firstStart;
  const std::size_t suffixBytes = ParagraphEndByte(b.Paragraph) - to;
  const long long prefixChars = a.Offset;
  const long long suffixChars = ParagraphLength(b.Paragraph) - b.Offset;
  const bool lastParagraph = b.Paragraph + 1 == ParagraphCount();

  // The new paragraphs' byte and character counts, breaks included.
  std::vector<long long> newBytes;
  std::vector<long long> newLengths;
  // Replacing positions 1 to 5 of "ab\ncd" (counts {3, 2} and {4, 2}) with "X\nY": the pieces give
  // {2, 1} and {3, 1}, the prefix "a" adds 1 and 1 to the first, the suffix "d" adds 1 and 1 to
  // the last with no break since it is the last paragraph, giving {3, 2} and {4, 2} for "aX\nYd".
  for (std::size_t begin = 0;;) {
    const std::size_t found = internal.find('\n', begin);
    const std::string_view piece =
        std::string_view(internal).substr(begin, found == std::string::npos ? std::string::npos : found - begin);
    newBytes.push_back(static_cast<long long>(piece.size()));
    newLengths.push_back(Utf8Chars(piece));
    if (found == std::string::npos) {
      break;
    }
    newBytes.back() += 1;
    newLengths.back() += BreakLength;
    begin = found + 1;
  }
  newBytes.front() += static_cast<long long>(prefixBytes);
  newLengths.front() += prefixChars;
  newBytes.back() += static_cast<long long>(suffixBytes) + (lastParagraph ? 0 : 1);
  newLengths.back() += suffixChars + (lastParagraph ? 0 : BreakLength);

  text_.Replace(from, to - from, internal);
  const int removed = b.Paragraph - a.Paragraph + 1;
  const int inserted = static_cast<int>(newBytes.size());
  if (removed == 1 && inserted == 1) {
    // The common case (typing inside one paragraph) updates two counts in
    // O(log n) and leaves the other paragraphs alone.
    bytes_.Set(static_cast<std::size_t>(a.Paragraph), newBytes.front());
    lengths_.Set(static_cast<std::size_t>(a.Paragraph), newLengths.front());
  } else {
    // Rebuilds each whole array: the paragraphs before a, the new middle, then those after b.
    const auto splice = [&](const PrefixSums& sums, const std::vector<long long>& middle) {
      std::vector<long long> values;
      values.reserve(sums.Size() - static_cast<std::size_t>(removed) + middle.size());
      for (std::size_t i = 0; i < static_cast<std::size_t>(a.Paragraph); ++i) {
        values.push_back(sums.Value(i));
      }
      values.insert(values.end(), middle.begin(), middle.end());
      for (std::size_t i = static_cast<std::size_t>(b.Paragraph) + 1; i < sums.Size(); ++i) {
        values.push_back(sums.Value(i));
      }
      return values;
    };
    bytes_.Assign(splice(bytes_, newBytes));
    lengths_.Assign(splice(lengths_, newLengths));
  }
  // Listeners are told after both arrays match text_.
  Notify(a.Paragraph, removed, inserted);
}

EditModel::EditResult EditModel::ReplaceSelection(std::string_view text, Change kind, bool applyLimit, bool canUndo) {
  EditResult result;
  std::string internal = ToInternal(text);
  const int start = SelStart();
  const int end = SelEnd();
  if (applyLimit) {
    // Room is the limit less the length left once the selection is removed.
    const long long room = static_cast<long long>(limit_) - (Length() - (end - start));
    if (InternalLength(internal) > room) {
      result.Truncated = true;
      // Cut at a character boundary; a line break needs room for both its characters.
      long long used = 0;
      std::size_t cut = 0;
      while (cut < internal.size()) {
        const std::size_t next = cut + Utf8SequenceLength(internal, cut);
        const int cost = internal[cut] == '\n' ? BreakLength : 1;
        if (used + cost > room) {
          break;
        }
        used += cost;
        cut = next;
      }
      internal.resize(cut);
    }
  }
  // Nothing to insert and nothing selected: no step is recorded and the modified flag stays as it
  // was.
  if (internal.empty() && start == end) {
    return result;
  }
  Step step;
  step.Start = start;
  // The removed text is read before Replace overwrites it; Undo puts it back.
  step.Removed = InternalRange(start, end);
  step.Inserted = internal;
  step.AnchorBefore = anchor_;
  step.CaretBefore = caret_;
  step.Kind = kind;

  Replace(start, end, internal);
  anchor_ = caret_ = start + InternalLength(internal);
  modified_ = true;
  result.Changed = true;

  if (!canUndo) {
    // The steps before this change no longer fit the text.
    EmptyUndoBuffer();
    return result;
  }
  // A new change drops the steps that were undone, so Redo cannot replay them over different text.
  history_.resize(history_.size() - undoneCount_);
  undoneCount_ = 0;
  Step* last = history_.empty() ? nullptr : &history_.back();
  // Typing extends the last step only when nothing was replaced and it lands where the last
  // insertion ended: "a" typed at 10 then "b" at 11 make one step inserting "ab".
  if (kind == Change::Typing && typingOpen_ && last != nullptr && last->Kind == Change::Typing &&
      step.Removed.empty() && last->Start + InternalLength(last->Inserted) == start) {
    last->Inserted += internal;
  } else {
    history_.push_back(std::move(step));
  }
  typingOpen_ = kind == Change::Typing;
  return result;
}

bool EditModel::Undo() {
  if (!CanUndo()) {
    return false;
  }
  typingOpen_ = false;
  // The last undoneCount_ steps are already undone, so the newest one still applied is this one.
  const Step& step = history_[history_.size() - 1 - undoneCount_];
  // The inserted span is swapped back for the removed text and the selection restored, clamped to
  // the new length.
  Replace(step.Start, step.Start + InternalLength(step.Inserted), step.Removed);
  anchor_ = Clamp(step.AnchorBefore);
  caret_ = Clamp(step.CaretBefore);
  ++undoneCount_;
  modified_ = true;
  return true;
}

bool EditModel::Redo() {
  if (!CanRedo()) {
    return false;
  }
  typingOpen_ = false;
  // The undone step nearest the applied ones is the next to replay.
  const Step& step = history_[history_.size() - undoneCount_];
  Replace(step.Start, step.Start + InternalLength(step.Removed), step.Inserted);
  anchor_ = caret_ = step.Start + InternalLength(step.Inserted);
  --undoneCount_;
  modified_ = true;
  return true;
}

void EditModel::EmptyUndoBuffer() {
  history_.clear();
  undoneCount_ = 0;
  typingOpen_ = false;
}

int EditModel::PreviousPosition(int position) const {
  const Place p = PlaceOf(position);
  if (p.Offset > 0) {
    return PositionOf({p.Paragraph, p.Offset - 1});
  }
  // From a paragraph's start the step crosses both break characters to the end of the paragraph
  // before.
  return p.Paragraph > 0 ? PositionOf({p.Paragraph - 1, ParagraphLength(p.Paragraph - 1)}) : 0;
}

int EditModel::NextPosition(int position) const {
  const Place p = PlaceOf(position);
  if (p.Offset < ParagraphLength(p.Paragraph)) {
    return PositionOf({p.Paragraph, p.Offset + 1});
  }
  return p.Paragraph + 1 < ParagraphCount() ? PositionOf({p.Paragraph + 1, 0}) : Length();
}

// Skips the run of characters of the class under the position (blanks have none to skip), then any
// blanks: in "foo  bar" offset 0 gives 5; at a paragraph's end it moves across the break.
int EditModel::NextWordStart(int position) const {
  const Place p = PlaceOf(position);
  const std::vector<gunichar> chars = Decode(Paragraph(p.Paragraph));
  const int n = static_cast<int>(chars.size());
  if (p.Offset >= n) {
    return NextPosition(position);
  }
  int i = p.Offset;
  const int kind = CharClass(chars[static_cast<std::size_t>(i)]);
  if (kind != 0) {
    while (i < n && CharClass(chars[static_cast<std::size_t>(i)]) == kind) {
      ++i;
    }
  }
  while (i < n && CharClass(chars[static_cast<std::size_t>(i)]) == 0) {
    ++i;
  }
  return PositionOf({p.Paragraph, i});
}

int EditModel::PreviousWordStart(int position) const {
  Place p = PlaceOf(position);
  if (p.Offset == 0) {
    // From a line's start the step goes on to the last word of the line before.
    if (p.Paragraph == 0 || ParagraphLength(p.Paragraph - 1) == 0) {
      return PreviousPosition(position);
    }
    p = {p.Paragraph - 1, ParagraphLength(p.Paragraph - 1)};
  }
  const std::vector<gunichar> chars = Decode(Paragraph(p.Paragraph));
  int i = p.Offset;
  // Backs over blanks, then over the run of the class before them.
  while (i > 0 && CharClass(chars[static_cast<std::size_t>(i - 1)]) == 0) {
    --i;
  }
  if (i > 0) {
    const int kind = CharClass(chars[static_cast<std::size_t>(i - 1)]);
    while (i > 0 && CharClass(chars[static_cast<std::size_t>(i - 1)]) == kind) {
      --i;
    }
  }
  return PositionOf({p.Paragraph, i});
}

void EditModel::WordAt(int position, int& start, int& end) const {
  const Place p = PlaceOf(position);
  const std::vector<gunichar> chars = Decode(Paragraph(p.Paragraph));
  const int n = static_cast<int>(chars.size());
  if (n == 0) {
    start = end = PositionOf(p);
    return;
  }
  // At a paragraph's end the last character decides the class: in "ab cd" offset 5 looks at "d"
  // and gives offsets 3 to 5.
  const int at = std::min(p.Offset, n - 1);
  const int kind = CharClass(chars[static_cast<std::size_t>(at)]);
  int a = at;
  int b = at;
  while (a > 0 && CharClass(chars[static_cast<std::size_t>(a - 1)]) == kind) {
    --a;
  }
  while (b < n && CharClass(chars[static_cast<std::size_t>(b)]) == kind) {
    ++b;
  }
  start = PositionOf({p.Paragraph, a});
  end = PositionOf({p.Paragraph, b});
}
