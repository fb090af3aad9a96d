// Skin packages of any content, unpacked.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/data/TacSkinConvertor.h"
#include "skin/data/TacWarningSink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TacSkinConvertor reader;
  reader.SetPackedData(std::span(data, size));
  try {
    // Images are looked up only after unpacking succeeds, each by the name it is stored under.
    if (reader.UnpackSkin()) {
      for (const TacImageItem& item : reader.Files) {
        reader.FindImage(item.FileName);
      }
    }
  } catch (const ESkinError&) {
  }
  // Recorded warnings are cleared at the end of each run, whether or not it threw.
  WarningSink().ClearRecorded();
  return 0;
}
