// Options texts of any content, loaded against a small package of images
// (sections, inheritance, image references, pictures and recolouring), then
// looked up and painted.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../tests/support/Bitmaps.h"
#include "../tests/support/SkinFiles.h"
#include "../tests/support/SkinOptionsInput.h"

namespace {

const TacSkinConvertor& Package() {
  static TacSkinConvertor reader;
  static testing_support::Bytes bytes;
  if (bytes.empty()) {
    Dib master = testing_support::RandomDib(64, 32, 1);
    master.SetPixelColor(0, 0, 0xFF00FF);
    bytes = testing_support::MakePackage({
        {"Master.bmp", testing_support::MakeBmp24(master)},
        {"Button.bmp", testing_support::MakeBmp24(testing_support::RandomDib(12, 8, 2))},
        {"Sky.jpg", testing_support::MakeJpeg(testing_support::RandomDib(16, 16, 3))},
        {"Junk.bmp", testing_support::ToBytes("BM")},
    });
    reader.SetPackedData(bytes);
    reader.UnpackSkin();
  }
  return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TacIniFile common("[EXTRA]\nA=BUTTON.BMP\nB=#1 (0,0,4,4) (1,0)\nC=SKY.JPG\n");
  testing_support::RunSkinOptionsInput(std::span(data, size), Package(), &common);
  return 0;
}
