// FaultyDisk: while it lives, SQLite's default file system is one whose writes can be made to
// fail as on a full disk, for the files of every connection opened meanwhile: all of them
// (`full`), or those that would make the files take more room than the disk has left (`room`;
// cutting or deleting a file gives its room back).
#pragma once
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstring>

class FaultyDisk {
 public:
  FaultyDisk() {
    real_ = sqlite3_vfs_find("unix");
    vfs_ = *real_;
    vfs_.zName = "faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncDir) {
      auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
      struct stat st {};
      if (disk->room >= 0 && stat(name, &st) == 0) disk->room += st.st_size;
      return disk->real_->xDelete(disk->real_, name, syncDir);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* vfs, int n, char* text) {
      auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
      return disk->fullAsIoError ? ENOSPC : disk->real_->xGetLastError(disk->real_, n, text);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Every write fails with SQLITE_FULL while set.
  std::atomic<bool> full{false};
  // While set, writes and syncs fail as an I/O error whose system error is ENOSPC (as a sync
  // on a full disk can).
  std::atomic<bool> fullAsIoError{false};
  // The bytes the disk can still give; below 0 there is no limit.
  std::atomic<long long> room{-1};

 private:
  struct File {
    // Must stay the first member: SQLite hands back a pointer to base, and Of casts that to the
    // whole File.
    sqlite3_file base;
    FaultyDisk* disk;
    sqlite3_file* real;
  };
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
    File* f = Of(file);
    std::memset(f, 0, sizeof(File));
    f->disk = disk;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    const int rc = disk->real_->xOpen(disk->real_, name, f->real, flags, outFlags);
    if (f->real->pMethods == nullptr) return rc;
    disk->methods_ = *f->real->pMethods;
    disk->methods_.xClose = [](sqlite3_file* p) {
      const int rc = Real(p)->pMethods->xClose(Real(p));
      return rc;
    };
    disk->methods_.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) {
      return Real(p)->pMethods->xRead(Real(p), b, n, o);
    };
    disk->methods_.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
      FaultyDisk* disk = Of(p)->disk;
      if (disk->full) return SQLITE_FULL;
      if (disk->fullAsIoError) return SQLITE_IOERR_WRITE;
      if (disk->room >= 0) {
        sqlite3_int64 size = 0;
        Real(p)->pMethods->xFileSize(Real(p), &size);
        const long long growth = o + n > size ? o + n - size : 0;
        if (growth > disk->room) return SQLITE_FULL;
        disk->room -= growth;
      }
      return Real(p)->pMethods->xWrite(Real(p), b, n, o);
    };
    disk->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 s) {
      FaultyDisk* disk = Of(p)->disk;
      sqlite3_int64 size = 0;
      Real(p)->pMethods->xFileSize(Real(p), &size);
      const int rc = Real(p)->pMethods->xTruncate(Real(p), s);
      if (rc == SQLITE_OK && disk->room >= 0 && s < size) disk->room += size - s;
      return rc;
    };
    disk->methods_.xSync = [](sqlite3_file* p, int fl) {
      if (Of(p)->disk->fullAsIoError) return SQLITE_IOERR_FSYNC;
      return Real(p)->pMethods->xSync(Real(p), fl);
    };
    disk->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* s) {
      return Real(p)->pMethods->xFileSize(Real(p), s);
    };
    disk->methods_.xLock = [](sqlite3_file* p, int l) { return Real(p)->pMethods->xLock(Real(p), l); };
    disk->methods_.xUnlock = [](sqlite3_file* p, int l) { return Real(p)->pMethods->xUnlock(Real(p), l); };
    disk->methods_.xCheckReservedLock = [](sqlite3_file* p, int* r) {
      return Real(p)->pMethods->xCheckReservedLock(Real(p), r);
    };
    disk->methods_.xFileControl = [](sqlite3_file* p, int op, void* a) {
      return Real(p)->pMethods->xFileControl(Real(p), op, a);
    };
    disk->methods_.xSectorSize = [](sqlite3_file* p) { return Real(p)->pMethods->xSectorSize(Real(p)); };
    disk->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
      return Real(p)->pMethods->xDeviceCharacteristics(Real(p));
    };
    disk->methods_.xShmMap = [](sqlite3_file* p, int i, int s, int e, void volatile** m) {
      return Real(p)->pMethods->xShmMap(Real(p), i, s, e, m);
    };
    disk->methods_.xShmLock = [](sqlite3_file* p, int o, int n, int fl) {
      return Real(p)->pMethods->xShmLock(Real(p), o, n, fl);
    };
    disk->methods_.xShmBarrier = [](sqlite3_file* p) { Real(p)->pMethods->xShmBarrier(Real(p)); };
    disk->methods_.xShmUnmap = [](sqlite3_file* p, int d) { return Real(p)->pMethods->xShmUnmap(Real(p), d); };
    disk->methods_.xFetch = [](sqlite3_file* p, sqlite3_int64 o, int n, void** pp) {
      return Real(p)->pMethods->xFetch(Real(p), o, n, pp);
    };
    disk->methods_.xUnfetch = [](sqlite3_file* p, sqlite3_int64 o, void* pp) {
      return Real(p)->pMethods->xUnfetch(Real(p), o, pp);
    };
    f->base.pMethods = &disk->methods_;
    return rc;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};
