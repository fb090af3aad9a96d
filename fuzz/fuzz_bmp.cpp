// Bitmap files of any content, decoded at both depths.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/BmpDecoder.h"

// Each input is decoded twice, once converted to 24 bits and once at the depth it is stored in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const BmpDepth depth : {BmpDepth::Rgb24, BmpDepth::Keep}) {
    try {
      const Dib dib = DecodeBmp(std::span(data, size), depth);
      // Reading the far corner touches the end of the decoded pixels, and volatile keeps the read.
      // Empty results are skipped because Width() - 1 would be -1.
      if (dib.Width() > 0 && dib.Height() > 0) {
        volatile std::uint32_t corner = dib.PixelColor(dib.Width() - 1, dib.Height() - 1);
        (void)corner;
      }
    } catch (const EInvalidGraphic&) {
    }
  }
  return 0;
}
