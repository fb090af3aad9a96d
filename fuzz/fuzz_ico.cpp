// Icon files of any content: whatever the decoder accepts, the platform must
// accept as an icon too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/gdi/Icon.h"
#include "platform/image/IcoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    std::vector<IconImage> images = DecodeIco(std::span(data, size));
    const HICON icon = CreateIconFromImages(std::move(images));
    if (!icon) {
      std::abort();
    }
    DestroyIcon(icon);
  } catch (const EInvalidGraphic&) {
  }
  return 0;
}
