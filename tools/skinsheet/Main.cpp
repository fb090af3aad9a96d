// Writes the contact sheet of the built-in skin: vx_skinsheet OUTPUT.png
#include <cstdio>
#include <exception>

#include "BuiltinSkin.h"
#include "ContactSheet.h"
#include "platform/PngWriter.h"
#include "skin/data/SkinLoad.h"

// Exit status is 2 for a wrong argument count, 1 when the package does not unpack or any later
// step throws, and 0 once the PNG has been written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vx_skinsheet OUTPUT.png\n");
    return 2;
  }
  try {
    TacSkinConvertor reader;
    reader.SetPackedData(BuiltinSkinPackage());
    if (!reader.UnpackSkin()) {
      std::fprintf(stderr, "the built-in skin package does not unpack\n");
      return 1;
    }
    TsSkinTables skin;
    // The contact sheet is drawn from the tables filled here, so loading must finish before
    // DrawContactSheet runs.
    LoadSkinFromPackage(reader, "", TsSkinLoadSettings{}, skin);
    WritePng(*DrawContactSheet(skin), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_skinsheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
