#include "platform/text/CodePage.h"

#include "platform/text/Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

const char* IconvName(UINT codePage) {
  switch (codePage) {
    case CP_WESTERN:
      return "CP1252";
    case CP_ARABIC:
      return "CP1256";
    default:
      throw CodePageError("code page " + std::to_string(codePage) + " is not supported");
  }
}

// An iconv descriptor that is closed on every path.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw CodePageError(std::string("no converter from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as possible; returns false at an unconvertible input
  // sequence, leaving `in`/`inLeft` at it.
  bool Run(const char*& in, std::size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      char* inPtr = const_cast<char*>(in);
      const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      in = inPtr;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (rc == static_cast<std::size_t>(-1)) {
        if (errno == E2BIG) {
          continue;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, UINT codePage, int* replaced) {
  Converter converter("UTF-8", IconvName(codePage));
  std::string out;
  out.reserve(bytes.size() * 2);
  int count = 0;
  const char* in = bytes.data();
  std::size_t left = bytes.size();
  while (!converter.Run(in, left, out)) {
    // A single-byte code page fails only on an undefined byte.
    out += "\xEF\xBF\xBD";
    ++count;
    ++in;
    --left;
  }
  if (replaced != nullptr) {
    *replaced = count;
  }
  return out;
}

std::string Utf8ToCodePage(std::string_view utf8, UINT codePage, int* replaced, char defaultChar) {
  const char* name = IconvName(codePage);
  const std::size_t invalid = FindInvalidUtf8(utf8);
  if (invalid != std::string_view::npos) {
    throw CodePageError("invalid UTF-8 at byte " + std::to_string(invalid));
  }
  Converter converter(name, "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  int count = 0;
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (!converter.Run(in, left, out)) {
    // The input is valid, so the failure is a character the code page lacks.
    const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(std::string_view(in, left), 0));
    out.push_back(defaultChar);
    ++count;
    in += length;
    left -= length;
  }
  if (replaced != nullptr) {
    *replaced = count;
  }
  return out;
}
