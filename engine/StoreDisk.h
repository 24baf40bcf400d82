#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace engine {

// The calls the key-value store makes to change and sync its files, as the system gives them:
// each returns what its POSIX call returns and sets errno on failure. The store reads its files
// directly; every write, sync, rename, link and removal goes through here, so that a test can
// fail or cut off any one of them. One disk may be used from several threads at once.
class StoreDisk {
public:
    virtual ~StoreDisk() = default;

    virtual int open(const char* path, int flags, int mode);
    virtual ssize_t write(int fd, const char* data, std::size_t size);
    virtual int truncate(int fd, std::int64_t length);
    // fdatasync where the system has it, else fsync.
    virtual int syncData(int fd);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // A second name for a file (a hard link; a symlink at `from` is linked, not followed).
    virtual int link(const char* from, const char* to);
    virtual int unlink(const char* path);
};

}  // namespace engine
