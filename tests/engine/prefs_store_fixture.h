// The preferences store's test fixture: a scratch folder, the file helpers, and a file system
// that records each write step and fails the ones a test arms.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace PrefsStoreTesting {

namespace fs = std::filesystem;

class Folder {
  public:
    Folder();
    ~Folder();
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // File names in the folder, sorted.
    std::vector<std::string> Names() const;

  private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);
// The bytes a store saves for the given ints (made by a store, so they are of the right form).
std::string SavedFile(const std::map<std::string, int>& values);
int ErrorCount(const Engine::CapturingSink& logs);

// The real file system, recording each write step and failing the ones a test arms. Temporary
// names are shown as T1, T2, ... in order of creation so a test can see which file each step got.
class RecordingFileSystem final : public Engine::PrefsFileSystem {
  public:
    explicit RecordingFileSystem(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> calls;
    std::map<std::string, std::error_code> failures;

    std::error_code Read(const fs::path& file, std::string& bytes, std::size_t limit) override;
    std::error_code WriteTemp(const fs::path& target, std::string_view bytes,
                              fs::path& temp) override;
    std::error_code FsyncFile(const fs::path& temp) override;
    std::error_code Rename(const fs::path& from, const fs::path& to) override;
    std::error_code FsyncDir(const fs::path& folder) override;
    std::error_code MoveNoReplace(const fs::path& from, const fs::path& to) override;
    std::error_code Remove(const fs::path& file) override;
    bool Exists(const fs::path& path) override { return real_.Exists(path); }
    void RemoveStaleTemps(const fs::path& target) override { real_.RemoveStaleTemps(target); }

  private:
    std::error_code Armed(const std::string& step);
    std::string Name(const fs::path& path);

    fs::path folder_;
    Engine::PosixPrefsFileSystem real_;
    std::map<fs::path, std::string> temps_;
};

class PrefsStoreTest : public testing::Test {
  protected:
    PrefsStoreTest() : logs_(std::make_shared<Engine::CapturingSink>()), scope_(logs_) {}

    fs::path File() const { return folder_ / "prefs.json"; }
    std::shared_ptr<RecordingFileSystem> Recording() {
        return std::make_shared<RecordingFileSystem>(folder_.Path());
    }

    Folder folder_;
    std::shared_ptr<Engine::CapturingSink> logs_;
    Engine::ScopedLogSink scope_;
};

}  // namespace PrefsStoreTesting
