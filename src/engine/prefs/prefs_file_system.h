// The file-system steps the preferences store is built from, behind an interface so that tests can
// record their order or make any one of them fail. The default is plain POSIX calls.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine {

// One call per durable-write step. Every call reports failure as an error code (errno values in
// the generic category) and never throws for an I/O failure.
class PrefsFileSystem {
  public:
    virtual ~PrefsFileSystem() = default;

    // Reads the whole of `file` into `bytes`; `no_such_file_or_directory` when it does not exist,
    // `file_too_large` (and no bytes) when it holds more than `limit` bytes.
    virtual std::error_code Read(const std::filesystem::path& file, std::string& bytes,
                                 std::size_t limit) = 0;
    // Creates a new file with a unique name in the folder of `target`, writes all of `bytes` to it
    // and sets `temp` to its path (also on failure, when the file was created, so it can be
    // removed). The file may stay open until `FsyncFile` or `Remove` is called on it.
    virtual std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                                      std::filesystem::path& temp) = 0;
    // Makes the content of a file written by `WriteTemp` durable, then closes it.
    virtual std::error_code FsyncFile(const std::filesystem::path& temp) = 0;
    // Atomically replaces `to` with `from` (both in the same folder).
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    // Makes the folder's entries (a rename into it) durable.
    virtual std::error_code FsyncDir(const std::filesystem::path& folder) = 0;
    // Moves `from` to `to` unless `to` exists (then `file_exists`, and nothing moves).
    virtual std::error_code MoveNoReplace(const std::filesystem::path& from,
                                          const std::filesystem::path& to) = 0;
    // Deletes a file (closing it first when `WriteTemp` left it open).
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Deletes the temporary files of `target` (and of `target`.bak) that a run killed in the middle
    // of a save left behind; best effort, at load time.
    virtual void RemoveStaleTemps(const std::filesystem::path& target) = 0;
    // Makes `folder` and the folders above it as needed.
    virtual std::error_code CreateFolders(const std::filesystem::path& folder);
};

// Writes `bytes` to `target` so that a kill or a power loss at any moment leaves either the old
// file or the new one: a temporary file beside it, fsync, rename over `target`, fsync of the
// folder. On failure `step` names the step that failed and no temporary file is left behind.
std::error_code WriteFileDurably(PrefsFileSystem& fs, const std::filesystem::path& target,
                                 std::string_view bytes, std::string& step);

// The real file system through open/write/fsync/rename. Its calls may come from two threads (the
// writer thread writes while the frame reads a file at a load).
class PosixPrefsFileSystem final : public PrefsFileSystem {
  public:
    PosixPrefsFileSystem() = default;
    ~PosixPrefsFileSystem() override;
    PosixPrefsFileSystem(const PosixPrefsFileSystem&) = delete;
    PosixPrefsFileSystem& operator=(const PosixPrefsFileSystem&) = delete;

    std::error_code Read(const std::filesystem::path& file, std::string& bytes,
                         std::size_t limit) override;
    std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                              std::filesystem::path& temp) override;
    std::error_code FsyncFile(const std::filesystem::path& temp) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code FsyncDir(const std::filesystem::path& folder) override;
    std::error_code MoveNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    void RemoveStaleTemps(const std::filesystem::path& target) override;

  private:
    // Temporary files written but not yet synced, kept open so that fsync sees the very descriptor
    // the data went through (a reopened descriptor can miss a write-back error).
    std::map<std::filesystem::path, int> open_;
    std::mutex openMutex_;
};

}  // namespace Engine
