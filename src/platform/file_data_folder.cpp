/*
 * Keeps text files below one root folder and replaces a file by renaming a finished temporary over
 * it, so that a failed write leaves the old content in place. The constructor creates the root and
 * sweeps out temporaries left by interrupted writes. Failures reach the caller as false or
 * nullopt; the constructor and WriteText also log them.
 */
#include "platform/file_data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// write may take just part of the bytes, so the loop goes on from where it stopped. On false,
// errno still holds the cause, which WriteText reads.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is a change to the folder, so syncing the file alone may not keep it through a power
// loss. This is best effort: errors are ignored.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(FileDataFolder::kTempSuffix) != std::string::npos) {
            // A separate code, so that one failed removal does not end the walk, which stops when
            // ec is set.
            std::error_code rec;
            fs::remove(it->path(), rec);
            if (!rec) Log::Warning("removed stale temporary file " + it->path().string());
        }
    }
}

}  // namespace

FileDataFolder::FileDataFolder(std::string root) : m_root(std::move(root)) {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec) Log::Error("cannot create data folder " + m_root + ": " + ec.message());
    RemoveStaleTemporaries(m_root);
}

std::string FileDataFolder::DefaultRoot(const std::string& appName) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / appName).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / appName).string();
    return (fs::temp_directory_path() / appName).string();
}

std::string FileDataFolder::Full(const std::string& path) const {
    return (fs::path(m_root) / path).string();
}

bool FileDataFolder::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(Full(path), ec);
}

std::optional<std::string> FileDataFolder::ReadText(const std::string& path) const {
    // A folder opens as a stream too, and reads as nothing.
    std::error_code ec;
    if (!fs::is_regular_file(Full(path), ec)) return std::nullopt;
    std::ifstream in(Full(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FileDataFolder::WriteText(const std::string& path, const std::string& text) {
    const fs::path target = Full(path);
    const fs::path folder = target.parent_path();
    std::random_device rd;
    // Beside the target, because rename cannot cross file systems.
    const fs::path temp =
        folder / ("." + target.filename().string() + "." + std::to_string(rd()) + kTempSuffix);
    // O_EXCL makes a name that is already taken an error instead of writing into that file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + target.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text);
    // Saved at once, since the close and unlink below may overwrite errno.
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Closed even after a failure, to free the descriptor; its own error counts when nothing
    // failed before it, so the first cause is reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // The hook, when set, sees a complete, synced temporary and can still abort the write by
    // answering false.
    if (ok && m_beforeRename && !m_beforeRename(temp.string(), target.string())) {
        ok = false;
        err = EIO;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("cannot write " + target.string() + ": " + std::strerror(err) + "; the old file is kept");
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool FileDataFolder::Delete(const std::string& path) {
    std::error_code ec;
    // False both when nothing was there and when the removal failed.
    return fs::remove(Full(path), ec);
}

bool FileDataFolder::CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(Full(path), ec);
    return !ec;
}

bool FileDataFolder::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(Full(from), Full(to), ec);
    if (!ec) SyncFolder(fs::path(Full(to)).parent_path());
    return !ec;
}

}  // namespace platform
