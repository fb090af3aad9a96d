#include "platform/controls/edit/EditModel.h"

#include <glib.h>

#include <cstdint>
#include <cstring>

#include "platform/text/RawBytes.h"
#include "platform/text/Utf8.h"

namespace {

constexpr int BreakLength = 2;  // a line break is reported as CR LF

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
  if (g_unichar_isspace(c)) {
    return 0;
  }
  if (g_unichar_isalnum(c) || g_unichar_ismark(c) || c == '_') {
    return 1;
  }
  return 2;
}

std::vector<gunichar> Decode(const std::string& text) {
  std::vector<gunichar> chars;
  for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    chars.push_back(g_utf8_get_char(p));
  }
  return chars;
}

}  // namespace

int Utf8Chars(std::string_view text) { return CharsBefore(text, text.size()); }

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

EditModel::EditModel() : paragraphs_(1) { RebuildLengths(); }

int EditModel::ParagraphLength(int i) const {
  const auto index = static_cast<std::size_t>(i);
  return static_cast<int>(lengths_.Value(index)) - (index + 1 < paragraphs_.size() ? BreakLength : 0);
}

void EditModel::RebuildLengths() {
  std::vector<long long> values(paragraphs_.size());
  for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
    values[i] = Utf8Chars(paragraphs_[i]) + (i + 1 < paragraphs_.size() ? BreakLength : 0);
  }
  lengths_.Assign(values);
}

void EditModel::Notify(int first, int removed, int inserted) {
  if (listener_) {
    listener_(first, removed, inserted);
  }
}

EditModel::Place EditModel::PlaceOf(int position) const {
  if (position <= 0) {
    return {};
  }
  if (position >= Length()) {
    const int last = ParagraphCount() - 1;
    return {last, ParagraphLength(last)};
  }
  const auto paragraph = static_cast<int>(lengths_.Find(position));
  const int offset = position - ParagraphStart(paragraph);
  return {paragraph, std::min(offset, ParagraphLength(paragraph))};
}

int EditModel::PositionOf(Place place) const {
  const int paragraph = std::clamp(place.Paragraph, 0, ParagraphCount() - 1);
  return ParagraphStart(paragraph) + std::clamp(place.Offset, 0, ParagraphLength(paragraph));
}

void EditModel::SetText(std::string_view text) {
  const int oldCount = ParagraphCount();
  std::string cleaned;
  if (!IsPlainUtf8(text)) {
    cleaned = SanitizeHeldText(text);
    text = cleaned;
  }
  paragraphs_.clear();
  std::vector<long long> lengths;
  const char* const data = text.data();
  std::size_t begin = 0;
  while (true) {
    // The next LF, then any CR before it: CR LF, CR and LF all end a line.
    const void* lf = std::memchr(data + begin, '\n', text.size() - begin);
    std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : text.size();
    const void* cr = std::memchr(data + begin, '\r', end - begin);
    std::size_t next = end + 1;
    if (cr != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
      next = lf != nullptr && at + 1 == end ? end + 1 : at + 1;
      end = at;
    }
    const std::string_view piece = text.substr(begin, end - begin);
    paragraphs_.emplace_back(piece);
    lengths.push_back(Utf8Chars(piece) + BreakLength);
    if (end >= text.size()) {
      break;
    }
    begin = next;
    if (begin > text.size()) {
      break;
    }
  }
  lengths.back() -= BreakLength;
  lengths_.Assign(lengths);
  anchor_ = caret_ = 0;
  modified_ = false;
  EmptyUndoBuffer();
  Notify(0, oldCount, ParagraphCount());
}

std::string EditModel::InternalRange(int start, int end) const {
  const Place a = PlaceOf(std::min(start, end));
  const Place b = PlaceOf(std::max(start, end));
  std::string out;
  for (int p = a.Paragraph; p <= b.Paragraph; ++p) {
    const std::string& text = Paragraph(p);
    const int from = p == a.Paragraph ? Utf8ByteOffset(text, a.Offset) : 0;
    const int to = p == b.Paragraph ? Utf8ByteOffset(text, b.Offset) : static_cast<int>(text.size());
    out.append(text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    if (p != b.Paragraph) {
      out.push_back('\n');
    }
  }
  return out;
}

std::string EditModel::TextRange(int start, int end) const {
  const std::string internal = InternalRange(start, end);
  std::string out;
  out.reserve(internal.size() + internal.size() / 16);
  for (char c : internal) {
    if (c == '\n') {
      out.push_back('\r');
    }
    out.push_back(c);
  }
  return out;
}

std::string EditModel::Text() const { return TextRange(0, Length()); }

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
  const Place a = PlaceOf(start);
  const Place b = PlaceOf(end);
  const std::string& first = Paragraph(a.Paragraph);
  const std::string& last = Paragraph(b.Paragraph);
  const std::string prefix = first.substr(0, static_cast<std::size_t>(Utf8ByteOffset(first, a.Offset)));
  const std::string suffix = last.substr(static_cast<std::size_t>(Utf8ByteOffset(last, b.Offset)));

  std::vector<std::string> pieces;
  std::size_t begin = 0;
  while (true) {
    const std::size_t found = internal.find('\n', begin);
    if (found == std::string::npos) {
      pieces.emplace_back(internal, begin);
      break;
    }
    pieces.emplace_back(internal, begin, found - begin);
    begin = found + 1;
  }
  pieces.front().insert(0, prefix);
  pieces.back() += suffix;

  const int removed = b.Paragraph - a.Paragraph + 1;
  const int inserted = static_cast<int>(pieces.size());
  const auto at = paragraphs_.begin() + a.Paragraph;
  if (removed == 1 && inserted == 1) {
    // The common case (typing inside one paragraph) keeps the other
    // paragraphs' totals and updates one count in O(log n).
    *at = std::move(pieces.front());
    const bool isLast = a.Paragraph + 1 == ParagraphCount();
    lengths_.Set(static_cast<std::size_t>(a.Paragraph), Utf8Chars(*at) + (isLast ? 0 : BreakLength));
  } else {
    paragraphs_.erase(at, at + removed);
    paragraphs_.insert(paragraphs_.begin() + a.Paragraph, std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.end()));
    RebuildLengths();
  }
  Notify(a.Paragraph, removed, inserted);
}

EditModel::EditResult EditModel::ReplaceSelection(std::string_view text, Change kind, bool applyLimit, bool canUndo) {
  EditResult result;
  std::string internal = ToInternal(text);
  const int start = SelStart();
  const int end = SelEnd();
  if (applyLimit) {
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
  if (internal.empty() && start == end) {
    return result;
  }
  Step step;
  step.Start = start;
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
  history_.resize(history_.size() - undoneCount_);
  undoneCount_ = 0;
  Step* last = history_.empty() ? nullptr : &history_.back();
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
  const Step& step = history_[history_.size() - 1 - undoneCount_];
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
  return p.Paragraph > 0 ? PositionOf({p.Paragraph - 1, ParagraphLength(p.Paragraph - 1)}) : 0;
}

int EditModel::NextPosition(int position) const {
  const Place p = PlaceOf(position);
  if (p.Offset < ParagraphLength(p.Paragraph)) {
    return PositionOf({p.Paragraph, p.Offset + 1});
  }
  return p.Paragraph + 1 < ParagraphCount() ? PositionOf({p.Paragraph + 1, 0}) : Length();
}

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
