/*
 * One thread blocks in epoll_wait on three kinds of descriptor: an eventfd that ends it, an
 * inotify handle for the folder, and the open device files. Start sets up the first two and
 * launches the thread; Watch and Unwatch then change the device set from outside while it waits.
 * The thread calls the wake callback after activity, and again at set delays after a folder
 * change.
 */
#include "engine/platform/sdl/pad_device_watcher.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define SLIDEFALL_PAD_WATCHER 1
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

namespace Engine {

#ifdef SLIDEFALL_PAD_WATCHER
namespace {
// Carried in each epoll event's data, so Run can tell the sources apart without looking up
// descriptors.
enum : std::uint64_t { kStopTag, kFolderTag, kDeviceTag };

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}
}  // namespace
#endif

PadDeviceWatcher::PadDeviceWatcher(std::function<void()> wake) : wake_(std::move(wake)) {}

// The thread has to be joined before any descriptor is closed, since it may still be waiting on
// them or reading the folder's.
PadDeviceWatcher::~PadDeviceWatcher() {
#ifdef SLIDEFALL_PAD_WATCHER
    if (thread_.joinable()) {
        // An eventfd takes writes of exactly 8 bytes; the nonzero count makes it readable and ends
        // the wait.
        const std::uint64_t one = 1;
        (void)!write(stop_, &one, sizeof one);
        thread_.join();
    }
    for (auto& [key, fd] : devices_) close(fd);
    CloseIfOpen(stop_);
    CloseIfOpen(folder_);
    CloseIfOpen(poll_);
#endif
}

bool PadDeviceWatcher::Start(const std::string& folder) {
#ifdef SLIDEFALL_PAD_WATCHER
    if (thread_.joinable()) return true;
    poll_ = epoll_create1(EPOLL_CLOEXEC);
    folder_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    stop_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    folderPath_ = folder;
    bool ok = poll_ >= 0 && folder_ >= 0 && stop_ >= 0 && WatchFolder();
    if (ok && !folderWatched_) {
        // No folder yet (a system with no input device so far): the folder that holds it is
        // watched until it is made.
        const std::string parent = std::filesystem::path(folder).parent_path().string();
        // The folder is tried again once its parent is watched, because it may have been made
        // between the first try and that watch.
        ok = !parent.empty() &&
             inotify_add_watch(folder_, parent.c_str(), IN_CREATE | IN_MOVED_TO) >= 0 &&
             WatchFolder();
    }
    auto add = [this](int fd, std::uint64_t tag) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = tag;
        return epoll_ctl(poll_, EPOLL_CTL_ADD, fd, &ev) == 0;
    };
    ok = ok && add(stop_, kStopTag) && add(folder_, kFolderTag);
    // The thread does not exist yet, so the descriptors can be closed here; resetting them to -1
    // keeps the destructor from closing them twice.
    if (!ok) {
        CloseIfOpen(stop_);
        CloseIfOpen(folder_);
        CloseIfOpen(poll_);
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
#else
    (void)folder;
    return false;
#endif
}

bool PadDeviceWatcher::Watch(int key, const std::string& path) {
#ifdef SLIDEFALL_PAD_WATCHER
    if (!thread_.joinable() || path.empty()) return false;
    // A key holds one descriptor at most: an earlier one is closed before the new path is opened.
    // Unwatch takes the mutex itself, so it is called before the lock below.
    Unwatch(key);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Edge-triggered: each new report wakes once, though nothing here ever reads the file (a
    // level-triggered poll would spin while input waits for SDL's own read).
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLET;
    ev.data.u64 = kDeviceTag;
    if (epoll_ctl(poll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
        close(fd);
        return false;
    }
    std::lock_guard lock(mutex_);
    devices_[key] = fd;
    return true;
#else
    (void)key;
    (void)path;
    return false;
#endif
}

void PadDeviceWatcher::Unwatch(int key) {
#ifdef SLIDEFALL_PAD_WATCHER
    std::lock_guard lock(mutex_);
    auto it = devices_.find(key);
    if (it == devices_.end()) return;
    // Taken out of the poll set before it is closed, while the descriptor number still refers to
    // this device.
    epoll_ctl(poll_, EPOLL_CTL_DEL, it->second, nullptr);
    close(it->second);
    devices_.erase(it);
#else
    (void)key;
#endif
}

bool PadDeviceWatcher::WatchFolder() {
#ifdef SLIDEFALL_PAD_WATCHER
    if (folderWatched_) return true;
    // Attribute changes count too: a node may appear before its permissions allow it to be opened.
    if (inotify_add_watch(folder_, folderPath_.c_str(),
                          IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB) >= 0)
        folderWatched_ = true;
    // Missing is not an error: its parent is watched then.
    return folderWatched_ || errno == ENOENT;
#else
    return false;
#endif
}

// Sleeps without limit when no settle wake is due, otherwise until the next one. Each delay counts
// from the last folder change: 30 ms after it the first wait is about 70 ms, and the second wake
// comes 500 ms after the change, not after the first wake. Device input in between does not move
// these times.
void PadDeviceWatcher::Run() {
#ifdef SLIDEFALL_PAD_WATCHER
    using Clock = std::chrono::steady_clock;
    Clock::time_point changed;
    std::size_t settle = std::size(kSettleWakes);  // none due
    for (;;) {
        int timeout = -1;
        if (settle < std::size(kSettleWakes)) {
            const auto left = changed + kSettleWakes[settle] - Clock::now();
            // Rounded up so that a fraction of a millisecond left does not become a zero timeout
            // and wake early; a time already past gives 0.
            timeout = static_cast<int>(
                std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        }
        epoll_event events[8];
        const int n = epoll_wait(poll_, events, static_cast<int>(std::size(events)), timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (n == 0) {
            ++settle;
            wake_();
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Returns without calling the callback for this batch, as the owner is waiting in
            // join.
            if (events[i].data.u64 == kStopTag) return;
            if (events[i].data.u64 == kFolderTag) {
                alignas(inotify_event) char buffer[4096];
                // The records' contents are not used, but they must be drained: this descriptor is
                // level-triggered and would end every later wait at once. Being non-blocking, the
                // read fails when the queue is empty.
                while (read(folder_, buffer, sizeof buffer) > 0) {
                }
                // The change may be the folder itself being made in its watched parent; once the
                // folder is watched this does nothing.
                WatchFolder();
                changed = Clock::now();
                // A new change restarts the whole series of delays, even if an earlier one was
                // still running.
                settle = 0;
            }
        }
        wake_();
    }
#endif
}

}  // namespace Engine
