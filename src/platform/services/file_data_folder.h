// The persistent data folder on a real file system. Every write is atomic: a temporary file beside the
// target, created exclusively, checked, synced and renamed over the old file, then the folder synced.
// Nothing it does leaves the folder: every file is reached through folders whose real paths lie inside the
// folder's real path (a symbolic link planted as a subfolder and leading out is refused), a file that is
// a symbolic link is neither read nor written through, and every read is capped.
#pragma once

#include <functional>
#include <string>

#include "platform/services/services.h"

namespace platform {

class FileDataFolder : public IDataFolder {
public:
    // The most a plain ReadText reads of one file; a bigger file reads as none.
    static constexpr size_t kMaxReadBytes = size_t{16} << 20;

    // Creates the folder when it does not exist. Temporary files are left alone: another process may be
    // writing them (Lock removes the stale ones).
    explicit FileDataFolder(std::string root);
    // Lets go of the lock, if held.
    ~FileDataFolder() override;
    FileDataFolder(const FileDataFolder&) = delete;
    FileDataFolder& operator=(const FileDataFolder&) = delete;

    // Makes this process the folder's one writer: an advisory lock on a file in the folder, which the
    // system releases when the holder ends, however it ends (a killed game never blocks its next start).
    // Then removes the temporary files a crash left, since no one else can be writing them. False, with
    // the reason, when another process holds the folder; true (with a warning) when the folder cannot be
    // written at all: the game then plays on, and its failing saves tell the player.
    bool Lock(std::string& why);
    static constexpr const char* kLockFile = ".playset.lock";

    std::string Root() const override { return m_root; }
    // True for anything at the path, a symbolic link (even a broken one) included.
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadText(const std::string& path) const override;
    // Only a regular file is read, without following a link and without blocking on a named pipe; at most
    // maxBytes of it, so a file that grows while it is read is refused too.
    std::optional<std::string> ReadTextUpTo(const std::string& path, size_t maxBytes,
                                            std::string& why) const override;
    // Refuses (logged) a target that is a symbolic link: the link and what it points to stay as they are.
    bool WriteText(const std::string& path, const std::string& text) override;
    // Removes a file, a link (not what it points to) or an empty folder.
    bool Delete(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;

    // The per-user default: $XDG_DATA_HOME/<app> or ~/.local/share/<app>.
    static std::string DefaultRoot(const std::string& appName);
    // Suffix of the temporary files written beside their targets.
    static constexpr const char* kTempSuffix = ".tmp-write";

    // For tests: runs once the temporary file is written and synced, just before the rename. Answering
    // false fails the write there (as a full disk would); exiting the process there is a crash mid-save.
    using BeforeRenameHook = std::function<bool(const std::string& tempPath, const std::string& targetPath)>;
    void SetBeforeRenameHook(BeforeRenameHook hook) { m_beforeRename = std::move(hook); }

private:
    std::string Full(const std::string& path) const;

    std::string m_root;
    // The root with every link resolved, once at the start; empty when the folder could not be made.
    std::string m_realRoot;
    BeforeRenameHook m_beforeRename;
    int m_lockFd = -1;
};

}  // namespace platform
