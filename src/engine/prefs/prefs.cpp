#include "engine/prefs/prefs.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/folder_lock.h"
#include "engine/prefs/memory_file_system.h"

namespace Engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsStore> store;
    std::filesystem::path folder;
    std::shared_ptr<PrefsFileSystem> fileSystem = std::make_shared<PosixPrefsFileSystem>();
    DurableWriter writer;
    FolderLock lock;
    std::string notSaving;
};

// Where a run that does not save keeps its files.
const std::filesystem::path kUnsavedFolder = "/slidefall-not-saved";

// Deliberately never destroyed: a save from a static destructor could run after the log's own
// statics are gone. The application saves at exit through Uninstall().
PrefsState& State() {
    static auto* state = new PrefsState();
    return *state;
}

}  // namespace

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    // The old store saves in its destructor.
    State().store.reset();
    State().store = std::move(store);
    if (State().store) State().store->UseWriter(&State().writer);
}

void Prefs::Uninstall() {
    // Released before it is destroyed, so that a call made while it saves finds no half-gone store.
    std::unique_ptr<PrefsStore> store = std::move(State().store);
    store.reset();
    auto& state = State();
    state.lock.Release();
    if (!state.notSaving.empty()) {
        // The next store (a test's) is a saving one again.
        state.notSaving.clear();
        state.fileSystem = std::make_shared<PosixPrefsFileSystem>();
        state.folder.clear();
    }
}

void Prefs::PlayWithoutSaving(const std::string& reason, std::string notice) {
    auto& state = State();
    Log::Error(fmt::format("{}; this game is not saved", reason));
    state.notSaving = std::move(notice);
    state.fileSystem = std::make_shared<MemoryPrefsFileSystem>();
    state.folder = kUnsavedFolder;
    Install(std::make_unique<PrefsStore>(kUnsavedFolder / FileName, state.fileSystem));
}

const std::string& Prefs::NotSavingNotice() {
    return State().notSaving;
}

void Prefs::SetFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
}

bool Prefs::IsOpen() {
    return State().store != nullptr;
}

PrefsStore& Prefs::Store() {
    auto& state = State();
    if (!state.store) {
        if (state.folder.empty()) {
            throw InvalidOperationError(
                "No preferences store: call Prefs::SetFolder or Prefs::Install first");
        }
        // A folder that cannot be made is not fatal: the store starts empty and reports its first
        // failed save.
        if (auto ec = state.fileSystem->CreateFolders(state.folder)) {
            // Never somewhere else: a game started from a menu must not write where it started.
            PlayWithoutSaving(fmt::format("The save folder {} cannot be made ({})",
                                          state.folder.string(), ec.message()),
                              "Not saving: no usable save folder");
            return *state.store;
        }
        if (auto ec = state.lock.Take(state.folder);
            ec == std::errc::resource_unavailable_try_again) {
            PlayWithoutSaving(fmt::format("Another copy of the game is using the save folder {}",
                                          state.folder.string()),
                              "Not saving: another copy is running");
            return *state.store;
        }
        // Any other lock failure is a folder where no file can be made: the store reports its
        // first failed save.
        state.store = std::make_unique<PrefsStore>(state.folder / FileName, state.fileSystem);
        state.store->UseWriter(&state.writer);
    }
    return *state.store;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
std::optional<int> Prefs::BackupInt(const std::string& key) {
    return Store().BackupInt(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}

bool Prefs::Flush() {
    auto& state = State();
    if (state.store) return state.store->Flush();
    const bool ended = state.writer.Wait(PrefsStore::kWriteWait);
    state.writer.Deliver();
    if (!ended)
        Log::Warning(
            fmt::format("Saves still not on disk after {} ms", PrefsStore::kWriteWait.count()));
    return ended;
}

void Prefs::FlushIfDirty() {
    auto& state = State();
    if (state.store) state.store->Submit();
    state.writer.Deliver();
}

DurableWriter& Prefs::Writer() {
    return State().writer;
}

void Prefs::SetThreadedWrites(bool threaded) {
    State().writer.SetThreaded(threaded);
}

void Prefs::SetAfterWrite(DurableWriter::AfterWrite hook) {
    State().writer.SetAfterWrite(std::move(hook));
}

void Prefs::SetFileSystem(std::shared_ptr<PrefsFileSystem> fileSystem) {
    State().fileSystem =
        fileSystem ? std::move(fileSystem) : std::make_shared<PosixPrefsFileSystem>();
}

std::shared_ptr<PrefsFileSystem> Prefs::FileSystem() {
    return State().fileSystem;
}

}  // namespace Engine
