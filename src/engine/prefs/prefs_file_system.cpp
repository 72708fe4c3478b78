#include "engine/prefs/prefs_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

namespace Engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// write() may stop short (a signal, a nearly full disk); only a complete write counts.
std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code SyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return LastError();
    }
    return {};
}

}  // namespace

std::error_code WriteFileDurably(PrefsFileSystem& fs, const std::filesystem::path& target,
                                 std::string_view bytes, std::string& step) {
    std::filesystem::path temp;
    if (auto ec = fs.WriteTemp(target, bytes, temp)) {
        step = "writing a temporary file";
        if (!temp.empty()) fs.Remove(temp);
        return ec;
    }
    if (auto ec = fs.FsyncFile(temp)) {
        step = "syncing the temporary file";
        fs.Remove(temp);
        return ec;
    }
    if (auto ec = fs.Rename(temp, target)) {
        step = "renaming the temporary file";
        fs.Remove(temp);
        return ec;
    }
    // The new file is in place; without this the rename itself may not survive a power loss, so
    // the write counts as failed and the caller does it again.
    auto folder = target.parent_path();
    if (auto ec = fs.FsyncDir(folder.empty() ? std::filesystem::path(".") : folder)) {
        step = "syncing the folder";
        return ec;
    }
    return {};
}

std::error_code PrefsFileSystem::CreateFolders(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return ec;
}

PosixPrefsFileSystem::~PosixPrefsFileSystem() {
    for (auto& [path, fd] : open_) ::close(fd);
}

std::error_code PosixPrefsFileSystem::Read(const std::filesystem::path& file, std::string& bytes,
                                           std::size_t limit) {
    bytes.clear();
    // O_NONBLOCK: a FIFO put in the file's place must not block the start of the game.
    int fd = OpenRetrying(file.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return LastError();
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        auto ec = LastError();
        ::close(fd);
        return ec;
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory
                                                        : std::errc::invalid_argument);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        return std::make_error_code(std::errc::file_too_large);
    }
    char buffer[16384];
    std::error_code result;
    for (;;) {
        // The size given by fstat can change while reading; the limit holds for what is read.
        if (bytes.size() > limit) {
            bytes.clear();
            result = std::make_error_code(std::errc::file_too_large);
            break;
        }
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = LastError();
            break;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

std::error_code PosixPrefsFileSystem::WriteTemp(const std::filesystem::path& target,
                                                std::string_view bytes,
                                                std::filesystem::path& temp) {
    // Unique per process and per call; O_EXCL settles a clash with another process (or a file a
    // killed run left behind) by trying the next name.
    static std::atomic<unsigned> counter{0};
    temp.clear();
    int fd = -1;
    std::filesystem::path candidate;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        candidate = target;
        candidate += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));
        fd = OpenRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST) return LastError();
    }
    if (fd < 0) return LastError();
    temp = candidate;
    {
        std::lock_guard lock(openMutex_);
        open_[temp] = fd;
    }
    return WriteAll(fd, bytes);
}

std::error_code PosixPrefsFileSystem::FsyncFile(const std::filesystem::path& temp) {
    int fd = -1;
    {
        std::lock_guard lock(openMutex_);
        if (auto it = open_.find(temp); it != open_.end()) {
            fd = it->second;
            open_.erase(it);
        }
    }
    if (fd < 0) {
        // Not one of ours (or already closed): sync it through a fresh descriptor.
        const int other = OpenRetrying(temp.c_str(), O_RDONLY);
        if (other < 0) return LastError();
        auto ec = SyncRetrying(other);
        ::close(other);
        return ec;
    }
    auto ec = SyncRetrying(fd);
    // close() can report a deferred write error (network file systems); a failed close fails.
    if (::close(fd) != 0 && !ec && errno != EINTR) ec = LastError();
    return ec;
}

std::error_code PosixPrefsFileSystem::Rename(const std::filesystem::path& from,
                                             const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixPrefsFileSystem::FsyncDir(const std::filesystem::path& folder) {
    int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return LastError();
    auto ec = SyncRetrying(fd);
    ::close(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (ec == std::errc::invalid_argument || ec == std::errc::operation_not_supported) ec = {};
    return ec;
}

std::error_code PosixPrefsFileSystem::MoveNoReplace(const std::filesystem::path& from,
                                                    const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
    // The file system has no no-replace rename: check, then rename (the folder is ours alone).
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return std::make_error_code(std::errc::file_exists);
    return Rename(from, to);
}

std::error_code PosixPrefsFileSystem::Remove(const std::filesystem::path& file) {
    {
        std::lock_guard lock(openMutex_);
        if (auto it = open_.find(file); it != open_.end()) {
            ::close(it->second);
            open_.erase(it);
        }
    }
    if (::unlink(file.c_str()) != 0) return LastError();
    return {};
}

bool PosixPrefsFileSystem::Exists(const std::filesystem::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void PosixPrefsFileSystem::RemoveStaleTemps(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::string name = target.filename().string();
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view entryName = entry->d_name;
        for (std::string_view prefix : {name + ".tmp-", name + ".bak.tmp-"}) {
            if (!entryName.starts_with(prefix)) continue;
            // Names are "<prefix><pid>-<n>". A temp of a process still running may be in the
            // middle of its save (a second copy of the game): leave it alone.
            std::string_view rest = entryName.substr(prefix.size());
            pid_t pid = 0;
            auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
            if (err != std::errc() || end == rest.data() || *end != '-') continue;
            if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) {
                stale.emplace_back(entryName);
            }
        }
    }
    ::closedir(dir);
    for (const auto& entryName : stale) Remove(folder / entryName);
}

}  // namespace Engine
