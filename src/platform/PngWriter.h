#pragma once

#include <string>

class Dib;

// Writes a 24- or 32-bit bitmap as an 8-bit RGB PNG (the fourth byte of a
// 32-bit pixel is not written). Throws std::runtime_error on I/O failure.
void WritePng(const Dib& bitmap, const std::string& path);
