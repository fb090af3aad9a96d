#pragma once

#include <stdexcept>

// Raised when an object is asked for something its state does not allow,
// such as drawing on a canvas that has no device context.
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
