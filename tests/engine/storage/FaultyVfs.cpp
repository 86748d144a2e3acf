/*
 * Puts a thin layer between SQLite and its default file system so that tests can make a chosen
 * write or sync fail. SQLite opens a file through Open, which pairs a wrapper with the real file,
 * and later calls on that file are passed on to the real methods. Write and Sync first ask the
 * current FaultyVfs object, which counts the call and may answer with an error code instead. The
 * state is global to this file, so one FaultyVfs may live at a time.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

namespace pc::test {

namespace {

// SQLite's callbacks receive a file and not the C++ object, so the write and sync callbacks reach
// the counters through this pointer.
FaultyVfs* current = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty{};
sqlite3_io_methods methods{};

// A file of the wrapper: the real file follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite holds a pointer to this base, and the callbacks cast it
    // back to the whole FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Asked before the real write, so a failed write leaves the file's bytes untouched.
    if (const int rc = current->OnWrite(); rc != SQLITE_OK) {
        return rc;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // A failing sync is likewise reported without calling the real one.
    if (const int rc = current->OnSync(); rc != SQLITE_OK) {
        return rc;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// The shared-memory calls are what SQLite uses for a database in write-ahead log mode, so they
// have to be passed on for that mode to work.
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultyFile*>(file);
    // Points just past the wrapper, into the extra room that szOsFile makes SQLite allocate.
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // The real file system is passed as its own first argument, since its functions expect their
    // own sqlite3_vfs and not the wrapper's.
    const int rc = real->xOpen(real, name, wrapper->real, flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set.
    wrapper->base.pMethods = wrapper->real->pMethods != nullptr ? &methods : nullptr;
    return rc;
}

// The rest of the file system is the real one's.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError(real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

} // namespace

FaultyVfs::FaultyVfs() {
    // A null name asks for the default file system. This has to happen before the wrapper is
    // registered as the default, or it would find itself and forward without end.
    real = sqlite3_vfs_find(nullptr);
    wrapped_ = real;
    // Version 3 tells SQLite that the shared-memory and the fetch methods are present; the entries
    // follow in the order of the struct's members.
    methods = {3,
               Close,
               Read,
               Write,
               Truncate,
               Sync,
               FileSize,
               Lock,
               Unlock,
               CheckReservedLock,
               FileControl,
               SectorSize,
               DeviceCharacteristics,
               ShmMap,
               ShmLock,
               ShmBarrier,
               ShmUnmap,
               Fetch,
               Unfetch};
    faulty = {};
    // Version 2 is the first with xCurrentTimeInt64, and it keeps SQLite from looking for the
    // system call members of version 3.
    faulty.iVersion = 2;
    // SQLite allocates this many bytes per open file: the wrapper plus what the real file system
    // needs right behind it.
    faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    faulty.mxPathname = real->mxPathname;
    faulty.zName = "faulty";
    faulty.xOpen = Open;
    faulty.xDelete = Delete;
    faulty.xAccess = Access;
    faulty.xFullPathname = FullPathname;
    faulty.xRandomness = Randomness;
    faulty.xSleep = Sleep;
    faulty.xCurrentTime = CurrentTime;
    faulty.xGetLastError = GetLastError;
    faulty.xCurrentTimeInt64 = CurrentTimeInt64;
    // Set before registering, so that current is valid by the time a connection can be opened
    // through the wrapper.
    current = this;
    // The 1 makes the wrapper the default, so code that names no file system uses it without
    // knowing.
    sqlite3_vfs_register(&faulty, 1);
}

FaultyVfs::~FaultyVfs() {
    // Connections opened through the wrapper must be closed before this: their writes and syncs go
    // through current, which is null afterwards.
    sqlite3_vfs_unregister(&faulty);
    sqlite3_vfs_register(wrapped_, 1);
    current = nullptr;
}

// Resetting the counts makes n relative to this call and not to the connection's earlier traffic.
void FaultyVfs::Arm(Fault fault, int64_t n) {
    fault_ = fault;
    n_ = n;
    writes_ = 0;
    syncs_ = 0;
    failures_ = 0;
}

int FaultyVfs::OnWrite() {
    ++writes_;
    // With n = 3, Write fails the third write and lets the fourth through, while DiskFull fails
    // the third and those after it until the fault is cleared or armed anew.
    if ((fault_ == Fault::Write && writes_ == n_) || (fault_ == Fault::DiskFull && writes_ >= n_)) {
        ++failures_;
        return fault_ == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    return SQLITE_OK;
}

int FaultyVfs::OnSync() {
    // Counted even when no fault is set, so a test can measure how many syncs an operation takes.
    ++syncs_;
    if (fault_ == Fault::Sync && syncs_ == n_) {
        ++failures_;
        return SQLITE_IOERR_FSYNC;
    }
    return SQLITE_OK;
}

} // namespace pc::test
