#pragma once

// Writers for the files a skin is made of, for tests, fuzz seeds and
// benchmarks: skin packages, 24-bit bitmaps and JPEG pictures.

#include <jpeglib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dib.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void PutU32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(v >> shift));
  }
}

inline void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Deflate(const Bytes& data, int level = Z_DEFAULT_COMPRESSION) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

struct PackageEntry {
  std::string Name;
  Bytes Data;
};

// "ASzf", the entry count, then per entry its name, unpacked size and zlib stream.
inline Bytes MakePackage(const std::vector<PackageEntry>& entries) {
  Bytes out = {'A', 'S', 'z', 'f'};
  PutU32(out, static_cast<std::uint32_t>(entries.size()));
  for (const PackageEntry& e : entries) {
    PutU32(out, static_cast<std::uint32_t>(e.Name.size()));
    out.insert(out.end(), e.Name.begin(), e.Name.end());
    PutU32(out, static_cast<std::uint32_t>(e.Data.size()));
    const Bytes packed = Deflate(e.Data);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

// A bottom-up 24-bit bitmap file with an info header.
inline Bytes MakeBmp24(const Dib& dib) {
  const int rowBytes = Dib::RowBytesFor(dib.Width(), 24);
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(dib.Height());
  Bytes out = {'B', 'M'};
  PutU32(out, 54 + pixelBytes);
  PutU32(out, 0);
  PutU32(out, 54);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(dib.Width()));
  PutU32(out, static_cast<std::uint32_t>(dib.Height()));
  PutU16(out, 1);
  PutU16(out, 24);
  for (int i = 0; i < 6; ++i) {
    PutU32(out, 0);
  }
  for (int y = dib.Height() - 1; y >= 0; --y) {
    const std::uint8_t* row = dib.ScanLine(y);
    for (int i = 0; i < rowBytes; ++i) {
      out.push_back(i < dib.Width() * 3 ? row[i] : 0);
    }
  }
  return out;
}

// Compresses a picture with libjpeg: setUp adjusts the defaults, row(y, out)
// fills one scan line.
template <class SetUp, class Row>
Bytes WriteJpeg(int width, int height, int components, J_COLOR_SPACE space, SetUp setUp, Row row) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  setUp(info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> line(static_cast<std::size_t>(width * components));
  while (info.next_scanline < info.image_height) {
    row(static_cast<int>(info.next_scanline), line.data());
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// A baseline JPEG of the bitmap's pixels.
inline Bytes MakeJpeg(const Dib& dib, int quality = 95) {
  return WriteJpeg(
      dib.Width(), dib.Height(), 3, JCS_EXT_BGR,
      [&](jpeg_compress_struct& info) { jpeg_set_quality(&info, quality, TRUE); },
      [&](int y, JSAMPLE* out) { std::memcpy(out, dib.ScanLine(y), static_cast<std::size_t>(dib.Width()) * 3); });
}

// A grey progressive JPEG of `scans` scans (64 to 127): the DC scan, then
// one scan per AC coefficient, the first scans - 64 of them in two passes of
// successive approximation.
inline Bytes ProgressiveJpeg(int width, int height, int scans) {
  std::vector<jpeg_scan_info> script;
  script.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
  for (int band = 1; band < 64; ++band) {
    if (band <= scans - 64) {
      script.push_back({1, {0, 0, 0, 0}, band, band, 0, 1});
      script.push_back({1, {0, 0, 0, 0}, band, band, 1, 0});
    } else {
      script.push_back({1, {0, 0, 0, 0}, band, band, 0, 0});
    }
  }
  return WriteJpeg(
      width, height, 1, JCS_GRAYSCALE,
      [&](jpeg_compress_struct& info) {
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
      },
      [&](int y, JSAMPLE* out) {
        for (int x = 0; x < width; ++x) {
          out[x] = static_cast<JSAMPLE>((x * 7 + y * 3) & 0xFF);
        }
      });
}

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open " + path);
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes as the hexadecimal digits a stored definition's binary value holds.
inline std::string HexDigits(const Bytes& bytes) {
  std::string text;
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
  }
  return text;
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
