// The serializer contract: records go to files and come back. A record is handed over as a RecordCodec,
// a view of one record of the caller's that can turn it into its text and back; the caller keeps the
// record. Paths name files in the persistent data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mirovan/serialization/record_json.h"
#include "platform/content/fields.h"

namespace Mirovan::Serialization {

class RecordCodec {
public:
    virtual ~RecordCodec() = default;
    virtual std::string Encode() const = 0;
    // Replaces the record with the one the text holds; on failure the record is left as it was and the
    // reason is in error.
    virtual bool Decode(std::string_view text, std::string& error) = 0;
};

template <platform::Record T>
class RecordCodecOf final : public RecordCodec {
public:
    explicit RecordCodecOf(T& record) : m_record(record) {}
    std::string Encode() const override { return EncodeRecord(m_record); }
    bool Decode(std::string_view text, std::string& error) override {
        T fresh{};
        if (!DecodeRecord(text, fresh, &error)) return false;
        m_record = std::move(fresh);
        return true;
    }

private:
    T& m_record;
};

class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    // Writes the record to the file at path; false (logged) when it could not, the old file then kept.
    template <platform::Record T>
    bool Save(const T& data, const std::string& path) {
        RecordCodecOf<T> codec(const_cast<T&>(data));
        return SaveRecord(codec, path);
    }
    // The record read from the file at path, or none when there is no file (or no readable one).
    template <platform::Record T>
    std::optional<T> Load(const std::string& path) {
        T record{};
        RecordCodecOf<T> codec(record);
        if (!LoadRecord(codec, path)) return std::nullopt;
        return record;
    }
    // Like Save, but the file is written on another thread: the text is made now and the call returns at
    // once. A later Save or SaveLater of the same file is never overtaken by an earlier one.
    template <platform::Record T>
    void SaveLater(const T& data, const std::string& path) {
        RecordCodecOf<T> codec(const_cast<T&>(data));
        SaveRecordLater(codec, path);
    }
    // Waits until the writes SaveLater started are done, and logs what they said.
    virtual void Flush() {}
    // Logs what finished background writes said; never waits.
    virtual void Poll() {}
    // Saves that failed so far, background ones included once they have run.
    virtual int FailedSaves() const { return 0; }

    virtual bool Exists(const std::string& path) const = 0;
    // Removes the file when present.
    virtual void Delete(const std::string& path) = 0;

protected:
    virtual bool SaveRecord(const RecordCodec& record, const std::string& path) = 0;
    virtual void SaveRecordLater(const RecordCodec& record, const std::string& path) {
        SaveRecord(record, path);
    }
    virtual bool LoadRecord(RecordCodec& record, const std::string& path) = 0;
};

}  // namespace Mirovan::Serialization
