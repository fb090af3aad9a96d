#include "platform/image/JpegDecoder.h"

// clang-format off
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <string>

#include "platform/image/BmpDecoder.h"

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. We
// jump back into the two small functions below; their frames and the library's
// hold only plain C data, so no destructor is skipped by the jump.
struct ErrorManager {
  jpeg_error_mgr Public;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  bool Truncated;
};

extern "C" void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->Public.format_message(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

extern "C" void OnJpegMessage(j_common_ptr info, int level) {
  // Warnings are not printed; the one that says the data ran out is remembered,
  // because libjpeg would otherwise hand back a picture padded with grey.
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && errors->Public.msg_code == JWRN_JPEG_EOF) {
    errors->Truncated = true;
  }
}

// Each scan of a progressive picture makes a pass over all its coefficients,
// so a small file of thousands of scans would keep the decoder busy for
// minutes. Real pictures have about ten.
constexpr int MaxScans = 100;

struct Decoder {
  jpeg_decompress_struct Info;
  ErrorManager Errors;
  jpeg_progress_mgr Progress;
};

extern "C" void OnJpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > MaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->Message, sizeof errors->Message, "more than %d scans", MaxScans);
    std::longjmp(errors->Jump, 1);
  }
}

// Creates the decompressor, reads the header and starts decompression into
// blue, green, red bytes.
bool Start(Decoder* d, const unsigned char* data, unsigned long size, long long maxPixels, long long maxSide) {
  if (setjmp(d->Errors.Jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&d->Info);
  d->Progress.progress_monitor = OnJpegProgress;
  d->Info.progress = &d->Progress;
  jpeg_mem_src(&d->Info, data, size);
  jpeg_read_header(&d->Info, TRUE);
  if (d->Info.image_width == 0 || d->Info.image_height == 0 || static_cast<long long>(d->Info.image_width) > maxSide ||
      static_cast<long long>(d->Info.image_height) > maxSide ||
      static_cast<long long>(d->Info.image_width) * d->Info.image_height > maxPixels) {
    std::snprintf(d->Errors.Message, sizeof d->Errors.Message, "picture of %u by %u pixels is empty or too large",
                  d->Info.image_width, d->Info.image_height);
    return false;
  }
  d->Info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&d->Info);
  return d->Info.output_components == 3;
}

// Writes every row to firstRow + y * stride.
bool ReadRows(Decoder* d, unsigned char* firstRow, long stride) {
  if (setjmp(d->Errors.Jump) != 0) {
    return false;
  }
  while (d->Info.output_scanline < d->Info.output_height) {
    JSAMPROW row = firstRow + static_cast<long>(d->Info.output_scanline) * stride;
    jpeg_read_scanlines(&d->Info, &row, 1);
  }
  jpeg_finish_decompress(&d->Info);
  return true;
}

// Owns the libjpeg object for the C++ part of the decoding. Destroying one that
// was never created is harmless, since the structure starts zeroed.
class DecoderGuard {
 public:
  explicit DecoderGuard(Decoder& d) : d_(d) {}
  ~DecoderGuard() { jpeg_destroy_decompress(&d_.Info); }
  DecoderGuard(const DecoderGuard&) = delete;
  DecoderGuard& operator=(const DecoderGuard&) = delete;

 private:
  Decoder& d_;
};

[[noreturn]] void Fail(const char* what) { throw EInvalidGraphic(std::string("JPEG image is not valid: ") + what); }

}  // namespace

Dib DecodeJpeg(std::span<const std::uint8_t> data) {
  if (data.size() < 4 || data.size() > 0x7FFFFFFF) {
    Fail("no JPEG data");
  }
  Decoder d{};
  d.Info.err = jpeg_std_error(&d.Errors.Public);
  d.Errors.Public.error_exit = OnJpegError;
  d.Errors.Public.emit_message = OnJpegMessage;
  DecoderGuard guard(d);
  if (!Start(&d, data.data(), static_cast<unsigned long>(data.size()), MaxDecodedPixels, MaxDecodedSide)) {
    Fail(d.Errors.Message[0] != '\0' ? d.Errors.Message : "unsupported colour layout");
  }
  Dib dib(static_cast<int>(d.Info.output_width), static_cast<int>(d.Info.output_height), 24);
  if (!ReadRows(&d, dib.ScanLine(0), static_cast<long>(dib.Stride()))) {
    Fail(d.Errors.Message);
  }
  if (d.Errors.Truncated) {
    Fail("the data ends before the picture does");
  }
  return dib;
}
