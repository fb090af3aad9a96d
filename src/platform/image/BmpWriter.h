#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Dib;

// Encodes a bitmap as an uncompressed 24-bit BMP with a 40-byte info header,
// rows stored bottom-up, which every reader understands. A 32-bit bitmap loses
// its fourth byte. The output depends only on the pixels, so the same image
// always gives the same bytes (the built-in skin package relies on that).
std::vector<std::uint8_t> EncodeBmp24(const Dib& bitmap);

// Writes EncodeBmp24's bytes to a file. Throws std::runtime_error when the
// file cannot be written completely.
void WriteBmp24(const Dib& bitmap, const std::string& path);
