// Draws the built-in skin's images and writes its options text.
//
//   vx_skingen <Options.dat.in> <output folder> [<preview folder>]
//
// Writes Options.dat, Master.bmp and ButtonHuge.bmp to the output folder and,
// when a preview folder is given, both bitmaps scaled up three times as PNG.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Atlas.h"
#include "ImageDef.h"
#include "Mockup.h"
#include "Template.h"
#include "platform/PngWriter.h"
#include "platform/image/BmpWriter.h"

namespace {

using namespace skingen;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) {
    throw std::runtime_error("Cannot write " + path);
  }
}

// Notes for whoever edits the template (lines starting ";;") stay out of the
// skin.
std::string WithoutTemplateNotes(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(pos, 2, ";;") != 0) {
      out.append(text, pos, end - pos);
    }
    pos = end;
  }
  return out;
}

Dib ScaleUp(const Dib& src, int factor) {
  Dib out(src.Width() * factor, src.Height() * factor);
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      out.SetPixelColor(x, y, src.PixelColor(x / factor, y / factor));
    }
  }
  return out;
}

// The master bitmap as the painters will show it: every picture put through
// its mask (or colour key) over the colour it is drawn for. Only for looking
// at the drawing while working on it; the skin does not contain it.
Dib LookPreview(const Atlas& atlas) {
  Dib out(atlas.Master.Width(), atlas.Master.Height());
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      out.SetPixelColor(x, y, 0x808080);
    }
  }
  for (const Placement& p : atlas.Placements) {
    const ImageDef& s = *p.Def;
    const std::uint32_t back = static_cast<std::uint32_t>(s.Backdrop.R) |
                               (static_cast<std::uint32_t>(s.Backdrop.G) << 8) |
                               (static_cast<std::uint32_t>(s.Backdrop.B) << 16);
    for (int y = 0; y < s.CellHeight; ++y) {
      for (int x = p.Left; x < p.Right; ++x) {
        const std::uint32_t pic = atlas.Master.PixelColor(x, p.Top + y);
        std::uint32_t result = pic == KeyColor ? back : pic;
        if (s.MaskType >= 1) {
          const int m = static_cast<int>(atlas.Master.PixelColor(x, p.Top + y + s.CellHeight) & 0xFF);
          result = 0;
          for (int shift = 0; shift < 24; shift += 8) {
            const int pc = static_cast<int>((pic >> shift) & 0xFF), bc = static_cast<int>((back >> shift) & 0xFF);
            const int v = std::clamp(((bc - pc) * m + pc * 256) >> 8, 0, 255);
            result |= static_cast<std::uint32_t>(v) << shift;
          }
        }
        out.SetPixelColor(x, p.Top + y, result);
      }
    }
  }
  return out;
}

int Run(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <Options.dat.in> <output folder> [<preview folder>]\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[2];
  const std::vector<ImageDef>& defs = SkinImages();

  const Atlas atlas = PackMaster(defs);
  std::map<std::string, std::string> references;
  for (const Placement& p : atlas.Placements) {
    references[p.Def->Name] = FormatReference(p);
  }
  const ImageDef* buttonDef = nullptr;
  for (const ImageDef& s : defs) {
    if (s.Kind == RefKind::File) {
      if (buttonDef != nullptr || s.FileName != "BUTTONHUGE.BMP") {
        throw std::runtime_error("the skin carries exactly one image file, BUTTONHUGE.BMP");
      }
      buttonDef = &s;
      references[s.Name] = FormatReference({&s, 0, 0, 0, 0});
    }
  }
  if (buttonDef == nullptr) {
    throw std::runtime_error("no image for BUTTONHUGE.BMP");
  }
  const Dib button = DrawFileImage(*buttonDef);

  const std::string options = WithoutTemplateNotes(ExpandTemplate(ReadText(argv[1]), references, Palette()));
  WriteText(outDir + "/Options.dat", options);
  WriteBmp24(atlas.Master, outDir + "/Master.bmp");
  WriteBmp24(button, outDir + "/ButtonHuge.bmp");
  if (argc == 4) {
    const std::string previewDir = argv[3];
    WritePng(ScaleUp(atlas.Master, 3), previewDir + "/bluePlastic-master.png");
    WritePng(ScaleUp(button, 3), previewDir + "/bluePlastic-buttonhuge.png");
    WritePng(ScaleUp(LookPreview(atlas), 3), previewDir + "/bluePlastic-look.png");
    WritePng(ScaleUp(RenderMockup(options, atlas.Master, button), 2), previewDir + "/bluePlastic-mockup.png");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_skingen: %s\n", e.what());
    return 1;
  }
}
