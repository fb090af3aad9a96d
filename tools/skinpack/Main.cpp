// Packs skin files into a package, or turns a package into C++ source.
//
//   vx_skinpack <package> <entry name>=<file> ...    entries in the given order
//   vx_skinpack --embed <package> <source.cpp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "PackageWriter.h"

namespace {

// Returns the whole file as raw bytes and throws only if the file cannot be opened.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("Cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open leaves the stream bad, so both open and write failures surface here as one
  // error.
  if (!out.flush()) {
    throw std::runtime_error("Cannot write " + path);
  }
}

int Run(int argc, char** argv) {
  // Only exactly four arguments select embedding; with any other count, "--embed" is taken as the
  // package path.
  if (argc == 4 && std::string(argv[1]) == "--embed") {
    const std::string source = skinpack::EmbedAsCpp(ReadFile(argv[2]));
    WriteFile(argv[3], source.data(), source.size());
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <package> <entry name>=<file> ...\n       %s --embed <package> <source.cpp>\n",
                 argv[0], argv[0]);
    return 2;
  }
  std::vector<skinpack::PackageEntry> entries;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    // The split is at the first '=', so a file path may itself contain '='. An empty entry name is
    // rejected, while an empty path fails later in ReadFile.
    if (eq == std::string::npos || eq == 0) {
      throw std::runtime_error("expected <entry name>=<file>, got " + arg);
    }
    // Entries are stored in command-line order.
    entries.push_back({arg.substr(0, eq), ReadFile(arg.substr(eq + 1))});
  }
  const std::vector<std::uint8_t> package = skinpack::WriteSkinPackage(entries);
  WriteFile(argv[1], package.data(), package.size());
  return 0;
}

}  // namespace

// Any exception becomes a one-line message and exit code 1; a usage error returns 2.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vx_skinpack: %s\n", e.what());
    return 1;
  }
}
