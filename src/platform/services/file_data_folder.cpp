/*
 * Stores files under one root folder and refuses a path when a folder on its way resolves outside
 * that root. Each operation splits its relative path into steps, and a Locator opens them one at a
 * time, comparing each folder's real path with m_realRoot. The work is then done on the last name
 * relative to the folder left open, so a later change to the path above it has no effect. Lock
 * belongs before the first write, since it sweeps away leftover temporary files once this process
 * holds the folder.
 */
#include "platform/services/file_data_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "platform/services/bounded_file.h"
#include "platform/services/log.h"
#include "platform/services/unique_fd.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// One write may take only part of the text, so the loop goes on from what is done, and a call
// interrupted by a signal is repeated. On false, errno is still that of the failed write, which
// WriteText reports. Empty text succeeds without a write.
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

// Run only with the lock held: a temporary file that another process is still writing would match
// as well. An error of the iterator ends the sweep, while a file that cannot be removed is passed
// over.
void RemoveStaleTemporaries(const fs::path& folder) {
    // The iterator does not step into linked folders, so nothing outside the folder is removed.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(FileDataFolder::kTempSuffix) != std::string::npos) {
            std::error_code rec;
            fs::remove(it->path(), rec);
            if (!rec) Log::Warning("removed stale temporary file " + it->path().string());
        }
    }
}

std::string CapText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    // Only whole mebibytes get the short form: 16777216 gives "16 MiB (16777216 bytes)", 1500000
    // gives "1500000 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB (" + std::to_string(bytes) + " bytes)";
    return std::to_string(bytes) + " bytes";
}

std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "it is a symbolic link, and only plain files of the data folder are used";
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
    return "it is not a plain file";
}

// Both paths must be resolved already, since this compares text only. The character after the
// prefix has to be a slash: with the root /data/game, /data/game/mods is inside but /data/game2 is
// not. The root "/" is handled first because it ends in the slash that the test looks for after
// it.
bool IsWithin(const std::string& real, const std::string& root) {
    if (root == "/") return true;
    return real.compare(0, root.size(), root) == 0 &&
           (real.size() == root.size() || real[root.size()] == '/');
}

// The real path of an open folder. /proc names it exactly; without /proc, the logical path resolved,
// as long as that is still the folder that is open.
std::optional<std::string> RealPathOf(int fd, const std::string& logical) {
    char buf[PATH_MAX + 1];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no closing zero, so the string is built from the returned length.
    const ssize_t n = ::readlink(link.c_str(), buf, PATH_MAX);
    if (n > 0 && buf[0] == '/') return std::string(buf, static_cast<size_t>(n));
    char* resolved = ::realpath(logical.c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string real(resolved);
    std::free(resolved);
    struct stat open {
    }, named{};
    // Device and inode number together identify a folder, so a mismatch means the path now names
    // another one than the one opened.
    if (::fstat(fd, &open) != 0 || ::stat(real.c_str(), &named) != 0 || open.st_dev != named.st_dev ||
        open.st_ino != named.st_ino)
        return std::nullopt;
    return real;
}

// Where a path of the data folder leads: its folder, opened, and the name of the entry in it.
struct Place {
    // The descriptor belongs to the Place, so a number taken from it with Get is good only while
    // the Place lives.
    UniqueFd folder;
    std::string name;
};

// The steps of a relative path of the data folder; none for an absolute path, a ".." or no name at all.
std::optional<std::vector<std::string>> Steps(const std::string& path) {
    if (path.empty() || path.front() == '/') return std::nullopt;
    std::vector<std::string> steps;
    size_t start = 0;
    // Empty and "." steps are dropped: "saves//./slot1/" gives "saves" and "slot1". The condition
    // allows start to equal the size, where a path ending in a slash yields one last empty step. A
    // ".." is refused even where it would stay inside, as in "a/../b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        if (step == "..") return std::nullopt;
        if (!step.empty() && step != ".") steps.push_back(step);
        start = end + 1;
    }
    if (steps.empty()) return std::nullopt;
    return steps;
}

