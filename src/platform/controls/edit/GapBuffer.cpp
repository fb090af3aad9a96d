/*
 * Keeps the text's bytes in one string with a run of unused bytes, the gap, at the last edit.
 * Replace moves the gap to the edit, widens it over the removed bytes and writes the inserted ones
 * at its start, growing the string only when the gap is too short. Reads either copy the two
 * pieces around the gap (AppendTo) or move the gap past a range so it reads in one piece (View).
 * Every offset taken or returned is logical: the gap is never counted.
 */
#include "platform/controls/edit/GapBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Each growth adds at least this much gap, so a run of small inserts rarely reallocates.
constexpr std::size_t MinimumGrowth = 64 * 1024;

}  // namespace

void GapBuffer::Assign(std::string&& text) {
  buffer_ = std::move(text);
  gapStart_ = gapEnd_ = buffer_.size();
  // Room the buffer was made with becomes the gap at once, for free.
  buffer_.resize(buffer_.capacity());
  gapEnd_ = buffer_.size();
}

void GapBuffer::MoveGap(std::size_t at) const {
  char* data = buffer_.data();
  if (at < gapStart_) {
    const std::size_t count = gapStart_ - at;
    // Moving left slides the bytes [at, gapStart_) to just before gapEnd_; e.g. gap [10,20) and at
    // 6: bytes 6..9 go to 16..19 and the gap becomes [6,16).
    std::memmove(data + gapEnd_ - count, data + at, count);
    gapStart_ -= count;
    gapEnd_ -= count;
  } else if (at > gapStart_) {
    const std::size_t count = at - gapStart_;
    std::memmove(data + gapStart_, data + gapEnd_, count);
    gapStart_ += count;
    gapEnd_ += count;
  }
}

void GapBuffer::Grow(std::size_t needed) {
  // The added gap is the largest of the shortfall, 64 KiB and 1/64 of the text, so growth keeps
  // pace with large texts.
  const std::size_t growth = std::max({needed, MinimumGrowth, Size() / 64});
  const std::size_t after = buffer_.size() - gapEnd_;
  std::string grown;
  grown.reserve(buffer_.size() + growth);
  grown.resize(buffer_.size() + growth);
  std::memcpy(grown.data(), buffer_.data(), gapStart_);
  std::memcpy(grown.data() + grown.size() - after, buffer_.data() + gapEnd_, after);
  buffer_ = std::move(grown);
  gapEnd_ = buffer_.size() - after;
}

void GapBuffer::Replace(std::size_t at, std::size_t removed, std::string_view inserted) {
  MoveGap(at);
  // Once the gap starts at `at`, the removed bytes are the first ones after it, so widening
  // gapEnd_ drops them without a copy.
  gapEnd_ += removed;
  if (GapLength() < inserted.size()) {
    Grow(inserted.size() - GapLength());
  }
  if (!inserted.empty()) {
    std::memcpy(buffer_.data() + gapStart_, inserted.data(), inserted.size());
    gapStart_ += inserted.size();
  }
}

std::string_view GapBuffer::View(std::size_t at, std::size_t length) const {
  // Only a range that straddles the gap needs a move; moving the gap to the range's end shifts
  // just the range's front part.
  if (at < gapStart_ && at + length > gapStart_) {
    MoveGap(at + length);
  }
  const std::size_t physical = at < gapStart_ ? at : at + GapLength();
  return {buffer_.data() + physical, length};
}

void GapBuffer::AppendTo(std::string& out, std::size_t at, std::size_t length) const {
  const std::size_t end = at + length;
  if (at < gapStart_) {
    out.append(buffer_.data() + at, std::min(end, gapStart_) - at);
  }
  if (end > gapStart_) {
    const std::size_t from = std::max(at, gapStart_);
    out.append(buffer_.data() + from + GapLength(), end - from);
  }
}
