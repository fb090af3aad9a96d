#pragma once

// The vector instructions the pixel loops may use. By default the widest the
// processor runs; tests choose each one in turn to hold it against the plain
// loop.
enum class SimdLevel { Scalar, Sse2, Avx2 };

bool SimdSupported(SimdLevel level);
SimdLevel BestSimdLevel();

// The level in use, process-wide.
SimdLevel ActiveSimdLevel();
// A level the processor lacks is refused (false) and the level stays.
bool SetSimdLevel(SimdLevel level);
