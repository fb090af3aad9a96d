#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Skin directories are written as the program's definitions store them:
// backslashes, drive letters ("c:\Skins"). Resolution keeps that form; only
// the file-system look-ups translate it to a path of this system.

// The program's folder in that form, with a trailing backslash: the folder of
// the running executable, "\opt\vexlor\bin\" for /opt/vexlor/bin/vexlor.
std::string ProgramFolder();

// The skin directory as an absolute folder ending with a backslash:
// ".." at the start is the parent of programFolder, ".\" or "./" and a name
// with neither ":" nor "\" are relative to programFolder, a single letter is
// that drive's root, anything else (and a name starting with "/") is taken as
// written. A final "/" becomes "\".
std::string ResolveSkinDirectory(std::string_view value, std::string_view programFolder);

// Where the program keeps per-user data: $XDG_DATA_HOME (default
// ~/.local/share) followed by vexlor-editor.
std::filesystem::path UserDataFolder();

// The path of this system for a path in the stored form: backslashes become
// "/", and a drive-qualified "x:\rest" is the folder drive_x/rest (letter in
// lower case) inside UserDataFolder(). Relative paths stay relative.
std::filesystem::path NativeSkinPath(std::string_view path);

// The file "Options.dat" of a skin folder (its name in any letter case), or
// an empty path when the folder holds none.
std::filesystem::path FolderSkinOptions(const std::filesystem::path& folder);
