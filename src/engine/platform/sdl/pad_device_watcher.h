// A thread that sleeps until a game pad may have something new, then calls `wake` (from that
// thread): a device node coming, going or changing permissions in the input folder (a pad
// plugged in or pulled out), or input waiting on the device file of an open pad. With it, the
// main thread can sleep in its event wait without waking to look for pads, and still see a press
// or a new pad at once. Linux only (inotify and epoll); elsewhere Start says no and the caller
// keeps its own polling.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Engine {

class PadDeviceWatcher {
  public:
    explicit PadDeviceWatcher(std::function<void()> wake);
    ~PadDeviceWatcher();
    PadDeviceWatcher(const PadDeviceWatcher&) = delete;
    PadDeviceWatcher& operator=(const PadDeviceWatcher&) = delete;

    // Starts the thread, watching `folder` for device nodes (or, until it is made, the folder
    // that holds it); false (and no thread) where that cannot be done: another system, no
    // inotify, neither folder there.
    bool Start(const std::string& folder);
    bool Running() const { return thread_.joinable(); }
    // Wakes on input waiting on the device file at `path`, known by `key`; false when it cannot
    // be opened for reading (or the thread is not running). The file is only polled, never read:
    // its owner (SDL) reads its own handle.
    bool Watch(int key, const std::string& path);
    void Unwatch(int key);

    // After a change in the folder, the wakes that follow it, from the change: the system's
    // device manager announces a new device to its listeners (SDL among them) only once it has
    // set the node up, a little after the node appeared.
    static constexpr std::chrono::milliseconds kSettleWakes[] = {std::chrono::milliseconds(100),
                                                                 std::chrono::milliseconds(500),
                                                                 std::chrono::milliseconds(1500)};

  private:
    void Run();
    // Adds the watch of the device folder if it is not there yet; false on an error other than
    // the folder's absence.
    bool WatchFolder();

    std::function<void()> wake_;
    int poll_ = -1, folder_ = -1, stop_ = -1;
    std::string folderPath_;
    bool folderWatched_ = false;  // written by Start, then only by the thread
    std::mutex mutex_;
    std::map<int, int> devices_;  // key -> the file descriptor polled
    std::thread thread_;
};

}  // namespace Engine
