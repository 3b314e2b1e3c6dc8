// Reading a media file (sprite, sound clip) whole into memory without ever blocking or holding more than a
// cap: only regular files are opened (a FIFO, device or directory named like a sprite is refused before it
// is opened), the open does not wait for a writer, and the size is checked on the open file.
#pragma once

#include <cstddef>
#include <string>

namespace platform::sdl {

enum class MediaRead {
    Ok,
    // Nothing of that name: the caller may try another extension.
    Missing,
    // There but refused or unreadable; `error` says why (without the path).
    Refused,
};

MediaRead ReadMediaFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);

}  // namespace platform::sdl
