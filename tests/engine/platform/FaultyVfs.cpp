/*
 * Registers a SQLite VFS that sits on top of the default one and can make writes, syncs and locks
 * fail on demand. SQLite calls the free functions through the method tables, and they forward to
 * the real layer held in gReal. Write, Sync and Lock first ask Next, which counts the call and
 * returns either 0 to go ahead or the error code to report instead. Counts and fault settings live
 * in one process-wide object, so they span every file opened through this VFS. Get must run before
 * a connection can open with this VFS, since its first call does the registration.
 */
#include "FaultyVfs.h"

#include <cstring>
#include <sqlite3.h>

namespace engine::test {

namespace {

// Set once by the first Get, before registration, so the callbacks below can rely on it.
sqlite3_vfs* gReal = nullptr;

/// Our file, with the default layer's file right behind it in the same allocation.
struct ShimFile {
    // Has to stay first: SQLite sees only a sqlite3_file pointer, and RealOf casts that back to
    // ShimFile.
    sqlite3_file Base;
    sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->Real;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = RealOf(f);
    // Null methods mean the real layer opened nothing, so there is nothing to close.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xRead(RealOf(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // A nonzero code returns before the real write, so none of the bytes reach the file.
    if (int rc = FaultyVfs::Get().Next(FaultyVfs::Write)) return rc;
    return RealOf(f)->pMethods->xWrite(RealOf(f), buf, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (int rc = FaultyVfs::Get().Next(FaultyVfs::Sync)) return rc;
    return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}
int Lock(sqlite3_file* f, int level) {
    if (int rc = FaultyVfs::Get().Next(FaultyVfs::Lock)) return rc;
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealOf(f)->pMethods->xUnlock(RealOf(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealOf(f)->pMethods->xSectorSize(RealOf(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), page, size, extend, out);
}
// WAL locks come through here, not through Lock, so they neither advance its count nor fail on
// demand.
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    RealOf(f)->pMethods->xShmBarrier(RealOf(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}

// Version 2: the shared-memory calls WAL mode needs; memory-mapped reads stay off.
const sqlite3_io_methods kMethods = {
    2,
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
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->Real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Zeroed so that pMethods reads as null if the real open fails before setting it.
    std::memset(shim->Real, 0, gReal->szOsFile);
    const int rc = gReal->xOpen(gReal, name, shim->Real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the shim mirrors
    // the real file's state and still passes rc on.
    shim->Base.pMethods = shim->Real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    gReal->xDlError(gReal, n, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gReal->xDlSym(gReal, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    gReal->xDlClose(gReal, handle);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return gReal->xRandomness(gReal, n, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return gReal->xSleep(gReal, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return gReal->xGetLastError(gReal, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

} // namespace

FaultyVfs& FaultyVfs::Get() {
    static FaultyVfs* instance = [] {
        gReal = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, which gives Open room for the real file at
        // shim + 1.
        vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
        vfs.mxPathname = gReal->mxPathname;
        vfs.zName = Name;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 leaves the default VFS in place, so only connections that ask for this name are
        // affected.
        sqlite3_vfs_register(&vfs, 0);
        return new FaultyVfs();
    }();
    return *instance;
}

void FaultyVfs::Clear() {
    // Disarms first; -1 matches no operation, so no call fails while the counts are reset.
    _failOp = -1;
    _fired = false;
    for (auto& c : _calls)
        c = 0;
}

void FaultyVfs::FailFrom(Op op, int nth, int code) {
    Clear();
    _failFrom = nth;
    _code = code;
    // Written last, so a call on another thread that sees the operation armed also sees its
    // threshold and code.
    _failOp = op;
}

// Counting starts at 1 and the fault persists: after FailFrom(Write, 3, SQLITE_FULL), writes 1 and
// 2 pass, then the third and later ones fail until Clear or another FailFrom.
int FaultyVfs::Next(Op op) {
    const int n = ++_calls[op];
    if (_failOp.load() != op || n < _failFrom.load()) return 0;
    _fired = true;
    return _code.load();
}

} // namespace engine::test
