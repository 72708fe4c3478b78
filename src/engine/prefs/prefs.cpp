#include "engine/prefs/prefs.h"

#include <system_error>
#include <utility>

#include "engine/core/errors.h"

namespace Engine {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsStore> store;
    std::filesystem::path folder;
};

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
}

void Prefs::Uninstall() {
    // Released before it is destroyed, so that a call made while it saves finds no half-gone store.
    std::unique_ptr<PrefsStore> store = std::move(State().store);
    store.reset();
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
        std::error_code ec;
        std::filesystem::create_directories(state.folder, ec);
        state.store = std::make_unique<PrefsStore>(state.folder / FileName);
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
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}

bool Prefs::Flush() {
    auto& store = State().store;
    return store ? store->Flush() : true;
}

void Prefs::FlushIfDirty() {
    auto& store = State().store;
    if (store && store->Dirty()) store->Flush();
}

}  // namespace Engine
