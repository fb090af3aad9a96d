#pragma once

#include <string>

// Declares that benchmark `subject` must take at most `limit` times the time
// of benchmark `peer` from the same run. The bench program prints every
// declared ratio after the run and exits non-zero when one does not hold.
bool ExpectRatio(const std::string& subject, const std::string& peer, double limit);
