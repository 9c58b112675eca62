/*
 * Puts a thin layer in front of SQLite's default file layer so that writes can be made to fail
 * while other calls pass through. Install copies the default layer, enlarges its file size and
 * swaps in its own open function, which places a FaultyFile ahead of the default layer's file. The
 * methods in the table find that inner file through FaultyFile::Real, and Write first looks at the
 * atomic code set by FailWrites. Register has to run before a store is opened under the layer's
 * name.
 */
#include "engine/FaultyFileLayer.h"

#include <mutex>

namespace engine::testing {

// Our file in front of the default layer's file, which follows it in the same allocation.
struct FaultyFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, and the casts rely on it
    // having the same address as the FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Loaded once, so the code tested is the code returned even if another thread changes it.
        // A failing write returns before the inner file is touched.
        if (int code = FaultyFileLayer::failure_.load(); code != SQLITE_OK) return code;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
};

namespace {

sqlite3_vfs* realLayer = nullptr;
// SQLite keeps pointers to this layer and to the method table, so both need static storage.
sqlite3_vfs faultyLayer;
sqlite3_io_methods methods;

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // The inner file starts right after our struct, in the extra room that szOsFile asks SQLite to
    // allocate.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int rc = realLayer->xOpen(realLayer, name, faulty->real, flags, outFlags);
    // SQLite calls xClose after a failed open if the methods pointer is set. A null inner table is
    // therefore passed on as null, or closing would call through it.
    faulty->base.pMethods = faulty->real->pMethods ? &methods : nullptr;
    return rc;
}

void Install() {
    realLayer = sqlite3_vfs_find(nullptr);
    faultyLayer = *realLayer;
    faultyLayer.zName = FaultyFileLayer::Name;
    // Room for both files in one block: with 16 bytes for ours and, say, 120 for the default one,
    // SQLite allocates 136.
    faultyLayer.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realLayer->szOsFile;
    faultyLayer.xOpen = Open;
    faultyLayer.pNext = nullptr;
    // Every method of the default file, with writes going through the fault switch. The layer's
    // files all come from the default layer, so they share one method table.
    methods.iVersion = 3;
    // Closes the inner file, then clears our own table pointer so that the file no longer reads as
    // open.
    methods.xClose = [](sqlite3_file* f) {
        const int rc = FaultyFile::Real(f)->pMethods->xClose(FaultyFile::Real(f));
        f->pMethods = nullptr;
        return rc;
    };
    methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return FaultyFile::Real(f)->pMethods->xRead(FaultyFile::Real(f), data, amount, offset);
    };
    methods.xWrite = FaultyFile::Write;
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return FaultyFile::Real(f)->pMethods->xTruncate(FaultyFile::Real(f), size);
    };
    methods.xSync = [](sqlite3_file* f, int flags) {
        return FaultyFile::Real(f)->pMethods->xSync(FaultyFile::Real(f), flags);
    };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return FaultyFile::Real(f)->pMethods->xFileSize(FaultyFile::Real(f), size);
    };
    methods.xLock = [](sqlite3_file* f, int level) {
        return FaultyFile::Real(f)->pMethods->xLock(FaultyFile::Real(f), level);
    };
    methods.xUnlock = [](sqlite3_file* f, int level) {
        return FaultyFile::Real(f)->pMethods->xUnlock(FaultyFile::Real(f), level);
    };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return FaultyFile::Real(f)->pMethods->xCheckReservedLock(FaultyFile::Real(f), out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return FaultyFile::Real(f)->pMethods->xFileControl(FaultyFile::Real(f), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) {
        return FaultyFile::Real(f)->pMethods->xSectorSize(FaultyFile::Real(f));
    };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return FaultyFile::Real(f)->pMethods->xDeviceCharacteristics(FaultyFile::Real(f));
    };
    // The shared-memory calls serve write-ahead logging. SQLite looks at them only in tables of
    // version 2 or higher, and at the fetch calls below from version 3.
    methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return FaultyFile::Real(f)->pMethods->xShmMap(FaultyFile::Real(f), page, size, extend, out);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return FaultyFile::Real(f)->pMethods->xShmLock(FaultyFile::Real(f), offset, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* f) {
        FaultyFile::Real(f)->pMethods->xShmBarrier(FaultyFile::Real(f));
    };
    methods.xShmUnmap = [](sqlite3_file* f, int remove) {
        return FaultyFile::Real(f)->pMethods->xShmUnmap(FaultyFile::Real(f), remove);
    };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return FaultyFile::Real(f)->pMethods->xFetch(FaultyFile::Real(f), offset, amount, out);
    };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return FaultyFile::Real(f)->pMethods->xUnfetch(FaultyFile::Real(f), offset, page);
    };
    // The zero keeps the usual default layer in place, so only stores that ask for this one by
    // name get it.
    sqlite3_vfs_register(&faultyLayer, 0);
}

} // namespace

void FaultyFileLayer::Register() {
    // A second Install would rewrite tables that open files may be using. Concurrent callers wait
    // here until the first has finished.
    static std::once_flag once;
    std::call_once(once, Install);
}

} // namespace engine::testing
