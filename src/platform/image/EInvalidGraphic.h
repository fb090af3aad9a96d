#pragma once

#include <stdexcept>

// Raised by the image decoders for data that is not a picture they can read:
// bad headers, sizes beyond what the program accepts, truncated pixel data.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