// Keeps references to the two root strings of its FileDataFolder and so must not outlive it; the
// methods below make one for a single call.
class Locator {
public:
    Locator(const std::string& root, const std::string& realRoot) : m_root(root), m_realRoot(realRoot) {}

    // Opens the folder of the path's first `count` steps, one step at a time, each checked to lie inside
    // the data folder: a planted link may lead within the folder, never out of it. With create, missing
    // steps are made. On failure, why says what stands in the way and leftFolder whether it leads out.
    bool OpenFolder(const std::vector<std::string>& steps, size_t count, bool create, UniqueFd& out,
                    std::string& why, bool& leftFolder) const {
        leftFolder = false;
        if (m_realRoot.empty()) {
            why = "the data folder does not exist";
            return false;
        }
        UniqueFd folder(::open(m_realRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.IsOpen()) {
            why = std::strerror(errno);
            return false;
        }
        std::string logical = m_realRoot;
        // The root is checked as well: if its resolved path has since become a link to elsewhere,
        // the folder just opened is no longer m_realRoot and the walk stops here.
        if (!Inside(folder, logical, m_root, why, leftFolder)) return false;
        // Two spellings of the same place are carried along: logical starts at the resolved root
        // and serves RealPathOf when /proc is missing, while shown starts at the root as it was
        // given and appears in messages.
        std::string shown = m_root;
        for (size_t i = 0; i < count; ++i) {
            logical += "/" + steps[i];
            shown = (fs::path(shown) / steps[i]).string();
            // Links are followed here on purpose, and Inside then judges the folder they led to.
            int fd = ::openat(folder.Get(), steps[i].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT && create) {
                // EEXIST is no failure, since something else may have made the folder in between.
                // It also comes from a broken link of that name, which the next open then refuses
                // because it does not follow links.
                if (::mkdirat(folder.Get(), steps[i].c_str(), 0755) != 0 && errno != EEXIST) {
                    why = std::strerror(errno);
                    return false;
                }
                fd =
                    ::openat(folder.Get(), steps[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            }
            if (fd < 0) {
                why = std::strerror(errno);
                return false;
            }
            UniqueFd next(fd);
            // Checked before the next step is taken, so nothing is opened or created from a folder
            // that lies outside.
            if (!Inside(next, logical, shown, why, leftFolder)) return false;
            folder = std::move(next);
        }
        out = std::move(folder);
        return true;
    }

    // Opens everything but the last step, which is neither opened nor examined, so each caller
    // must decide what to do about a link there. For "saves/slot1" the folder is "saves" and the
    // name "slot1"; for "slot1" alone the count is 0 and the folder is the root. Missing folders
    // are not made, so a write into a new folder needs CreateFolder first.
    std::optional<Place> Locate(const std::string& path, std::string& why, bool& leftFolder) const {
        leftFolder = false;
        const auto steps = Steps(path);
        if (!steps) {
            why = "it is not a path inside the data folder";
            // A malformed path counts as leading out, which makes Delete and Rename log it instead
            // of failing quietly.
            leftFolder = true;
            return std::nullopt;
        }
        Place place;
        if (!OpenFolder(*steps, steps->size() - 1, false, place.folder, why, leftFolder)) return std::nullopt;
        place.name = steps->back();
        return place;
    }

private:
    bool Inside(const UniqueFd& folder, const std::string& logical, const std::string& shown,
                std::string& why, bool& leftFolder) const {
        const auto real = RealPathOf(folder.Get(), logical);
        // An unknown real path is refused too, but leaves leftFolder false, since nothing shows
        // that it leads outside.
        if (!real) {
            why = "its real place cannot be found";
            return false;
        }
        if (IsWithin(*real, m_realRoot)) return true;
        why = "the folder " + shown + " leads outside the data folder, to " + *real;
        leftFolder = true;
        return false;
    }

    const std::string& m_root;
    const std::string& m_realRoot;
};

}  // namespace

// Failure is logged, not thrown. If the root cannot be resolved, m_realRoot stays empty for the
// life of the object, and each operation that goes through the Locator fails even if the folder
// appears later.
FileDataFolder::FileDataFolder(std::string root) : m_root(std::move(root)) {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec) Log::Error("cannot create data folder " + m_root + ": " + ec.message());
    // The root itself may be a link (the player's choice); what lies inside it is checked against this.
    if (char* real = ::realpath(m_root.c_str(), nullptr)) {
        m_realRoot = real;
        std::free(real);
    }
}

FileDataFolder::~FileDataFolder() {
    if (m_lockFd >= 0) ::close(m_lockFd);
}

bool FileDataFolder::Lock(std::string& why) {
    // A flock lock belongs to one opening of the file, so opening and locking it a second time
    // would clash with the lock this object already holds.
    if (m_lockFd >= 0) return true;
    const std::string path = (fs::path(m_root) / kLockFile).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // A folder that cannot be written to cannot be written to by a second copy either: play goes on,
        // and the failing saves tell the player.
        Log::Warning("cannot lock the data folder (" + path + ": " + std::strerror(errno) + ")");
        return true;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, where a plain request would wait
    // until the other copy ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before the close, which may change errno.
        const int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? "another copy of the game is using the data folder " + m_root
                                 : "cannot lock " + path + ": " + std::strerror(err);
        return false;
    }
    // The lock lasts as long as this descriptor stays open, hence the member. The sweep must come
    // after it, when no other holder of the lock can be in the middle of a write.
    m_lockFd = fd;
    RemoveStaleTemporaries(m_root);
    return true;
}

