/*
 * Writes a Picture as an 8-bit RGBA PNG through libpng, one row at a time. The FILE belongs to a
 * unique_ptr that closes it on every exit. libpng's errors jump back to the setjmp, which frees
 * libpng's structures and throws instead.
 */
#include "RgbaPng.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace keyart {

void WriteRgbaPng(const Picture& picture, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file)
    throw std::runtime_error("Cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("Cannot write " + path);
  }
  // One buffer of four bytes per pixel, reused for every row.
  std::vector<png_byte> row(static_cast<std::size_t>(picture.Width) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("Cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      // At gives alpha in the top byte, but PNG wants it last: 0x80FF2010 becomes the bytes FF 20
      // 10 80.
      const std::uint32_t argb = picture.At(x, y);
      png_byte* p = &row[static_cast<std::size_t>(x) * 4];
      p[0] = static_cast<png_byte>(argb >> 16);
      p[1] = static_cast<png_byte>(argb >> 8);
      p[2] = static_cast<png_byte>(argb);
      p[3] = static_cast<png_byte>(argb >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing reports stdio write errors that are still buffered, before the deleter closes the
  // file.
  if (std::fflush(file.get()) != 0)
    throw std::runtime_error("Cannot write " + path);
}

}  // namespace keyart
