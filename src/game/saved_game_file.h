// The saved game's own small file beside the preferences, written with the preferences store's
// durable file steps (temporary file, fsync, rename, folder fsync), so a kill at any moment leaves
// the previous save or the new one. A file that cannot be taken is moved aside to
// `<file>.corrupt[.N]` and reported once; the caller then starts a new game.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

    explicit SavedGameFile(std::filesystem::path file,
                           std::shared_ptr<Engine::PrefsFileSystem> fileSystem =
                               std::make_shared<Engine::PosixPrefsFileSystem>());

    // Writes `game` durably; false when that failed (reported once until a save succeeds).
    bool Save(const SavedGame& game);
    // The saved game for a board of columns x rows, or nothing when there is none. A damaged or
    // inconsistent file is moved aside and reported as an error naming it.
    std::optional<SavedGame> Load(int columns, int rows, const ShapeInfos& catalogue);
    // Deletes the saved game, if any; false when it exists and could not be deleted.
    bool Clear();
    // Whether a saved game file exists.
    bool Exists() { return fs_->Exists(file_); }
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    std::shared_ptr<Engine::PrefsFileSystem> fs_;
    bool failureReported_ = false;
};