// A variable that is set but empty counts as unset. With neither variable the data goes to the
// system's temporary folder, which may be emptied between runs.
std::string FileDataFolder::DefaultRoot(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / appName).string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / appName).string();
    return (fs::temp_directory_path() / appName).string();
}

// Serves log messages and the rename hook; the file operations themselves go through open folders.
// An absolute path would replace the root in this join, but the Locator refuses such paths.
std::string FileDataFolder::Full(const std::string& path) const {
    return (fs::path(m_root) / path).string();
}

bool FileDataFolder::Exists(const std::string& path) const {
    std::string why;
    bool leftFolder = false;
    const auto place = Locator(m_root, m_realRoot).Locate(path, why, leftFolder);
    struct stat st {};
    // Also false when a folder on the way is missing or refused, since place is then empty.
    return place && ::fstatat(place->folder.Get(), place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<std::string> FileDataFolder::ReadText(const std::string& path) const {
    std::string why;
    return ReadTextUpTo(path, kMaxReadBytes, why);
}

std::optional<std::string> FileDataFolder::ReadTextUpTo(const std::string& path, size_t maxBytes,
                                                        std::string& why) const {
    bool leftFolder = false;
    const auto place = Locator(m_root, m_realRoot).Locate(path, why, leftFolder);
    if (!place) return std::nullopt;
    const int folder = place->folder.Get();
    const char* name = place->name.c_str();
    const std::string tooLarge = "it is larger than the cap of " + CapText(maxBytes);
    // Looked at before it is opened: opening a named pipe would wait for a writer.
    struct stat st {};
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        why = errno == ENOENT ? "there is no such file" : std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return std::nullopt;
    }
    // A file of exactly maxBytes passes; one byte more is refused before it is opened.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    // Without blocking and without following a link, should the name have been swapped since.
    UniqueFd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) {
        // ELOOP is how an open with O_NOFOLLOW reports a link, so the reader gets the same reason
        // as from the first look.
        why = errno == ELOOP ? KindOf(S_IFLNK) : std::strerror(errno);
        return std::nullopt;
    }
    // Asked again of the open descriptor, because the first answer was about the name and the name
    // may have changed hands. The size used below is therefore that of the file being read.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return std::nullopt;
    }
    std::string text;
    int err = 0;
    if (!ReadOpenFileUpTo(fd.Get(), static_cast<size_t>(st.st_size), maxBytes, text, err)) {
        // EFBIG stands for a file that passed the cap during the read, so it gets the same words
        // as one too large from the start.
        why = err == EFBIG ? tooLarge : std::strerror(err);
        return std::nullopt;
    }
    return text;
}

