#include "engine/storage/PrefsDatabase.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/SqliteStatement.h"

namespace pc {

namespace {

// The version written to `PRAGMA user_version`; kSetSchemaVersion must say the same.
constexpr int64_t kSchemaVersion = 1;
constexpr std::string_view kSetSchemaVersion = "PRAGMA user_version = 1";
// Compared with the text SQLite keeps in sqlite_schema, so it must never change for version 1.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr std::string_view kKeyIndex = "sqlite_autoindex_prefs_1";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";

// Values of the type column.
constexpr int64_t kTypeInt = 0;
constexpr int64_t kTypeFloat = 1;
constexpr int64_t kTypeString = 2;

// Another copy of the game holding the file for a moment should not make a save fail.
constexpr int kBusyTimeoutMs = 2000;
// A full rewrite of the photos leaves a large log; cut it back to this after a checkpoint.
constexpr std::string_view kJournalSizeLimit = "PRAGMA journal_size_limit = 4194304";

// A path as the path part of an SQLite file: URI.
std::string Escaped(const std::filesystem::path& path) {
    std::string escaped;
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            escaped += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        } else {
            escaped += c;
        }
    }
    // Two leading slashes would start an authority.
    return escaped.starts_with("//") ? "/." + escaped : escaped;
}

// Only another connection holding the file says nothing about its state. Out of memory counts
// as damage: a damaged record that claims a huge size is far likelier than a machine that has
// run out, and moving a file aside loses nothing.
bool IsTransient(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Where SQLite keeps a database's log or journal beside it.
std::filesystem::path Companion(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path companion = path;
    companion += suffix;
    return companion;
}

bool MayWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// What to open a read-only file by. SQLite reads a file in WAL mode only with its shared-memory
// index beside it, which a read-only folder cannot get; with no log or journal there the file
// holds every completed save, and nothing can add a log while the folder stays read-only, so it
// may be read as immutable.
std::string ReadOnlyName(const std::filesystem::path& path, bool folderWritable) {
    std::error_code error;
    if (folderWritable || std::filesystem::exists(Companion(path, "-wal"), error) ||
        std::filesystem::exists(Companion(path, "-journal"), error)) {
        return "file:" + Escaped(path) + "?mode=ro";
    }
    return "file:" + Escaped(path) + "?immutable=1";
}

// The value of a row (key, type, value), or why it cannot be read.
std::variant<PrefValue, std::string> DecodeValue(const SqliteStatement& row) {
    if (row.ColumnType(1) != SQLITE_INTEGER) {
        return std::string("its type is not a number");
    }
    const int64_t type = row.ColumnInt(1);
    const int storage = row.ColumnType(2);
    if (type == kTypeInt) {
        if (storage != SQLITE_INTEGER) {
            return std::string("its value is not an integer");
        }
        const int64_t value = row.ColumnInt(2);
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return fmt::format("its value {} does not fit 32 bits", value);
        }
        return PrefValue(static_cast<int32_t>(value));
    }
    if (type == kTypeFloat) {
        // SQLite stores a NaN as NULL.
        if (storage == SQLITE_NULL) {
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        }
        if (storage != SQLITE_FLOAT) {
            return std::string("its value is not a number");
        }
        const double value = row.ColumnDouble(2);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
            return fmt::format("its value {} is out of float range", value);
        }
        return PrefValue(static_cast<float>(value));
    }
    if (type == kTypeString) {
        if (storage != SQLITE_TEXT) {
            return std::string("its value is not text");
        }
        return PrefValue(row.ColumnText(2));
    }
    return fmt::format("its type {} is unknown", type);
}

} // namespace

void PrefsDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PrefsDatabase::PrefsDatabase(sqlite3* db, std::filesystem::path path, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {}

std::variant<PrefsDatabase, PrefsDatabase::OpenError>
PrefsDatabase::Open(const std::filesystem::path& path, PrefMap& values) {
    values.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const bool existed = std::filesystem::exists(status);
    // The file gets its header before anything is written to it, so an empty one was either
    // cut short by a kill before that or it lost its bytes while a write-ahead log beside it
    // still counts on them. A kill before the header may leave the rollback journal of that
    // first write (the switch to the write-ahead log) beside it: the journal holds no page, as
    // there was none to keep, and SQLite opens the pair as the empty database it was.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 &&
        !error && std::filesystem::exists(Companion(path, "-wal"), error)) {
        return OpenError{Failure::Damaged, "the file is empty and has a log beside it"};
    }

    std::filesystem::path folder = path.parent_path();
    const bool folderWritable = MayWrite(folder.empty() ? "." : folder);
    const bool readOnly = existed && !(folderWritable && MayWrite(path));
    sqlite3* raw = nullptr;
    const int opened = readOnly
                           ? sqlite3_open_v2(ReadOnlyName(path, folderWritable).c_str(), &raw,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(path.c_str(), &raw,
                                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    PrefsDatabase database(raw, path, readOnly);
    if (opened != SQLITE_OK) {
        return database.ErrorFrom(existed, opened, "cannot open it");
    }
    sqlite3* db = database.db_.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file has passed its checks, closing must not checkpoint: that would copy a
    // damaged file's log into it and remove the log, and both are kept as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool needsSchema = !existed;
    if (existed) {
        if (auto error = database.Verify(needsSchema, values)) {
            values.clear();
            return *std::move(error);
        }
    }
    database.NoteFile();
    if (readOnly) {
        return database;
    }
    std::string journalMode;
    if (const int rc = database.QueryText("PRAGMA journal_mode = WAL", journalMode);
        rc != SQLITE_OK) {
        values.clear();
        return database.ErrorFrom(existed, rc, "cannot switch it to WAL");
    }
    if (journalMode != "wal") {
        Log::Warning("Preferences file {}: no write-ahead log here (journal mode {})",
                     path.string(), journalMode);
    }
    // FULL syncs the log at every commit (see the class comment).
    if (const int rc = database.Exec("PRAGMA synchronous = FULL"); rc != SQLITE_OK) {
        values.clear();
        return database.ErrorFrom(existed, rc, "cannot set its sync mode");
    }
    database.Exec(kJournalSizeLimit);
    if (needsSchema) {
        if (const int rc = database.CreateSchema(); rc != SQLITE_OK) {
            return database.ErrorFrom(existed, rc, "cannot create its table");
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    database.NoteFile();
    return database;
}

void PrefsDatabase::NoteFile() {
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

bool PrefsDatabase::StillAtPath() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

std::variant<PrefsSaveStats, PrefsDatabase::WriteError>
PrefsDatabase::Write(bool clearAll, const PrefKeySet& dirty, const PrefMap& values) {
    sqlite3* db = db_.get();
    PrefsSaveStats stats;
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll) {
        rc = Exec("DELETE FROM prefs");
        stats.clearedAll = true;
    }
    SqliteStatement upsert(db, kUpsert);
    SqliteStatement remove(db, kDelete);
    for (auto key = dirty.begin(); rc == SQLITE_OK && key != dirty.end(); ++key) {
        const auto entry = values.find(*key);
        SqliteStatement& statement = entry == values.end() ? remove : upsert;
        statement.BindText(1, *key);
        if (entry == values.end()) {
            ++stats.rowsDeleted;
        } else if (const auto* number = std::get_if<int32_t>(&entry->second)) {
            statement.BindInt(2, kTypeInt);
            statement.BindInt(3, *number);
            ++stats.rowsWritten;
        } else if (const auto* real = std::get_if<float>(&entry->second)) {
            statement.BindInt(2, kTypeFloat);
            statement.BindDouble(3, *real);
            ++stats.rowsWritten;
        } else {
            statement.BindInt(2, kTypeString);
            statement.BindText(3, std::get<std::string>(entry->second));
            ++stats.rowsWritten;
        }
        statement.Run();
        rc = statement.ErrorCode();
        statement.Reset();
    }
    if (rc == SQLITE_OK) {
        rc = Exec("COMMIT");
    }
    if (rc != SQLITE_OK) {
        if (sqlite3_get_autocommit(db) == 0) {
            Exec("ROLLBACK");
        }
        const bool damaged = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
        if (damaged) {
            // The file goes aside as it is: no checkpoint into it when this connection closes.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        return WriteError{damaged, sqlite3_errstr(rc)};
    }
    return stats;
}

PrefsDatabase::OpenError PrefsDatabase::ErrorFrom(bool existed, int code,
                                                  std::string_view step) const {
    // A file that was not there is not damaged: it could not be made (no folder, no rights).
    // Nor is a read-only one whose log cannot be got at.
    const int primary = code & 0xff;
    const bool noAccess = readOnly_ && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY);
    const Failure failure =
        !existed || IsTransient(code) || noAccess ? Failure::Unavailable : Failure::Damaged;
    return OpenError{failure, fmt::format("{}: {}", step, sqlite3_errstr(code))};
}

std::optional<PrefsDatabase::OpenError> PrefsDatabase::Verify(bool& needsSchema,
                                                              PrefMap& values) const {
    // Costs about what quick_check does (the time goes into reading the photos' pages) and also
    // checks the key index against the rows, a mismatch that would otherwise fail every save.
    std::string verdict;
    if (const int rc = QueryText("PRAGMA integrity_check(1)", verdict); rc != SQLITE_OK) {
        return ErrorFrom(true, rc, "cannot read it");
    }
    if (verdict != "ok") {
        return OpenError{Failure::Damaged, "the integrity check failed: " + verdict};
    }
    int64_t version = 0;
    int64_t objects = 0;
    if (const int rc = QueryInt("PRAGMA user_version", version); rc != SQLITE_OK) {
        return ErrorFrom(true, rc, "cannot read its version");
    }
    if (const int rc = QueryInt("SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK) {
        return ErrorFrom(true, rc, "cannot read its schema");
    }
    if (version == 0 && objects == 0) {
        needsSchema = true;
        return std::nullopt;
    }
    if (version != kSchemaVersion && version != 0) {
        return OpenError{Failure::Damaged, fmt::format("its schema version is {}, expected {}",
                                                       version, kSchemaVersion)};
    }
    if (!SchemaMatches()) {
        return OpenError{Failure::Damaged, "its tables are not those of a preferences file"};
    }
    if (const int rc = ReadRows(values); rc != SQLITE_OK) {
        return ErrorFrom(true, rc, "cannot read it");
    }
    // A header byte can make SQLite refuse all writes to a file we may write; every save would
    // then fail.
    if (!readOnly_ && sqlite3_db_readonly(db_.get(), "main") == 1) {
        return OpenError{Failure::Damaged, "its header says it cannot be written"};
    }
    return std::nullopt;
}

int PrefsDatabase::QueryText(std::string_view sql, std::string& text) const {
    SqliteStatement query(db_.get(), sql);
    if (query.Step()) {
        text = query.ColumnText(0);
    }
    return query.ErrorCode();
}

int PrefsDatabase::QueryInt(std::string_view sql, int64_t& value) const {
    SqliteStatement query(db_.get(), sql);
    if (query.Step()) {
        value = query.ColumnInt(0);
    }
    return query.ErrorCode();
}

int PrefsDatabase::Exec(std::string_view sql) const {
    SqliteStatement statement(db_.get(), sql);
    statement.Run();
    return statement.ErrorCode();
}

bool PrefsDatabase::SchemaMatches() const {
    SqliteStatement objects(db_.get(), "SELECT type, name, sql FROM sqlite_schema");
    bool table = false;
    bool index = false;
    while (objects.Step()) {
        const std::string type = objects.ColumnText(0);
        const std::string name = objects.ColumnText(1);
        if (type == "table" && name == "prefs" && objects.ColumnText(2) == kCreateTable) {
            table = true;
        } else if (type == "index" && name == kKeyIndex && objects.ColumnType(2) == SQLITE_NULL) {
            index = true;
        } else {
            return false;
        }
    }
    return objects.Ok() && table && index;
}

int PrefsDatabase::ReadRows(PrefMap& values) const {
    SqliteStatement rows(db_.get(), "SELECT key, type, value FROM prefs");
    while (rows.Step()) {
        if (rows.ColumnType(0) != SQLITE_TEXT) {
            Log::Error("Preferences file {}: skipped a row whose key is not text", path_.string());
            continue;
        }
        std::string key = rows.ColumnText(0);
        auto decoded = DecodeValue(rows);
        if (auto* problem = std::get_if<std::string>(&decoded)) {
            Log::Error("Preferences file {}: skipped the damaged value of key \"{}\" ({})",
                       path_.string(), key, *problem);
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(std::get<PrefValue>(decoded)));
    }
    return rows.ErrorCode();
}

int PrefsDatabase::CreateSchema() const {
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = Exec(kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = Exec(kSetSchemaVersion);
    }
    if (rc == SQLITE_OK) {
        rc = Exec("COMMIT");
    }
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_.get()) == 0) {
        Exec("ROLLBACK");
    }
    return rc;
}

} // namespace pc
