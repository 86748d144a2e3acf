#pragma once

#include <cstdint>

struct sqlite3_vfs;

namespace pc::test {

/// While it lives, every SQLite connection opened goes through this wrapper of the default file
/// system, which counts the writes and syncs of every file and can fail one of them, or report
/// a full disk from some write on.
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    enum class Fault { None, Write, Sync, DiskFull };

    /// From now on: counts restart, and the nth write (Write), the nth sync (Sync) or every write
    /// from the nth on (DiskFull) fails; n counts from 1.
    void Arm(Fault fault, int64_t n);
    /// No more failures (a full disk has room again); the counts go on.
    void Disarm() { fault_ = Fault::None; }

    int64_t writes() const { return writes_; }
    int64_t syncs() const { return syncs_; }
    /// Failures reported since Arm.
    int64_t failures() const { return failures_; }

    /// The result code for a write (SQLITE_OK when it may go ahead).
    int OnWrite();
    int OnSync();

private:
    sqlite3_vfs* wrapped_ = nullptr;
    Fault fault_ = Fault::None;
    int64_t n_ = 0;
    int64_t writes_ = 0;
    int64_t syncs_ = 0;
    int64_t failures_ = 0;
};

} // namespace pc::test
