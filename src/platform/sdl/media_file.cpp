#include "platform/sdl/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/bounded_file.h"

namespace platform::sdl {

namespace {

// Refuses what is not a regular file or is over the cap; empty when it may be read.
std::string CheckStat(const struct stat& st, size_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return "is a directory, not an image or sound file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file (a FIFO, socket or device)";
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return "file of " + std::to_string(static_cast<long long>(st.st_size)) +
               " bytes is over the cap of " + ByteSizeText(maxBytes);
    return {};
}

}  // namespace

MediaRead ReadMediaFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error) {
    bytes.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return MediaRead::Missing;
        error = std::string("cannot read the file: ") + std::strerror(errno);
        return MediaRead::Refused;
    }
    error = CheckStat(st, maxBytes);
    if (!error.empty()) return MediaRead::Refused;
    // O_NONBLOCK: should the name have been swapped for a FIFO since the stat, the open does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return MediaRead::Refused;
    }
    // What was opened is what counts.
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot read the file: ") + std::strerror(errno);
    } else {
        error = CheckStat(st, maxBytes);
    }
    if (error.empty()) {
        const size_t size = static_cast<size_t>(st.st_size);
        int err = 0;
        if (!ReadOpenFileUpTo(fd, size, size, bytes, err))
            error = err == EFBIG ? "the file grew while it was read"
                                 : std::string("cannot read the file: ") + std::strerror(err);
        else if (bytes.size() < size)
            error = "the file got shorter while it was read";
    }
    ::close(fd);
    if (!error.empty()) {
        bytes.clear();
        return MediaRead::Refused;
    }
    return MediaRead::Ok;
}

}  // namespace platform::sdl
