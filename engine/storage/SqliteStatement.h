#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pc {

/// One prepared SQLite statement, finalized when it goes away. Values are only ever bound as
/// parameters. Text and blob bindings are not copied: they must outlive the next Step.
class SqliteStatement {
public:
    /// Prepares sql on db; check Ok() (and ErrorCode) before using it.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// False once the prepare or a Step has failed.
    bool Ok() const { return statement_ != nullptr && errorCode_ == 0; }
    /// The SQLite result code of that failure (0 while Ok).
    int ErrorCode() const { return errorCode_; }

    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);

    /// Runs one step: true while a row is ready, false when done or failed (see ErrorCode).
    bool Step();
    /// Runs a statement that returns no rows; true when it completed.
    bool Run();
    /// Ready for another Step with new bindings (and Ok again).
    void Reset();

    /// Column accessors for the current row; columns count from 0.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    /// The column as bytes (text is read as stored, embedded zeros included).
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int errorCode_ = 0;
};

} // namespace pc
