/*
 * Picks which vector instruction level the pixel loops use, process-wide. The choice starts as the
 * widest level the processor supports and can be changed only to a supported level.
 */
#include "platform/SimdLevel.h"

#include <initializer_list>

namespace {

// Initialised from BestSimdLevel on first use; SetSimdLevel assigns through the returned
// reference.
SimdLevel& Chosen() {
  static SimdLevel level = BestSimdLevel();
  return level;
}

}  // namespace

bool SimdSupported(SimdLevel level) {
  switch (level) {
    case SimdLevel::Scalar:
      return true;
#if defined(__x86_64__) || defined(__i386__)
    case SimdLevel::Sse2:
      return __builtin_cpu_supports("sse2");
    case SimdLevel::Avx2:
      return __builtin_cpu_supports("avx2");
#endif
    // On builds for other processors only Scalar is supported.
    default:
      return false;
  }
}

SimdLevel BestSimdLevel() {
  for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2}) {
    if (SimdSupported(level)) {
      return level;
    }
  }
  return SimdLevel::Scalar;
}

SimdLevel ActiveSimdLevel() { return Chosen(); }

bool SetSimdLevel(SimdLevel level) {
  if (!SimdSupported(level)) {
    return false;
  }
  Chosen() = level;
  return true;
}
