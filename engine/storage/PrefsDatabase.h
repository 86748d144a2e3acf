#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <sys/types.h>

#include "engine/storage/PrefValue.h"

struct sqlite3;

namespace pc {

/// What one save wrote to the file.
struct PrefsSaveStats {
    /// Keys inserted or updated.
    int64_t rowsWritten = 0;
    /// Keys deleted one by one.
    int64_t rowsDeleted = 0;
    /// The table was emptied first (DeleteAll).
    bool clearedAll = false;
};

/// The preferences table in one SQLite file. Each save is one transaction in a write-ahead log
/// with synchronous=FULL, so the log is on disk before a save reports success and a crash or a
/// power cut at any moment leaves the file at its last completed save. (NORMAL would hold
/// against a crash of the program but could lose the last save in a power cut.)
class PrefsDatabase {
public:
    /// Why a file could not be opened: it is damaged (to be moved aside), or it is unavailable
    /// (held by another connection, or it was not there and cannot be made), which is no reason
    /// to touch it.
    enum class Failure { Damaged, Unavailable };
    struct OpenError {
        Failure failure = Failure::Damaged;
        std::string reason;
    };

    /// Opens the file at path, creating it when absent, and checks it: integrity, schema, every
    /// row. On success `values` holds every row; a row with a damaged value is logged and skipped.
    /// A file that fails its checks is left as found, its log included. A file that exists but
    /// that this process may not write, or whose folder it may not write, is opened read-only.
    static std::variant<PrefsDatabase, OpenError> Open(const std::filesystem::path& path,
                                                       PrefMap& values);

    /// Opened read-only: Write must not be called.
    bool readOnly() const { return readOnly_; }
    /// False once the file opened is no longer the one at its path (it, or its folder, was
    /// removed or replaced): writes would then go to a file nobody will open.
    bool StillAtPath() const;

    struct WriteError {
        /// The file turned out to be damaged; no later write will succeed either.
        bool damaged = false;
        std::string message;
    };

    /// In one transaction: empties the table when clearAll, then writes each dirty key that
    /// `values` holds and deletes each one it does not. On failure the file keeps its previous
    /// state.
    std::variant<PrefsSaveStats, WriteError> Write(bool clearAll, const PrefKeySet& dirty,
                                                   const PrefMap& values);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    PrefsDatabase(sqlite3* db, std::filesystem::path path, bool readOnly);

    /// Notes which file is at the path (SQLite creates a new one on its first write).
    void NoteFile();
    OpenError ErrorFrom(bool existed, int code, std::string_view step) const;
    /// Checks a file that existed: integrity, version and schema, then reads its rows. A file
    /// without any table yet needs the schema.
    std::optional<OpenError> Verify(bool& needsSchema, PrefMap& values) const;
    /// Each returns the SQLite result code (SQLITE_OK on success).
    int QueryText(std::string_view sql, std::string& text) const;
    int QueryInt(std::string_view sql, int64_t& value) const;
    int Exec(std::string_view sql) const;
    bool SchemaMatches() const;
    int ReadRows(PrefMap& values) const;
    int CreateSchema() const;

    std::unique_ptr<sqlite3, Closer> db_;
    std::filesystem::path path_;
    bool readOnly_ = false;
    /// The file opened, as stat tells it.
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace pc
