// The game-wide preferences store: one PrefsStore behind static calls, opened lazily in the folder
// the platform names, handed to the writer by the World at the end of every frame that changed it.
// The layer also owns the durable writer that every save file of the game goes through (the
// saved game too), and the file system they are written to.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/durable_writer.h"
#include "engine/prefs/prefs_store.h"

namespace Engine {

class Prefs {
  public:
    // The file name of the store inside its folder.
    static constexpr const char* FileName = "prefs.json";

    // Makes `store` the store of every call below; a store installed before is saved and closed
    // (after `store` has loaded, so two stores should not share a file).
    static void Install(std::unique_ptr<PrefsStore> store);
    // Saves and closes the installed store (at exit, or when a test ends). Nothing when none.
    static void Uninstall();
    // The folder in which Store() opens `FileName` when no store is installed (created if needed).
    // A store already open is not affected.
    static void SetFolder(std::filesystem::path folder);
    // Whether a store is installed or open.
    static bool IsOpen();
    // Plays this run without saving: the store and the game's other save files are kept in
    // memory, `reason` is logged once and NotSavingNotice() says so to the player.
    static void PlayWithoutSaving(const std::string& reason, std::string notice);
    // A line for the player when this run does not save ("" when it does).
    static const std::string& NotSavingNotice();
    // The installed store, opening the one in the SetFolder folder on first use; throws
    // InvalidOperationError when there is neither. Opening takes the folder's lock: a folder
    // that cannot be made, or whose lock another copy of the game holds, gives a run that does
    // not save (PlayWithoutSaving).
    static PrefsStore& Store();

    // The calls of PrefsStore, on Store().
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static std::optional<int> BackupInt(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Saves now if anything changed and waits until every write handed over is on disk (a
    // bounded wait, logged when it runs out); false when a save failed or the wait ran out. The
    // app calls it when it leaves the foreground and at exit.
    static bool Flush();
    // The end-of-frame save the World runs: hands the store to the writer only when one is open
    // and dirty, never opens one, never waits and never throws; reports what finished writes said.
    static void FlushIfDirty();

    // The writer every save file goes through.
    static DurableWriter& Writer();
    // Whether the writer runs on a thread of its own: a capability of the platform (a build
    // without threads writes at once, on the frame). Off until a platform turns it on.
    static void SetThreadedWrites(bool threaded);
    // Called after each durable write with its target (on the thread that wrote it).
    static void SetAfterWrite(DurableWriter::AfterWrite hook);
    // The file system of the store opened from SetFolder and of the game's other save files
    // (nullptr: the real one). Memory keeps a run's saves off the disk.
    static void SetFileSystem(std::shared_ptr<PrefsFileSystem> fileSystem);
    static std::shared_ptr<PrefsFileSystem> FileSystem();
};

}  // namespace Engine
