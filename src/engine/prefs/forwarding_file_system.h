// The real file system with some of its steps replaced: a subclass overrides the steps it changes
// (a slow sync, a refused write, a report) and calls Real() for the rest.
#pragma once

#include "engine/prefs/prefs_file_system.h"

namespace Engine {

class ForwardingPrefsFileSystem : public PrefsFileSystem {
  public:
    std::error_code Read(const std::filesystem::path& file, std::string& bytes,
                         std::size_t limit) override {
        return real_.Read(file, bytes, limit);
    }
    std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                              std::filesystem::path& temp) override {
        return real_.WriteTemp(target, bytes, temp);
    }
    std::error_code FsyncFile(const std::filesystem::path& temp) override {
        return real_.FsyncFile(temp);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return real_.Rename(from, to);
    }
    std::error_code FsyncDir(const std::filesystem::path& folder) override {
        return real_.FsyncDir(folder);
    }
    std::error_code MoveNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
        return real_.MoveNoReplace(from, to);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        return real_.Remove(file);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    void RemoveStaleTemps(const std::filesystem::path& target) override {
        real_.RemoveStaleTemps(target);
    }

  protected:
    PosixPrefsFileSystem& Real() { return real_; }

  private:
    PosixPrefsFileSystem real_;
};

}  // namespace Engine
