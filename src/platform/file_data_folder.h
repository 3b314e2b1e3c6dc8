// The persistent data folder on a real file system. Every write is atomic: a temporary file beside the
// target, created exclusively, checked, synced and renamed over the old file, then the folder synced.
#pragma once

#include <functional>
#include <string>

#include "platform/services.h"

namespace platform {

class FileDataFolder : public IDataFolder {
public:
    // Creates the folder when it does not exist and removes stale temporary files left by a crash.
    explicit FileDataFolder(std::string root);

    std::string Root() const override { return m_root; }
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadText(const std::string& path) const override;
    bool WriteText(const std::string& path, const std::string& text) override;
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
    BeforeRenameHook m_beforeRename;
};

}  // namespace platform
