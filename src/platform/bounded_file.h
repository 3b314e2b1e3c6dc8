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

// "8 MiB", "64 KiB", "300 bytes": a cap as the messages and the documentation write it.
std::string ByteSizeText(size_t bytes);

}  // namespace platform
