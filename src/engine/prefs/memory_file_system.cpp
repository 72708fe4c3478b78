/*
 * Keeps whole files as strings in a map keyed by path, so a durable write becomes an insert under
 * a temporary name followed by a move to the target's key. Methods that touch the map lock the
 * mutex themselves and report a missing file with the same error code a disk would give.
 */
#include "engine/prefs/memory_file_system.h"

#include <fmt/format.h>

namespace Engine {

std::error_code MemoryPrefsFileSystem::Read(const std::filesystem::path& file, std::string& bytes,
                                            std::size_t limit) {
    std::lock_guard lock(mutex_);
    bytes.clear();
    auto it = files_.find(file);
    if (it == files_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
    // The limit is inclusive: with a limit of 10, a 10-byte file is read and an 11-byte one is
    // refused, leaving `bytes` empty.
    if (it->second.size() > limit) return std::make_error_code(std::errc::file_too_large);
    bytes = it->second;
    return {};
}

std::error_code MemoryPrefsFileSystem::WriteTemp(const std::filesystem::path& target,
                                                 std::string_view bytes,
                                                 std::filesystem::path& temp) {
    std::lock_guard lock(mutex_);
    temp = target;
    // `+=` extends the file name without adding a separator: "prefs.json" gives
    // "prefs.json.tmp-0", then "prefs.json.tmp-1". The counter is shared by all targets.
    temp += fmt::format(".tmp-{}", counter_++);
    files_[temp] = std::string(bytes);
    return {};
}

std::error_code MemoryPrefsFileSystem::Rename(const std::filesystem::path& from,
                                              const std::filesystem::path& to) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(from);
    if (it == files_.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
    // Taken out before the erase, which invalidates `it`; inserting last also keeps the content
    // when `from` equals `to`.
    std::string bytes = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(bytes);
    return {};
}

std::error_code MemoryPrefsFileSystem::MoveNoReplace(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
    // Takes no lock here: Exists and Rename each lock `mutex_`, which its holder cannot lock
    // again.
    if (Exists(to)) return std::make_error_code(std::errc::file_exists);
    return Rename(from, to);
}

std::error_code MemoryPrefsFileSystem::Remove(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (files_.erase(file) == 0) return std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
}

bool MemoryPrefsFileSystem::Exists(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    return files_.contains(path);
}

void MemoryPrefsFileSystem::RemoveStaleTemps(const std::filesystem::path&) {
    // Nothing outlives the process that wrote it.
}

}  // namespace Engine
