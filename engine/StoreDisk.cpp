/*
 * Forwards each call straight to one system or C library function, without retrying, so an
 * interrupted or short write reaches the caller as it is.
 */
#include "engine/StoreDisk.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

int StoreDisk::open(const char* path, int flags, int mode) {
    return ::open(path, flags, mode);
}

ssize_t StoreDisk::write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int StoreDisk::truncate(int fd, std::int64_t length) {
    return ::ftruncate(fd, static_cast<off_t>(length));
}

// The macro may be defined as 0 or -1, so its being defined is not enough.
int StoreDisk::syncData(int fd) {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}

int StoreDisk::sync(int fd) {
    return ::fsync(fd);
}

int StoreDisk::close(int fd) {
    return ::close(fd);
}

int StoreDisk::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int StoreDisk::link(const char* from, const char* to) {
    // Flags 0 leaves out AT_SYMLINK_FOLLOW.
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int StoreDisk::unlink(const char* path) {
    return ::unlink(path);
}

}  // namespace engine
