// Loading a skin end to end (unpack, options, images, pictures, section
// records) beside a plain zlib inflate of the same package's entries.
//
// The package is generated here to the shape of a real skin: an options text
// of a few hundred sections' worth of keys with PARENTCLASS chains, gradients
// and every kind of image reference, a 400x300 master bitmap and a frame image.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>

#include "../tests/support/SkinFiles.h"
#include "Ratios.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/TacSkinConvertor.h"

namespace {

using testing_support::Bytes;

std::string Options(int sections) {
  std::string text =
      "[GLOBALINFO]\nVERSION=5.41\nAUTHOR=Bench\nMASTERBITMAP=MASTER.BMP\nCOLOR=14070917\nFONTCOLOR=0\n"
      "SHADOW1OFFSET=1\nSHADOW1BLUR=4\nSHADOW1TRANSPARENCY=60\nBISPACE=2\nBORDERCOLOR=8421504\n"
      "BOXCHECKED=@0099@0096@0138@0109@3@0\nBOXUNCHECKED=@0099@0109@0138@0122@3@0\n"
      "RADIOCHECKED=@0138@0096@0177@0109@3@0\n";
  for (int i = 0; i < sections; ++i) {
    const std::string n = std::to_string(i);
    text += "[SECTION" + n + "]\n";
    if (i % 4 != 0) {
      text += "PARENTCLASS=SECTION" + std::to_string(i - 1) + "\n";
    }
    text += "COLOR=" + std::to_string(0x102030 + i * 97) + "\nHOTCOLOR=" + std::to_string(0x405060 + i) + "\n";
    text += "FONTCOLOR=0\nTCLEFT=-1\nHOTFONTCOLOR=16777215\nTRANSPARENCY=0\nGRADIENTPERCENT=100\n";
    text += "GRADIENTDATA=16777215;13348743;50;0;0;13348743;12558687;50;0;0\n";
    text += "HOTGRADIENTDATA=7293478;16764164;56;0;0;16764164;16767528;42;0;0;16767528;16767528;0;0;0\n";
    text += "FADINGENABLED=TRUE\nFADINGITERATIONS=20\nSHOWFOCUS=TRUE\nBEVEL=1\n";
    text += "BORDERSMASK=^0030^0048^0102^0096^0000^0000^0000^0000^3^1^5^0\n";
    text += "PATTERN=~0018~0054~0021~0060~10~1\nHOTPATTERN=~0000~0000~0045~0042~00\n";
    if (i % 10 == 0) {
      text += "GLYPHMASK=!BUTTONHUGE.BMP!3!1!0\n";
    }
  }
  return text;
}

Dib Picture(int width, int height, std::uint32_t seed) {
  Dib dib(width, height);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Mostly smooth, like drawn skin images, with a little grain.
      const std::uint32_t noise = (x * 7 + y * 13) % 11 == 0 ? rng() & 0x030303 : 0;
      const std::uint32_t base = ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0x80;
      dib.SetPixelColor(x, y, (x / 24 + y / 24) % 7 == 0 ? 0xFF00FF : base ^ noise);
    }
  }
  return dib;
}

struct BenchPackage {
  Bytes Package;
  std::vector<std::size_t> StreamStarts;
  std::vector<std::size_t> Sizes;
};

const BenchPackage& Package() {
  static const BenchPackage package = [] {
    const std::vector<testing_support::PackageEntry> entries = {
        {"Options.dat", testing_support::ToBytes(Options(150))},
        {"ButtonHuge.bmp", testing_support::MakeBmp24(Picture(72, 48, 1))},
        {"Master.bmp", testing_support::MakeBmp24(Picture(400, 300, 2))}};
    BenchPackage p;
    p.Package = testing_support::MakePackage(entries);
    std::size_t pos = 8;
    for (const auto& e : entries) {
      pos += 4 + e.Name.size() + 4;
      p.StreamStarts.push_back(pos);
      p.Sizes.push_back(e.Data.size());
      pos += testing_support::Deflate(e.Data).size();
    }
    return p;
  }();
  return package;
}

void BM_InflatePackageEntries(benchmark::State& state) {
  const BenchPackage& p = Package();
  std::vector<Bytes> out(p.Sizes.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].resize(p.Sizes[i]);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      uLongf size = static_cast<uLongf>(out[i].size());
      uLong sourceLength = static_cast<uLong>(p.Package.size() - p.StreamStarts[i]);
      uncompress2(out[i].data(), &size, p.Package.data() + p.StreamStarts[i], &sourceLength);
      benchmark::DoNotOptimize(out[i].data());
    }
    benchmark::ClobberMemory();
  }
  state.counters["package_bytes"] = static_cast<double>(p.Package.size());
}
BENCHMARK(BM_InflatePackageEntries)->Unit(benchmark::kMicrosecond);

void BM_LoadSkin(benchmark::State& state) {
  const BenchPackage& p = Package();
  for (auto _ : state) {
    TacSkinConvertor reader;
    reader.SetPackedData(p.Package);
    reader.UnpackSkin();
    const TacIniFile ini(
        std::string_view(reinterpret_cast<const char*>(reader.Options->data()), reader.Options->size()));
    TsSkinSource source;
    source.Options = &ini;
    source.Package = &reader;
    TsSkinTables skin;
    LoadMasks(source, skin);
    LoadPatterns(source, skin);
    LoadGeneralData(source, 0, 0, skin);
    benchmark::DoNotOptimize(skin.GeneralData.data());
    benchmark::DoNotOptimize(skin.Masks.data());
  }
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMicrosecond);

const bool declared = ExpectRatio("BM_LoadSkin", "BM_InflatePackageEntries", 5.0);

}  // namespace
