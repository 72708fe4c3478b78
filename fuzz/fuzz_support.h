// Helpers shared by the fuzz targets: a quiet log that counts errors, a private scratch folder,
// and a hard stop that says which property broke.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace Fuzz {

// Counts error lines and drops everything else, so a run is not drowned in expected messages.
class ErrorCounter final : public Engine::LogSink {
  public:
    void Write(Engine::LogLevel level, std::string_view) override {
        if (level == Engine::LogLevel::Error) ++errors;
    }
    int errors = 0;
};

// Installs one counter as the only log sink (once per process) and returns it.
inline ErrorCounter& QuietLog() {
    static std::shared_ptr<ErrorCounter> counter = [] {
        auto c = std::make_shared<ErrorCounter>();
        Engine::Log::ClearSinks();
        Engine::Log::AddSink(c);
        return c;
    }();
    return *counter;
}

// A folder of this process (in memory when /dev/shm exists), emptied at every call.
inline const std::filesystem::path& FreshScratch(const char* tag) {
    static const std::filesystem::path root = [tag] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto dir = base / (std::string("slidefall-") + tag + "-" + std::to_string(::getpid()));
        return dir;
    }();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root);
    return root;
}

// Stops the run with a message; libFuzzer then saves the input as a crash.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
