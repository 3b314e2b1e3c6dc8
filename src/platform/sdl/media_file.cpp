#include "platform/sdl/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::sdl {

namespace {

std::string SizeText(unsigned long long bytes) {
    if (bytes >= (1ull << 20) && bytes % (1ull << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Refuses what is not a regular file or is over the cap; empty when it may be read.
std::string CheckStat(const struct stat& st, size_t maxBytes) {
    if (S_ISDIR(st.st_mode)) return "is a directory, not an image or sound file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file (a FIFO, socket or device)";
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return "file of " + std::to_string(static_cast<long long>(st.st_size)) +
               " bytes is over the cap of " + SizeText(maxBytes);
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
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = n < 0 ? std::string("cannot read the file: ") + std::strerror(errno)
                              : "the file got shorter while it was read";
                break;
            }
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (!error.empty()) {
        bytes.clear();
        return MediaRead::Refused;
    }
    return MediaRead::Ok;
}

}  // namespace platform::sdl
