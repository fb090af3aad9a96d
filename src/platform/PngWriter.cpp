/*
 * Saves a bitmap as an 8-bit RGB PNG through libpng. WritePng opens the file, creates the libpng
 * write and info structures, and routes libpng errors into a local string by way of PngError and a
 * longjmp back to the setjmp point. It then converts each scan line from the bitmap's
 * blue-green-red byte order into one reused RGB row and writes the rows top to bottom. The file
 * handle is closed by its unique_ptr on every exit, including each throw.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Dib.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's error callback: stores the message in the std::string passed as the error pointer at
// creation, then jumps back to WritePng's setjmp point, which throws with that text.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message;
  png_longjmp(png, 1);
}

}  // namespace

void WritePng(const Dib& bitmap, const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw std::runtime_error("Cannot create " + path);
  }
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is only created when png exists, so a failure of either lands here and the partly made
  // write structure is released before throwing.
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("Out of memory writing " + path);
  }
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const int bytesPerPixel = bitmap.BytesPerPixel();
  // One output row, reused for every scan line, holding 3 bytes per pixel.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3 + 1);
  // libpng reports errors by longjmp; nothing with a destructor is created below this point.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("Cannot write " + path + ": " + error);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // Source pixels are stored blue, green, red, so the bytes are reversed; with 4 bytes per
      // pixel the fourth byte is skipped by the bytesPerPixel stride.
      row[x * 3 + 0] = src[x * bytesPerPixel + 2];
      row[x * 3 + 1] = src[x * bytesPerPixel + 1];
      row[x * 3 + 2] = src[x * bytesPerPixel + 0];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The write structure is already destroyed here, so a flush failure is reported without libpng's
  // text.
  if (std::fflush(file.get()) != 0) {
    throw std::runtime_error("Cannot write " + path);
  }
}
