#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/FileErrors.h"

// The whole content of a regular file. Anything else (a folder, a FIFO, a
// device, a socket) is refused at once, without waiting on it; so is a file
// larger than maxSize. The buffer keeps `spare` bytes of room past the
// content, so text that grows a little needs no second copy of it.
// Throws EFOpenError.
std::string ReadRegularFile(const std::string& fileName, std::uintmax_t maxSize, std::size_t spare = 0);

// Replaces a file's content so that a failure at any point leaves the old
// file as it was: the bytes go to a temporary file of a short fixed-length
// name in the target's folder, are flushed, and the temporary file is renamed
// over the target. A symbolic link stays a link and its target gets the
// content; the permission bits (and, where allowed, the owner) of an existing
// file are kept. A read-only file and anything but a regular file are
// refused before anything is written. Throws EFCreateError.
void ReplaceFileContent(const std::string& fileName, std::string_view bytes);
