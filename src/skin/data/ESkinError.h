#pragma once

#include <stdexcept>

// A skin that cannot be loaded: a malformed package, missing options, an
// entry that does not fit its data. The skin loader turns it into "no skin".
class ESkinError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A package entry whose compressed stream does not inflate.
class EDecompressionError : public ESkinError {
 public:
  using ESkinError::ESkinError;
};
