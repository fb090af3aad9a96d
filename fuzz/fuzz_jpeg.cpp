// JPEG data of any content, decoded.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Dib dib = DecodeJpeg(std::span(data, size));
    // Reading the far corner walks to the end of the decoded pixels, and volatile keeps the read.
    volatile std::uint32_t corner = dib.PixelColor(dib.Width() - 1, dib.Height() - 1);
    (void)corner;
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
