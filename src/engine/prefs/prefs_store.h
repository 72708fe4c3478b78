// The persistent preferences store: typed int / float / text entries kept in one JSON file that
// survives a kill at any moment, a damaged file, and a folder that cannot be written.
//
// File form (UTF-8 JSON, keys sorted):
//   {"format": "slidefall-prefs", "version": 1,
//    "entries": {"KEY": {"int": 5}, "K2": {"float": 0.5}, "K3": {"text": "abc"}}}
// Each entry is an object with exactly one member: "int" (an integer in int range), "float" (a
// number, or one of the texts "NaN", "Infinity", "-Infinity" since JSON has no such numbers) or
// "text" (a string). Unknown top-level members are ignored; anything else that differs is damage.
//
// Saving: the whole file goes to a uniquely named temporary file beside it, is fsynced, renamed
// over the old file, and the folder is fsynced, so a kill leaves the old or the new file, never a
// torn one. Before the first save of a run, the file that loaded cleanly is copied (the same way)
// to `<file>.bak`. Setting a value already held is no change and causes no save.
//
// Limits: the file holds at most kMaxFileBytes and each key and text at most kMaxTextBytes. A set
// beyond them throws OutOfRangeError and changes nothing; a larger file is damage (below).
//
// Loading: a file that is larger than the cap or is not of the form above is moved to
// `<file>.corrupt` (or `.corrupt.1`, `.corrupt.2`, ... when that exists), reported once as an
// error, and the store takes the values of `<file>.bak` when that loads cleanly, or starts empty.
// The recovered values count as unsaved, so the next Flush puts a good file back in place. A
// damaged file that cannot be moved aside is never written over: saving fails (and is reported)
// until it can be. A file that exists but cannot be read (no permission, a folder in its place) is
// not damage: it stays where it is, the store runs on defaults, and nothing is saved in that run
// (reported once at load).
//
// A failed save is reported once (until a save succeeds again); the values stay in memory and the
// store stays dirty, so a later Flush can still succeed.
//
// Given a DurableWriter, the store hands the bytes of a save over to it: Submit() returns at once,
// Flush() waits for the write to end. What the write reports comes back through the writer's
// Deliver().
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/durable_writer.h"
#include "engine/prefs/prefs_file_system.h"

namespace Engine {

class PrefsStore {
  public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxTextBytes = 64 << 10;

    // Opens the store kept in `file` (created at the first save) and loads it now.
    explicit PrefsStore(std::filesystem::path file);
    // The same on a given file system (tests pass a recording or failing one).
    PrefsStore(std::filesystem::path file, std::shared_ptr<PrefsFileSystem> fileSystem);
    // Saves pending changes (a failure is logged, never thrown).
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The int stored under `key`, or `defaultValue` when there is none or it is not an int.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // The float stored under `key`, or `defaultValue` when there is none or it is not a float.
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    // The text stored under `key`, or `defaultValue` when there is none or it is not a text.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Stores an int under `key`, replacing an entry of any type. Every setter needs a valid UTF-8
    // key (the file is JSON) and otherwise throws OutOfRangeError and changes nothing.
    void SetInt(const std::string& key, int value);
    // Stores a float under `key`, replacing an entry of any type.
    void SetFloat(const std::string& key, float value);
    // Stores a text under `key`, replacing an entry of any type; the text must be valid UTF-8 too.
    void SetString(const std::string& key, const std::string& value);
    // Whether an entry of any type is stored under `key`.
    bool HasKey(const std::string& key) const;
    // The int stored under `key` in the backup `<file>.bak`, if it holds one (read from disk: for
    // an entry found damaged, not for every read).
    std::optional<int> BackupInt(const std::string& key);
    // True the first time it is asked for `key`: a reader that finds an entry out of its range
    // says so once for the store's life (a run), however often it reads it.
    bool FirstReportOf(const std::string& key) { return reported_.insert(key).second; }
    // Removes the entry under `key`, if any.
    void DeleteKey(const std::string& key);
    // Removes every entry.
    void DeleteAll();
    // Whether there are changes not yet written.
    bool Dirty() const { return dirty_; }
    // Writes now if dirty; false when the write failed (the change stays pending). Never throws.
    // With a writer, waits for it (at most `kWriteWait`, and false when that ran out).
    bool Flush();
    // Hands a save over to the writer if dirty and returns (writes at once without a writer).
    void Submit();
    // Saves through `writer` from now on (nullptr: on the calling thread). The writer must outlive
    // the store.
    void UseWriter(DurableWriter* writer);
    // How long a Flush waits for the writer.
    static constexpr std::chrono::milliseconds kWriteWait{2000};
    // The rank of the preferences' writes: before the files that rely on them.
    static constexpr int kWriteRank = 0;
    const std::filesystem::path& File() const { return file_; }

  private:
    using Entry = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;

    void Load();
    // Parses a file's bytes; nullopt with `reason` set when they are not a store of our form.
    static std::optional<Entries> Parse(std::string_view bytes, std::string& reason);
    std::string Serialize() const;
    void Put(const std::string& key, Entry entry);
    // Sets savedBytes_ from the entries.
    void Recount();
    // The first free `<file>.corrupt[.N]` name.
    static std::filesystem::path CorruptName(PrefsFileSystem& fs,
                                             const std::filesystem::path& file);
    // Writes `bytes` to `target` by temp file, fsync, rename, folder fsync; on failure sets `step`.
    // Hands the save of the entries as they are now to the writer (or does it now).
    void Save();
    void WriteEnded(std::error_code ec, const std::string& step);
    void ReportWriteFailure(std::string_view step, const std::string& detail);
    void RemoveStaleTemps();

    std::filesystem::path file_;
    std::shared_ptr<PrefsFileSystem> fs_;
    Entries entries_;
    bool dirty_ = false;
    // What the file owes before the entries may replace it, settled by the write that does it.
    struct Owed {
        std::mutex mutex;
        // The bytes of the file as it loaded cleanly, owed to `<file>.bak` before the first save.
        std::optional<std::string> backup;
        // A damaged file still in place because moving it aside failed.
        bool damagedInPlace = false;
    };
    std::shared_ptr<Owed> owed_ = std::make_shared<Owed>();
    bool writeFailureReported_ = false;
    // The file exists but could not be read: this run never saves over it.
    bool unreadable_ = false;
    // What the entries take in the saved file (an upper bound), kept under kMaxFileBytes.
    std::size_t savedBytes_ = 0;
    DurableWriter* writer_ = nullptr;
    std::set<std::string, std::less<>> reported_;
    // Lets a write that ends after the store has gone find it gone.
    std::shared_ptr<PrefsStore*> self_ = std::make_shared<PrefsStore*>(this);
};

}  // namespace Engine
