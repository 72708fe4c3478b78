// The engine log: four levels, pluggable sinks. The game writes its fixed condition texts here;
// tests attach a capturing sink and assert exact messages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Verbose, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes "[level] message" lines to stderr (the game's default sink).
class StderrSink final : public LogSink {
  public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view message) override;
    // Writes an info line whatever the minimum: the one line a quiet program still prints.
    void Announce(std::string_view message);

  private:
    LogLevel minimum_;
};

// Keeps every line for tests.
class CapturingSink final : public LogSink {
  public:
    struct Entry {
        LogLevel level;
        std::string message;
        bool operator==(const Entry&) const = default;
    };
    void Write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& Entries() const { return entries_; }
    // Lines of one level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    // Whether some line of that level equals `message` exactly.
    bool Contains(LogLevel level, std::string_view message) const;
    // Number of lines of that level equal to `message`.
    int Count(LogLevel level, std::string_view message) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

class Log {
  public:
    static void Verbose(std::string_view message) { Write(LogLevel::Verbose, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // Errors written since the start (or the last reset): the tools and the game turn a run that
    // logged one into a non-zero exit status.
    static long ErrorCount();
    static void ResetErrorCount();

    // Sinks are shared so that a test can keep its capture alive while attached.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

// Attaches a sink for the lifetime of the scope.
class ScopedLogSink {
  public:
    explicit ScopedLogSink(std::shared_ptr<LogSink> sink) : sink_(std::move(sink)) {
        Log::AddSink(sink_);
    }
    ~ScopedLogSink() { Log::RemoveSink(sink_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

  private:
    std::shared_ptr<LogSink> sink_;
};

}  // namespace Engine
