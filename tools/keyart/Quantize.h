#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace keyart {

// Colours here are 0x00RRGGBB.

// A palette of at most maxColours entries for the given pixels by median
// cut: the colour box with the widest channel range is split at the median
// of the pixels inside it until there are enough boxes; each entry is the
// mean of its box. Pixels with few distinct colours get exactly those colours.
std::vector<std::uint32_t> MedianCutPalette(std::span<const std::uint32_t> pixels, std::size_t maxColours);

// Index of the palette entry closest to the colour (squared distance, first
// of equals). The palette must not be empty.
std::size_t NearestColour(std::span<const std::uint32_t> palette, std::uint32_t rgb);

// The sixteen colours of a 4-bit icon, in the platform's order: black, the
// eight dark colours, silver, grey, then the bright ones up to white.
const std::vector<std::uint32_t>& StandardPalette16();

// Palette index for the pixel at (x, y) under ordered dithering with a 4 x 4
// threshold (Bayer) matrix. Each colour gets a mixing plan of sixteen palette
// entries whose average comes close to it (each pick corrects the error the
// earlier ones left), sorted by brightness; the pixel's threshold picks one.
// A palette colour plans only itself and so stays exact; a colour between
// entries becomes a fixed pattern of them instead of snapping to one.
std::size_t DitheredIndex(std::span<const std::uint32_t> palette, std::uint32_t rgb, int x, int y);

// For palettes too large to plan mixes over: the colour nudged by the 4 x 4
// threshold matrix, up to +-spread/2 per channel, then the nearest entry.
// Enough to break the bands of a gradient between neighbouring entries; a
// colour that is in the palette keeps its entry.
std::size_t NudgedIndex(std::span<const std::uint32_t> palette, std::uint32_t rgb, int x, int y, float spread);

}  // namespace keyart
