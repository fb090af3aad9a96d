#pragma once

// The cache hand-over is part of the skin commands; the painting routines
// take it from there.
#include "skin/data/CacheRef.h"
