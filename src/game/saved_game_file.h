// The saved game's own small file beside the preferences, written with the preferences store's
// durable file steps (temporary file, fsync, rename, folder fsync), so a kill at any moment leaves
// the previous save or the new one. A file that cannot be taken is moved aside to
// `<file>.corrupt[.N]` and reported once; the caller then starts a new game.
//
// Given the preferences' writer, saves and deletions are handed over to it after the preferences
// (the stored best is on disk before a saved game that reached it) and return at once; `Save`'s
// `ended` is told how the write went when the writer delivers it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/durable_writer.h"
#include "engine/prefs/prefs_file_system.h"
#include "game/saved_game.h"

class SavedGameFile {
  public:
    // The file name inside the preferences folder.
    static constexpr const char* FileName = "game.json";
    // A saved game is a few hundred bytes; a larger file is not one and is not read whole.
    static constexpr std::size_t MaxFileBytes = 64 << 10;

    // The file beside the open preferences store (the store is opened if needed).
    static std::filesystem::path BesidePrefs();

    // `file` in the preferences folder, written through the preferences' writer and file system.
    static SavedGameFile InPrefs(std::filesystem::path file);

    explicit SavedGameFile(std::filesystem::path file,
                           std::shared_ptr<Engine::PrefsFileSystem> fileSystem =
                               std::make_shared<Engine::PosixPrefsFileSystem>(),
                           Engine::DurableWriter* writer = nullptr);

    // The rank of its writes in the writer: after the preferences.
    static constexpr int kWriteRank = 1;

    // Writes `game` durably (a failure is reported once a run). Without a writer, false when the
    // write failed; with one, true once handed over.
    bool Save(const SavedGame& game, std::function<void(bool saved)> ended = {});
    // The saved game for a board of columns x rows, or nothing when there is none. A damaged or
    // inconsistent file is moved aside and reported as an error naming it.
    std::optional<SavedGame> Load(int columns, int rows, const ShapeInfos& catalogue);
    // Deletes the saved game, if any; false when it exists and could not be deleted (with a
    // writer: true once handed over). A game that could not be deleted is not restored again in
    // this run, and the failure is reported once a run.
    bool Clear();
    // Whether a saved game file exists.
    bool Exists() { return fs_->Exists(file_); }
    const std::filesystem::path& File() const { return file_; }

  private:
    // Runs `write` through the writer (or now); `ended` hears whether it succeeded.
    bool Hand(Engine::DurableWriter::Write write,
              std::function<void(std::error_code, const std::string&)> ended);

    std::filesystem::path file_;
    std::shared_ptr<Engine::PrefsFileSystem> fs_;
    Engine::DurableWriter* writer_ = nullptr;
};
