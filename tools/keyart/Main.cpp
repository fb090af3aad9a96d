// Draws the program's icon and button glyphs.
//
//   vx_keyart <output folder>       writes Vexlor.ico, OpenGlyph.bmp and SaveGlyph.bmp
//   vx_keyart --sheet <file.png>    writes a contact sheet of all of them
//   vx_keyart --png <size> <file>   writes the icon's true-colour picture at one size,
//                                   with its alpha, for the desktop's icon theme
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ContactSheet.h"
#include "KeyArt.h"
#include "RgbaPng.h"
#include "platform/PngWriter.h"
#include "platform/image/BmpWriter.h"

namespace {

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    throw std::runtime_error("Cannot write " + path);
  }
}

int Run(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--sheet") {
    WritePng(keyart::KeyArtContactSheet(keyart::EncodeProductIcon(), keyart::DrawOpenGlyph(), keyart::DrawSaveGlyph()),
             argv[2]);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--png") {
    const int size = std::stoi(argv[2]);
    if (size < 1 || size > 256)
      throw std::runtime_error("icon sizes run from 1 to 256");
    keyart::WriteRgbaPng(keyart::DrawIconPicture(size), argv[3]);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n       %s --sheet <file.png>\n       %s --png <size> <file>\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  WriteFile(folder + "/Vexlor.ico", keyart::EncodeProductIcon());
  WriteBmp24(keyart::DrawOpenGlyph(), folder + "/OpenGlyph.bmp");
  WriteBmp24(keyart::DrawSaveGlyph(), folder + "/SaveGlyph.bmp");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_keyart: %s\n", e.what());
    return 1;
  }
}
