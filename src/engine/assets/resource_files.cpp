/*
 * Reads whole files for the engine and keeps one process-wide tally of opens. Read goes through
 * Opened before it touches the disk, and Opened notes a file's name only while the loading flag is
 * off. BeginLoad and EndLoad switch that flag, and BeginLoad also runs the stored tasks.
 */
#include "engine/assets/resource_files.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
struct Counts {
    std::uint64_t opens = 0;
    bool loading = true;  // the start-up reads what the first scene's load goes on with
    std::vector<std::string> outside;
    std::vector<std::function<void()>> atEachLoad;
};
Counts& C() {
    static Counts counts;
    return counts;
}
constexpr std::size_t kMaxRemembered = 64;
}  // namespace

void ResourceFiles::Opened(const std::string& file) {
    Counts& c = C();
    ++c.opens;
    if (c.loading) return;
    // Past 64 names the list stops growing, but the count and the log line go on.
    if (c.outside.size() < kMaxRemembered) c.outside.push_back(file);
    Log::Verbose(fmt::format("{} was opened outside a scene load", file));
}

std::string ResourceFiles::Read(const std::filesystem::path& full, const std::string& file,
                                std::uintmax_t maxBytes) {
    Opened(file);
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) throw DataError(file, "", "cannot be read");
    const std::streamoff size = in.tellg();
    if (size < 0) throw DataError(file, "", "cannot be read");
    // The stream was opened at its end, so tellg gave the size and an oversized file is refused
    // before memory is taken for it; exactly maxBytes still passes.
    if (static_cast<std::uintmax_t>(size) > maxBytes)
        throw DataError(file, "", fmt::format("larger than {} bytes", maxBytes));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    if (in.gcount() != size) throw DataError(file, "", "cannot be read");
    return bytes;
}

void ResourceFiles::BeginLoad() {
    // Set before the tasks run, so files they read are not listed as outside a load.
    C().loading = true;
    for (const auto& task : C().atEachLoad) task();
}

void ResourceFiles::AtEachLoad(std::function<void()> task) {
    C().atEachLoad.push_back(std::move(task));
}

void ResourceFiles::EndLoad() {
    C().loading = false;
}

bool ResourceFiles::Loading() {
    return C().loading;
}

std::uint64_t ResourceFiles::Opens() {
    return C().opens;
}

const std::vector<std::string>& ResourceFiles::OpenedOutsideLoads() {
    return C().outside;
}

void ResourceFiles::ClearOutsideLoads() {
    C().outside.clear();
}

}  // namespace Engine
