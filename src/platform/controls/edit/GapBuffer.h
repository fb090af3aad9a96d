#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a text in one buffer with a gap at the place of the last
// change: typing at one place moves nothing but the bytes typed, however
// long the text. Moving the gap costs the bytes between its old and new place.
class GapBuffer {
 public:
  // Takes the text's buffer as it is (no copy); room it has beyond its size
  // becomes the first gap.
  void Assign(std::string&& text);
  std::size_t Size() const { return buffer_.size() - GapLength(); }

  // Replaces `removed` bytes at `at` with `inserted`.
  void Replace(std::size_t at, std::size_t removed, std::string_view inserted);

  // The bytes [at, at + length) in one piece. When the gap lies inside them
  // it is moved to their end, which moves only these bytes: views of other
  // ranges stay valid until the next Replace or Assign.
  std::string_view View(std::size_t at, std::size_t length) const;
  // The whole text as the two pieces before and after the gap.
  std::string_view Before() const { return {buffer_.data(), gapStart_}; }
  std::string_view After() const { return {buffer_.data() + gapEnd_, buffer_.size() - gapEnd_}; }
  // Appends the bytes [at, at + length) without moving the gap.
  void AppendTo(std::string& out, std::size_t at, std::size_t length) const;

 private:
  std::size_t GapLength() const { return gapEnd_ - gapStart_; }
  void MoveGap(std::size_t at) const;
  void Grow(std::size_t needed);

  // The view of a const text may move the gap: the bytes stay the same.
  mutable std::string buffer_;
  mutable std::size_t gapStart_ = 0;
  mutable std::size_t gapEnd_ = 0;
};
