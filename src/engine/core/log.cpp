/*
 * Passes each message to the attached sinks in the order they were added, counting errors on the
 * way. The sink list and the error count are process-wide and unlocked, so threads must not use
 * them at the same time.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
// Built on first call, so statics in other files can attach sinks or log during start-up whatever
// the initialisation order.
std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}
long& Errors() {
    static long errors = 0;
    return errors;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return "verbose";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrSink::Write(LogLevel level, std::string_view message) {
    if (level < minimum_) return;
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void StderrSink::Announce(std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(LogLevel::Info),
                 static_cast<int>(message.size()), message.data());
}

void CapturingSink::Write(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
}

std::vector<std::string> CapturingSink::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool CapturingSink::Contains(LogLevel level, std::string_view message) const {
    return Count(level, message) > 0;
}

int CapturingSink::Count(LogLevel level, std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.message == message;
    }));
}

void Log::Write(LogLevel level, std::string_view message) {
    // Counted before delivery, so an error registers even with no sink attached.
    if (level == LogLevel::Error) ++Errors();
    // A sink may detach itself while writing; walk a copy.
    auto sinks = Sinks();
    // The copied shared pointers also keep a sink that detaches itself alive until its Write
    // returns.
    for (auto& s : sinks) s->Write(level, message);
}

long Log::ErrorCount() {
    return Errors();
}

void Log::ResetErrorCount() {
    Errors() = 0;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    // Drops every entry for this sink, so one removal undoes repeated adds.
    std::erase(Sinks(), sink);
}

void Log::ClearSinks() {
    Sinks().clear();
}

}  // namespace Engine
