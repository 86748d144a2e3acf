/*
 * Wraps the life of one SQLite statement: prepare, bind, step, read columns, and reset for another
 * round. A step failure stays in errorCode_ until Reset, so callers can loop on Step and check Ok
 * once afterwards.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace pc {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    errorCode_ =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (errorCode_ != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

bool SqliteStatement::Step() {
    // Leaves the error of the failed prepare in place, so Run reports it too.
    if (statement_ == nullptr) {
        return false;
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        errorCode_ = rc;
    }
    return false;
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    return Ok();
}

void SqliteStatement::Reset() {
    // The result is ignored because sqlite3_reset repeats the error of the last step. Clearing the
    // bindings sets each parameter to NULL, so values needed again must be bound again.
    sqlite3_reset(statement_);
    errorCode_ = 0;
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text call comes first because it may convert the value, and the byte count must describe
    // the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(size));
}

} // namespace pc
