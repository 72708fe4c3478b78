/*
 * Supports the store tests with a throwaway folder, whole-file byte helpers and a file system that
 * can fail on demand. RecordingFileSystem passes each step on to the real file system, logs the
 * writing steps in calls, and returns the error a test has put in failures under that step's name.
 * An armed error stays armed until the test removes it from the map. Paths are shortened before
 * logging, so expected call lists hold no random or machine-specific names.
 */
#include "prefs_store_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace PrefsStoreTesting {

using Engine::CapturingSink;
using Engine::LogLevel;
using Engine::PrefsStore;

Folder::Folder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, and the atomic counter keeps folders
    // within one process apart.
    path_ = fs::temp_directory_path() / ("slidefall-prefs-store-" + std::to_string(::getpid()) +
                                         "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by a killed run may already have this name.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

Folder::~Folder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    fs::remove_all(path_, ec);
}

std::vector<std::string> Folder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so exact comparisons need the sort.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes a store saves for the given ints (made by a store, so they are of the right form).
std::string SavedFile(const std::map<std::string, int>& values) {
    Folder folder;
    {
        // No Flush is called: leaving this block destroys the store, which saves, and only then is
        // the file read.
        PrefsStore store(folder / "seed.json");
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    return ReadBytes(folder / "seed.json");
}

int ErrorCount(const CapturingSink& logs) {
    return static_cast<int>(logs.Messages(LogLevel::Error).size());
}

std::error_code RecordingFileSystem::Read(const fs::path& file, std::string& bytes,
                                          std::size_t limit) {
    // Reads can be failed but are not logged, so calls holds only steps that change the disk.
    if (auto armed = Armed("Read")) return armed;
    return real_.Read(file, bytes, limit);
}

std::error_code RecordingFileSystem::WriteTemp(const fs::path& target, std::string_view bytes,
                                               fs::path& temp) {
    if (auto ec = Armed("WriteTemp")) {
        // A full disk: the temporary file exists with part of the data.
        real_.WriteTemp(target, bytes.substr(0, bytes.size() / 2), temp);
        // Logged after the real write, because that call is what fills in temp.
        calls.push_back("WriteTemp " + Name(target) + " -> " + Name(temp) + " FAILS");
        return ec;
    }
    auto ec = real_.WriteTemp(target, bytes, temp);
    calls.push_back("WriteTemp " + Name(target) + " -> " + Name(temp));
    return ec;
}

std::error_code RecordingFileSystem::FsyncFile(const fs::path& temp) {
    calls.push_back("FsyncFile " + Name(temp));
    // The real sync runs even when a failure is armed; Rename and MoveNoReplace instead return the
    // armed error with the disk untouched.
    auto ec = real_.FsyncFile(temp);
    if (auto armed = Armed("FsyncFile")) return armed;
    return ec;
}

std::error_code RecordingFileSystem::Rename(const fs::path& from, const fs::path& to) {
    calls.push_back("Rename " + Name(from) + " -> " + Name(to));
    if (auto armed = Armed("Rename")) return armed;
    return real_.Rename(from, to);
}

std::error_code RecordingFileSystem::FsyncDir(const fs::path& folder) {
    calls.push_back("FsyncDir " + Name(folder));
    auto ec = real_.FsyncDir(folder);
    if (auto armed = Armed("FsyncDir")) return armed;
    return ec;
}

std::error_code RecordingFileSystem::MoveNoReplace(const fs::path& from, const fs::path& to) {
    calls.push_back("MoveNoReplace " + Name(from) + " -> " + Name(to));
    if (auto armed = Armed("MoveNoReplace")) return armed;
    return real_.MoveNoReplace(from, to);
}

std::error_code RecordingFileSystem::Remove(const fs::path& file) {
    calls.push_back("Remove " + Name(file));
    return real_.Remove(file);
}

std::error_code RecordingFileSystem::Armed(const std::string& step) {
    auto it = failures.find(step);
    return it == failures.end() ? std::error_code{} : it->second;
}

std::string RecordingFileSystem::Name(const fs::path& path) {
    if (path == folder_) return "<folder>";
    std::string name = path.filename().string();
    if (name.find(".tmp-") == std::string::npos) return name;
    // emplace leaves an existing entry alone, so a path keeps its label in every step. The label
    // is built before insertion: with one path known, the next becomes T2.
    auto [it, added] = temps_.emplace(path, "T" + std::to_string(temps_.size() + 1));
    return it->second;
}

}  // namespace PrefsStoreTesting
