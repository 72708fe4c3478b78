// A file system held in memory, for runs that must not touch the disk (the simulator's and the
// benchmarks' bots): the same steps as the real one, each one a map operation, safe to call from
// the writer thread and the frame at once.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "engine/prefs/prefs_file_system.h"

namespace Engine {

class MemoryPrefsFileSystem final : public PrefsFileSystem {
  public:
    std::error_code Read(const std::filesystem::path& file, std::string& bytes,
                         std::size_t limit) override;
    std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                              std::filesystem::path& temp) override;
    std::error_code FsyncFile(const std::filesystem::path&) override { return {}; }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code FsyncDir(const std::filesystem::path&) override { return {}; }
    std::error_code MoveNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    void RemoveStaleTemps(const std::filesystem::path& target) override;
    std::error_code CreateFolders(const std::filesystem::path&) override { return {}; }

  private:
    std::mutex mutex_;
    std::map<std::filesystem::path, std::string> files_;
    unsigned counter_ = 0;
};

}  // namespace Engine
