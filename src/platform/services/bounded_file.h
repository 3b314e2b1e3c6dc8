// Reads a content file whole, up to a size cap. Only regular files are read: a FIFO, a device or a folder
// where a file is expected is refused without blocking, and a file larger than the cap is refused without
// reading it all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The file's bytes, or none with the reason in `error` ("cannot read the file", "not a regular file",
// "larger than ...").
std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& error);

// Reads an open file to its end, at most maxBytes (sizeHint: what its size said). False with errno in `err`
// when a read fails, or with EFBIG when there is more than maxBytes (the read stops one byte past the cap,
// so a file that grew since it was looked at is refused too).
bool ReadOpenFileUpTo(int fd, size_t sizeHint, size_t maxBytes, std::string& out, int& err);

// "8 MiB", "64 KiB", "300 bytes": a cap as the messages and the documentation write it.
std::string ByteSizeText(size_t bytes);

}  // namespace platform