bool FileDataFolder::WriteText(const std::string& path, const std::string& text) {
    const fs::path target = Full(path);
    std::string why;
    bool leftFolder = false;
    const auto place = Locator(m_root, m_realRoot).Locate(path, why, leftFolder);
    if (!place) {
        Log::Error("cannot write " + target.string() + ": " + why);
        return false;
    }
    const int folder = place->folder.Get();
    const std::string& name = place->name;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        Log::Error(
            "cannot write " + target.string() +
            ": it is a symbolic link; only plain files of the data folder are written, so the link and "
            "the file it points to are left as they are");
        return false;
    }
    std::random_device rd;
    // For "slot1" this gives a name like ".slot1.123456.tmp-write". It sits beside the target
    // because a rename is atomic only within one file system, and its suffix is what the sweep in
    // Lock looks for. Should the number repeat, O_EXCL fails the write rather than reuse another
    // file.
    const std::string tempName = "." + name + "." + std::to_string(rd()) + kTempSuffix;
    const fs::path temp = target.parent_path() / tempName;
    const int fd =
        ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + target.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text);
    // err keeps the first failure: each later step runs or records its error only while ok holds.
    int err = ok ? 0 : errno;
    // The contents must reach the disk before the rename; otherwise a crash could leave the
    // target's name on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // Closed whatever happened before, so the descriptor is not leaked, but its error counts only
    // if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && m_beforeRename && !m_beforeRename(temp.string(), target.string())) {
        ok = false;
        err = EIO;
    }
    // Over the name in the folder already checked; a link planted there since is replaced, not followed.
    if (ok && ::renameat(folder, tempName.c_str(), folder, name.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    // Until the rename succeeds the target has not been touched, so removing the temporary file is
    // all the undoing needed. After a crash this does not run, and the next Lock clears the file.
    if (!ok) {
        ::unlinkat(folder, tempName.c_str(), 0);
        Log::Error("cannot write " + target.string() + ": " + std::strerror(err) + "; the old file is kept");
        return false;
    }
    ::fsync(folder);
    return true;
}

bool FileDataFolder::Delete(const std::string& path) {
    std::string why;
    bool leftFolder = false;
    const auto place = Locator(m_root, m_realRoot).Locate(path, why, leftFolder);
    if (!place) {
        // A missing folder on the way is an ordinary false; only a path that leads outside is
        // worth a log line.
        if (leftFolder) Log::Error("cannot delete " + Full(path) + ": " + why);
        return false;
    }
    struct stat st {};
    if (::fstatat(place->folder.Get(), place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // unlinkat removes a folder only with AT_REMOVEDIR, and then only an empty one. A link to a
    // folder was not followed by the look above, so it is removed as a plain entry.
    return ::unlinkat(place->folder.Get(), place->name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

bool FileDataFolder::CreateFolder(const std::string& path) {
    const auto steps = Steps(path);
    // These starting values describe the case where Steps refuses the path; otherwise OpenFolder
    // resets leftFolder and gives its own reason.
    std::string why = "it is not a path inside the data folder";
    bool leftFolder = true;
    UniqueFd folder;
    // All the steps are opened here, the last included, so missing parents are made on the way and
    // a folder that already exists counts as success.
    if (steps && Locator(m_root, m_realRoot).OpenFolder(*steps, steps->size(), true, folder, why, leftFolder))
        return true;
    if (leftFolder) Log::Error("cannot create the folder " + Full(path) + ": " + why);
    return false;
}

bool FileDataFolder::Rename(const std::string& from, const std::string& to) {
    const Locator locator(m_root, m_realRoot);
    std::string why;
    bool leftFolder = false;
    auto source = locator.Locate(from, why, leftFolder);
    // Looked up only once the source is found, so why still holds the reason for the first
    // failure. The target's folder must already exist.
    auto target = source ? locator.Locate(to, why, leftFolder) : std::nullopt;
    if (!source || !target) {
        if (leftFolder) Log::Error("cannot move " + Full(from) + " to " + Full(to) + ": " + why);
        return false;
    }
    // A link is moved as the link itself; what it points to is not touched.
    if (::renameat(source->folder.Get(), source->name.c_str(), target->folder.Get(), target->name.c_str()) !=
        0)
        return false;
    ::fsync(target->folder.Get());
    return true;
}

}  // namespace platform
