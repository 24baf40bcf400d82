#pragma once

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace engine_io_test {

// Makes a folder refuse new, renamed and removed names while it lives: by its mode, or for
// root, whom modes do not stop, by the file system's immutable flag. The folder's name ends
// in a slash. locked() tells whether the folder really refuses a new file; a file system
// that ignores both leaves it false, and the test skips.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : m_folder(folder) {
        m_locked = ::geteuid() != 0 ? ::chmod(folder.c_str(), 0555) == 0 : _setImmutable(true);
        const std::string probe = folder + "lock-probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            m_locked = false;
        }
    }
    ~FolderLock() {
        if (::geteuid() != 0) {
            ::chmod(m_folder.c_str(), 0755);
        } else {
            _setImmutable(false);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool locked() const { return m_locked; }

private:
    bool _setImmutable(bool on) const {
#if defined(__linux__) && defined(FS_IOC_SETFLAGS)
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return done;
#else
        return false;
#endif
    }

    std::string m_folder;
    bool m_locked = false;
};

}  // namespace engine_io_test
