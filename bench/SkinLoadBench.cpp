// Loading a skin end to end (unpack, options, images, pictures, section
// records) beside a plain zlib inflate of the same package's entries. The
// package is the real built-in skin.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "BuiltinSkin.h"
#include "Ratios.h"
#include "skin/data/SkinLoaders.h"
#include "skin/data/TacSkinConvertor.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct BenchPackage {
  std::span<const std::uint8_t> Package;
  std::vector<std::size_t> StreamStarts;
  std::vector<std::size_t> Sizes;
};

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t pos) {
  std::uint32_t v = 0;
  std::memcpy(&v, bytes.data() + pos, 4);
  return v;
}

// Where each entry's zlib stream starts and how large it unpacks: the header
// fields, and the stream lengths zlib reports after inflating each once.
const BenchPackage& Package() {
  static const BenchPackage package = [] {
    BenchPackage p;
    p.Package = BuiltinSkinPackage();
    const std::uint32_t count = ReadU32(p.Package, 4);
    std::size_t pos = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
      pos += 4 + ReadU32(p.Package, pos);
      const std::uint32_t size = ReadU32(p.Package, pos);
      pos += 4;
      p.StreamStarts.push_back(pos);
      p.Sizes.push_back(size);
      Bytes out(size);
      uLongf outLength = size;
      uLong sourceLength = static_cast<uLong>(p.Package.size() - pos);
      uncompress2(out.data(), &outLength, p.Package.data() + pos, &sourceLength);
      pos += sourceLength;
    }
    return p;
  }();
  return package;
}

// The three loading steps of a skin, from its options and package.
void LoadTables(const TacIniFile& ini, const TacSkinConvertor* package) {
  TsSkinSource source;
  source.Options = &ini;
  source.Package = package;
  TsSkinTables skin;
  LoadMasks(source, skin);
  LoadPatterns(source, skin);
  LoadGeneralData(source, 0, 0, skin);
  benchmark::DoNotOptimize(skin.GeneralData.data());
  benchmark::DoNotOptimize(skin.Masks.data());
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
    LoadTables(ini, &reader);
  }
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMicrosecond);

// An options text of 5,000 sections, each stating a colour and a gradient;
// chained, every section names the next as its PARENTCLASS, so every key it
// does not state is inherited from further up (the top section states them
// all); unchained, the same sections stand alone.
std::string ManySections(bool chained) {
  constexpr int Count = 5000;
  std::string text = "[GLOBALINFO]\nVERSION=1\n";
  for (int i = 0; i < Count; ++i) {
    text += "[S" + std::to_string(i) + "]\n";
    text += chained && i + 1 < Count ? "PARENTCLASS=S" + std::to_string(i + 1) + "\n" : "PARENTCLASS=\n";
    text += "COLOR=" + std::to_string(i) + "\nGRADIENTDATA=1;2;50;0;0\n";
    if (i + 1 == Count) {
      text += "FONTCOLOR=1\nHOTCOLOR=2\nTRANSPARENCY=30\nSHOWFOCUS=TRUE\nBORDERCOLOR1=5\nFADINGITERATIONS=9\n";
    }
  }
  return text;
}

void LoadOptionsText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    LoadTables(TacIniFile(text), nullptr);
  }
}

void BM_LoadUnchainedSections(benchmark::State& state) { LoadOptionsText(state, ManySections(false)); }
BENCHMARK(BM_LoadUnchainedSections)->Unit(benchmark::kMillisecond);

void BM_LoadChainedSections(benchmark::State& state) { LoadOptionsText(state, ManySections(true)); }
BENCHMARK(BM_LoadChainedSections)->Unit(benchmark::kMillisecond);

const bool declared = ExpectRatio("BM_LoadSkin", "BM_InflatePackageEntries", 5.0) &&
                      ExpectRatio("BM_LoadChainedSections", "BM_LoadUnchainedSections", 5.0);

}  // namespace
