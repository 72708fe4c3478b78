// An advisory lock on a save folder (flock on a lock file in it), held for as long as the object
// lives: a second copy of the game started on the same folder finds it taken and does not save.
#pragma once

#include <filesystem>
#include <system_error>

namespace Engine {

class FolderLock {
  public:
    static constexpr const char* FileName = "slidefall.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of `folder` without waiting; `resource_unavailable_try_again` when another
    // process holds it, another error when the lock file cannot be made.
    std::error_code Take(const std::filesystem::path& folder);
    bool Held() const { return fd_ >= 0; }
    void Release();

  private:
    int fd_ = -1;
};

}  // namespace Engine
