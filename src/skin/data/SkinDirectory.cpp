/*
 * Turns skin directory settings into absolute folders in the stored form, with backslashes and
 * drive letters. It also maps stored paths onto the native file system. ProgramFolder gives the
 * base against which ResolveSkinDirectory resolves relative names. NativeSkinPath places
 * drive-qualified paths under the per-user data folder, and FolderSkinOptions searches a native
 * folder for its options file.
 */
#include "skin/data/SkinDirectory.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "skin/data/AsciiUpper.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Drops trailing backslashes, then everything after the last one: "\a\b\" gives "\a\", and a path
// with no backslash gives an empty string.
std::string WithoutLastComponent(std::string_view folder) {
  std::string_view trimmed = folder;
  while (!trimmed.empty() && trimmed.back() == '\\') {
    trimmed.remove_suffix(1);
  }
  const std::size_t cut = trimmed.find_last_of('\\');
  return std::string(cut == std::string_view::npos ? std::string_view() : trimmed.substr(0, cut + 1));
}

bool IsDriveQualified(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the executable link cannot be read, the working folder is used instead, and that call
  // reuses the error code.
  std::string folder = error ? std::filesystem::current_path(error).string() : exe.parent_path().string();
  std::replace(folder.begin(), folder.end(), '/', '\\');
  if (folder.empty() || folder.back() != '\\') {
    folder += '\\';
  }
  return folder;
}

std::string ResolveSkinDirectory(std::string_view value, std::string_view programFolder) {
  std::string result;
  if (value.size() == 1) {
    return std::string(value) + ":\\";
  }
  if (StartsWith(value, "..")) {
    // Only the two dots and one separator are removed, so "..\Skins" with program folder "\x\bin\"
    // resolves to "\x\Skins\".
    value.remove_prefix(StartsWith(value, "..\\") || StartsWith(value, "../") ? 3 : 2);
    result = WithoutLastComponent(programFolder) + std::string(value);
  } else if (StartsWith(value, ".\\") || StartsWith(value, "./")) {
    result = std::string(programFolder) + std::string(value.substr(2));
  } else if (value.find_first_of(":\\") == std::string_view::npos && !StartsWith(value, "/")) {
    result = std::string(programFolder) + std::string(value);
  } else {
    result = std::string(value);
  }
  if (!result.empty() && result.back() == '/') {
    result.back() = '\\';
  } else if (result.empty() || result.back() != '\\') {
    result += '\\';
  }
  return result;
}

std::filesystem::path UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (dataHome && *dataHome == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share";
  }
  return base / "vexlor-editor";
}

std::filesystem::path NativeSkinPath(std::string_view path) {
  std::string rest(path);
  std::filesystem::path root;
  if (IsDriveQualified(rest)) {
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
    root = UserDataFolder() / (std::string("drive_") + drive);
    rest.erase(0, 2);
    // Separators after the drive are removed so the rest joins below the drive folder instead of
    // replacing it as an absolute path. "C:\Skins" becomes drive_c/Skins.
    rest.erase(0, rest.find_first_not_of("\\/"));
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return root.empty() ? std::filesystem::path(rest) : root / rest;
}

std::filesystem::path FolderSkinOptions(const std::filesystem::path& folder) {
  std::error_code error;
  // The first iteration error ends the loop, giving an empty path. When several case variants
  // exist, whichever entry the directory lists first is returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (AsciiUpper(it->path().filename().string()) == "OPTIONS.DAT" && it->is_regular_file(error)) {
      return it->path();
    }
  }
  return {};
}
