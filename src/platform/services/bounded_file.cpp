/*
 * Reads a whole file into memory under a byte cap. ReadBoundedFile checks type and size on the
 * open descriptor, so both describe the very file that is then read, and leaves the reading to
 * ReadOpenFileUpTo, whose error code it turns into a message.
 */
#include "platform/services/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/services/unique_fd.h"

namespace platform {

// Uses a larger unit only when it divides evenly, so nothing is rounded: 65536 gives "64 KiB",
// 1500 stays "1500 bytes".
std::string ByteSizeText(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& error) {
    // Non-blocking, so that opening a FIFO never waits for a writer; it is refused below as not regular.
    UniqueFd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.Get() < 0) {
        error = "cannot read the file";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(f.Get(), &st) != 0) {
        error = "cannot read the file";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const std::string tooLarge = "larger than " + ByteSizeText(maxBytes) + ", the limit for this file";
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    // The size is a hint only (the file may grow while it is read): the read itself stops past the cap.
    std::string data;
    int err = 0;
    if (!ReadOpenFileUpTo(f.Get(), static_cast<size_t>(st.st_size), maxBytes, data, err)) {
        error = err == EFBIG ? tooLarge : "cannot read the file";
        return std::nullopt;
    }
    return data;
}

bool ReadOpenFileUpTo(int fd, size_t sizeHint, size_t maxBytes, std::string& out, int& err) {
    // One byte past the cap proves the file too long. At SIZE_MAX the addition would wrap to 0.
    const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    // The spare byte lets a file of exactly the hinted size reach its end without growing the
    // buffer.
    out.assign(std::min(limit, sizeHint + 1), '\0');
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= limit) break;
            out.resize(std::min(limit, std::max<size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            // A signal interrupted the read before any data came; try again.
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) {
        err = EFBIG;
        return false;
    }
    // Cuts off the unused zero bytes.
    out.resize(used);
    return true;
}

}  // namespace platform
