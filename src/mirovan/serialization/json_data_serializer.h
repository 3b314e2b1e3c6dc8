// The serializer of every persisted file: records as compact JSON (record_json.h) in the persistent data
// folder. It keeps a backup copy of the last good file beside each file ("<name>.bak"), and a file that
// exists but cannot be read is moved aside ("<name>.corrupt-<UTC time>") before the backup is used.
// It holds no state of its own; the data folder belongs to the platform (or to the test that passes one).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mirovan/serialization/background_writer.h"
#include "mirovan/serialization/data_serializer.h"
#include "platform/services/services.h"

namespace Mirovan::Serialization {

class JsonDataSerializer : public IDataSerializer {
public:
    // Without a folder, the platform's data folder at the time of each call.
    explicit JsonDataSerializer(platform::IDataFolder* folder = nullptr);
    // Waits for the background writes.
    ~JsonDataSerializer() override;

    void Flush() override;
    void Poll() override;
    int FailedSaves() const override;

    bool Exists(const std::string& path) const override;
    // Removes the file and its backup.
    void Delete(const std::string& path) override;

    // The most a save file may hold. A bigger one is not read (it counts as damaged) and a record whose
    // text would be bigger is not written.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    // File names that carry a time (files kept aside) use the real UTC clock; a test may fix it (none: the
    // real clock again).
    using NameClock = int64_t (*)();
    static void SetNameClock(NameClock clock);

    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kCorruptSuffix = ".corrupt-";

protected:
    // Writes the text atomically, reads it back, and only then replaces the backup with it.
    bool SaveRecord(const RecordCodec& record, const std::string& path) override;
    // The text is made here; the write, read-back and backup run on the background writer.
    void SaveRecordLater(const RecordCodec& record, const std::string& path) override;
    // A missing file answers false quietly. A file that cannot be read or decoded is moved aside (logged
    // with both names) and its backup used when it is good; otherwise false, as for a missing file.
    bool LoadRecord(RecordCodec& record, const std::string& path) override;

private:
    platform::IDataFolder* Folder() const;
    // The path relative to the folder; none (logged) for a path outside it.
    std::optional<std::string> Relative(const platform::IDataFolder& folder, const std::string& path) const;
    // On failure, reason says what is wrong ("it cannot be read") and detail, if anything, why.
    bool ReadInto(platform::IDataFolder& folder, const std::string& rel, RecordCodec& record,
                  std::string& reason, std::string& detail, std::string* text = nullptr) const;
    void KeepAside(platform::IDataFolder& folder, const std::string& rel, const std::string& reason,
                   const std::string& detail = {}) const;

    // Writes the text atomically, reads it back, then replaces the backup; safe on the writer's thread.
    static bool WriteChecked(platform::IDataFolder& folder, const std::string& rel, const std::string& text);

    platform::IDataFolder* m_folder;
    int m_failedSaves = 0;
    std::unique_ptr<BackgroundWriter> m_writer;
};

}  // namespace Mirovan::Serialization
