#include "engine/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Engine {

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::error_code FolderLock::Take(const std::filesystem::path& folder) {
    Release();
    const auto file = folder / FileName;
    auto open = [&](int flags) {
        int fd;
        do {
            fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    int fd = open(O_RDWR | O_CREAT);
    // A folder that cannot be written may still hold the lock file of an earlier run.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(O_RDONLY);
    if (fd < 0) return {errno, std::generic_category()};
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno == EWOULDBLOCK ? EAGAIN : errno;
        ::close(fd);
        return {error, std::generic_category()};
    }
    fd_ = fd;
    return {};
}

void FolderLock::Release() {
    // Closing the only descriptor of the lock file releases the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace Engine
