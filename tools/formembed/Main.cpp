// Builds stored definitions at build time.
//
//   vx_formembed <template> <output> <key>=<file> ...
//       fills the template's "@key ...@" placeholders with the files' bytes
//   vx_formembed --cpp <definition> <output.cpp> <function> [<header>]
//       writes C++ source whose std::string_view <function>() returns the definition
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "FormEmbed.h"

namespace {

// Reads in binary mode so a template's CR LF endings and a value file's bytes reach the embedder
// unchanged; the whole file becomes one string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream state is tested only after flushing, so a failed open and a failed write give the
// same error; binary mode keeps the embedder's "\r\n" as written.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) {
    throw std::runtime_error("Cannot write " + path);
  }
}

// Returns 2 for wrong arguments, apart from the 1 that main returns for a failed run.
int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s <template> <output> <key>=<file> ...\n"
               "       %s --cpp <definition> <output.cpp> <function> [<header>]\n",
               self, self);
  return 2;
}

int Run(int argc, char** argv) {
  // --cpp takes definition, output and function, plus an optional header: argc is 5 or 6.
  if (argc >= 2 && std::string(argv[1]) == "--cpp") {
    if (argc != 5 && argc != 6) {
      return Usage(argv[0]);
    }
    WriteFile(argv[3], formembed::TextAsCpp(ReadFile(argv[2]), argv[4], argc == 6 ? argv[5] : ""));
    return 0;
  }
  if (argc < 3) {
    return Usage(argv[0]);
  }
  std::map<std::string, std::vector<std::uint8_t>> values;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    // Rejects a missing '=', an empty key or an empty file name; "icon=" fails.
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
      throw std::runtime_error("expected <key>=<file>, got " + arg);
    }
    const std::string bytes = ReadFile(arg.substr(eq + 1));
    // emplace refuses a repeated key, so giving "icon" twice is an error rather than an overwrite.
    if (!values.emplace(arg.substr(0, eq), std::vector<std::uint8_t>(bytes.begin(), bytes.end())).second) {
      throw std::runtime_error("'" + arg.substr(0, eq) + "' is given twice");
    }
  }
  try {
    WriteFile(argv[2], formembed::EmbedBinaryValues(ReadFile(argv[1]), values));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(argv[1]) + ": " + e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_formembed: %s\n", e.what());
    return 1;
  }
}
