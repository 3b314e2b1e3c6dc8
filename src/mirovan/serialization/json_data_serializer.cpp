/*
 * Saves records as text in a data folder and loads them back, with a ".bak" copy beside each file
 * to fall back on. A path first goes through Relative, which turns it into a name inside the
 * folder or refuses it. Both kinds of save end in WriteChecked, either at once or as a job on the
 * background writer. A load tries the file and then its backup through ReadInto, and hands a
 * damaged one to KeepAside. Immediate saves, loads and deletions flush the writer first, so they
 * act on the files as the queued jobs left them.
 */
#include "mirovan/serialization/json_data_serializer.h"

#include <ctime>

#include "platform/services/data_sync.h"
#include "platform/services/log.h"

namespace Mirovan::Serialization {

namespace {

using platform::Log::Error;
using platform::Log::Warning;

// Used for log lines only, as the folder calls take the relative name. With the root "/data",
// "a.json" gives "/data/a.json".
std::string Full(const platform::IDataFolder& folder, const std::string& rel) {
    const std::string root = folder.Root();
    if (root.empty()) return rel;
    return root.back() == '/' ? root + rel : root + "/" + rel;
}

// Shared by all serializers of the process, not held per object; null means the real clock.
JsonDataSerializer::NameClock g_nameClock = nullptr;

// UTC time as 20270101T000000Z, for the names of files kept aside: the real clock in every backend (a
// player who finds the file reads when it happened), unless a test fixed it.
std::string TimeStamp() {
    const int64_t now = g_nameClock ? g_nameClock() : static_cast<int64_t>(std::time(nullptr));
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    // A four-digit year gives 16 characters, and none of them is a slash or a colon, so the text
    // can stand inside a file name.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Compares whole steps between slashes, so "a/../b" and "x/.." answer true while "a..b" does not.
// The loop also runs when start equals the size, which covers the empty step after a trailing
// slash, and stops before compare could be given a start past the end.
bool HasParentStep(const std::string& rel) {
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void JsonDataSerializer::SetNameClock(NameClock clock) {
    g_nameClock = clock;
}

JsonDataSerializer::JsonDataSerializer(platform::IDataFolder* folder)
    : m_folder(folder), m_writer(std::make_unique<BackgroundWriter>()) {}

JsonDataSerializer::~JsonDataSerializer() = default;

void JsonDataSerializer::Flush() {
    m_writer->Flush();
}

void JsonDataSerializer::Poll() {
    m_writer->Poll();
}

// Two separate counts: m_failedSaves holds the immediate saves that failed and the deferred ones
// refused before they reached the writer; the writer counts its own.
int JsonDataSerializer::FailedSaves() const {
    return m_failedSaves + m_writer->Failures();
}

// Looked up on each call when none was passed in, so the platform's folder may be set or changed
// after construction. The answer can be null, and callers must test for it.
platform::IDataFolder* JsonDataSerializer::Folder() const {
    return m_folder ? m_folder : platform::Services::Get().dataFolder;
}

std::optional<std::string> JsonDataSerializer::Relative(const platform::IDataFolder& folder,
                                                        const std::string& path) const {
    std::string rel = path;
    if (!rel.empty() && rel.front() == '/') {
        std::string root = folder.Root();
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        // The character after the root must be a slash: with the root "/data", "/data/a.json"
        // passes but "/database/a.json" is refused, although it starts with the same letters. An
        // empty root matches no absolute path.
        if (root.empty() || rel.compare(0, root.size(), root) != 0 || rel.size() <= root.size() ||
            rel[root.size()] != '/') {
            Error("refused to use " + path + ": it is outside the data folder " + folder.Root());
            return std::nullopt;
        }
        rel.erase(0, root.size());
        while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    }
    // This runs on relative paths and on what is left of absolute ones, so "/data/../x" is refused
    // here even though it starts with the root.
    if (rel.empty() || HasParentStep(rel)) {
        Error("refused to use \"" + path + "\" as a file of the data folder");
        return std::nullopt;
    }
    return rel;
}

bool JsonDataSerializer::Exists(const std::string& path) const {
    platform::IDataFolder* folder = Folder();
    if (!folder) return false;
    const auto rel = Relative(*folder, path);
    return rel && folder->Exists(*rel);
}

// The flush comes first, or a queued write could bring the file back after it was deleted. The
// backup goes too, so that no old state is left beside the name.
void JsonDataSerializer::Delete(const std::string& path) {
    m_writer->Flush();
    platform::IDataFolder* folder = Folder();
    if (!folder) return;
    const auto rel = Relative(*folder, path);
    if (!rel) return;
    if (folder->Exists(*rel)) folder->Delete(*rel);
    const std::string bak = *rel + kBackupSuffix;
    if (folder->Exists(bak)) folder->Delete(bak);
}

bool JsonDataSerializer::WriteChecked(platform::IDataFolder& folder, const std::string& rel,
                                      const std::string& text) {
    if (text.size() > kMaxFileBytes) {
        Error("could not save " + Full(folder, rel) + ": its text would be " + std::to_string(text.size()) +
              " bytes, more than the " + std::to_string(kMaxFileBytes) +
              " a save file may hold; the previous file is kept");
        return false;
    }
    if (!folder.WriteText(rel, text)) {
        Error("could not save " + Full(folder, rel) + "; the previous file is kept");
        return false;
    }
    // The backup is replaced only by a file known to be whole on the disk.
    const std::string bak = rel + kBackupSuffix;
    // The same size limit applies to reading back as to loading, so a file accepted here is not
    // later refused for its length.
    std::string why;
    const auto back = folder.ReadTextUpTo(rel, kMaxFileBytes, why);
    if (!back || *back != text) {
        Error(Full(folder, rel) + " did not read back as written; its backup " + Full(folder, bak) +
              " is kept as it was");
        return false;
    }
    // A backup that could not be updated is only a warning: the main file has already been
    // verified, so the save counts as done.
    if (!folder.WriteText(bak, text)) Warning("could not update the backup " + Full(folder, bak));
    return true;
}

bool JsonDataSerializer::SaveRecord(const RecordCodec& record, const std::string& path) {
    // A background write of an older state must not land after this one.
    m_writer->Flush();
    platform::IDataFolder* folder = Folder();
    if (!folder) {
        Error("no data folder: " + path + " was not saved");
        ++m_failedSaves;
        return false;
    }
    const auto rel = Relative(*folder, path);
    if (!rel) {
        ++m_failedSaves;
        return false;
    }
    if (WriteChecked(*folder, *rel, record.Encode())) {
        // As the background writer does: a browser build's data folder keeps the file once it is synced.
        platform::DataFolderChanged();
        return true;
    }
    ++m_failedSaves;
    return false;
}

// Failures found here are counted at once, as there is no return value to report them; later ones
// show up through FailedSaves.
void JsonDataSerializer::SaveRecordLater(const RecordCodec& record, const std::string& path) {
    platform::IDataFolder* folder = Folder();
    if (!folder) {
        Error("no data folder: " + path + " was not saved");
        ++m_failedSaves;
        return;
    }
    const auto rel = Relative(*folder, path);
    if (!rel) {
        ++m_failedSaves;
        return;
    }
    // The job owns copies of the name and the text, so the record may change or go away once this
    // returns. It holds the folder by pointer only, so the folder must outlive the queued write.
    m_writer->Submit(
        *rel, [folder, rel = *rel, text = record.Encode()] { return WriteChecked(*folder, rel, text); });
}

// The caller's text is filled only after a successful decode, so it never holds damaged content.
bool JsonDataSerializer::ReadInto(platform::IDataFolder& folder, const std::string& rel, RecordCodec& record,
                                  std::string& reason, std::string& detail, std::string* text) const {
    detail.clear();
    const auto content = folder.ReadTextUpTo(rel, kMaxFileBytes, detail);
    if (!content) {
        reason = "it cannot be read";
        return false;
    }
    std::string error;
    if (!record.Decode(*content, error)) {
        reason = "it cannot be parsed: " + error;
        return false;
    }
    if (text) *text = *content;
    return true;
}

void JsonDataSerializer::KeepAside(platform::IDataFolder& folder, const std::string& rel,
                                   const std::string& reason, const std::string& detail) const {
    const std::string fault = "(" + reason + ")" + (detail.empty() ? "" : ": " + detail);
    const std::string stem = rel + kCorruptSuffix + TimeStamp();
    std::string aside = stem;
    // A name already taken gets a number, starting at 2: "a.json.corrupt-20270101T000000Z" is
    // followed by the same name with "-2". An earlier damaged file is thus not overwritten.
    for (int n = 2; folder.Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    // A rename also clears the original name, while the copy below leaves the damaged file in
    // place until something writes over it.
    bool kept = folder.Rename(rel, aside);
    if (!kept) {
        // A folder that cannot rename may still take a copy.
        if (const auto content = folder.ReadText(rel)) kept = folder.WriteText(aside, *content);
    }
    if (kept) {
        Error(Full(folder, rel) + " is damaged " + fault + "; it was kept as " + Full(folder, aside));
    } else {
        Error(Full(folder, rel) + " is damaged " + fault + " and could not be kept as " +
              Full(folder, aside));
    }
}

bool JsonDataSerializer::LoadRecord(RecordCodec& record, const std::string& path) {
    // What is read is what was last saved.
    m_writer->Flush();
    platform::IDataFolder* folder = Folder();
    if (!folder) {
        Error("no data folder: " + path + " was not read");
        return false;
    }
    const auto rel = Relative(*folder, path);
    if (!rel || !folder->Exists(*rel)) return false;
    std::string reason;
    std::string detail;
    if (ReadInto(*folder, *rel, record, reason, detail)) return true;

    KeepAside(*folder, *rel, reason, detail);
    const std::string bak = *rel + kBackupSuffix;
    if (!folder->Exists(bak)) {
        Warning("no backup of " + Full(*folder, *rel) + "; starting as on a first launch");
        return false;
    }
    std::string text;
    // The text is asked for only here, because a good backup must be written back under the main
    // name.
    if (!ReadInto(*folder, bak, record, reason, detail, &text)) {
        KeepAside(*folder, bak, reason, detail);
        Warning("no good backup of " + Full(*folder, *rel) + "; starting as on a first launch");
        return false;
    }
    Warning("using the backup " + Full(*folder, bak) + " in place of " + Full(*folder, *rel));
    // Put the good text back in place, so that a crash before the next save is not taken for a first launch.
    folder->WriteText(*rel, text);
    return true;
}

}  // namespace Mirovan::Serialization
