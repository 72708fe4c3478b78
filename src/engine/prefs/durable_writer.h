// Where the durable writes of the preferences layer run: on a thread of their own, so that the
// frame hands over the bytes of a file and returns, or at once on the calling thread, for a
// platform without threads.
//
// Each write is handed over for one target file. A write handed over while an earlier one of the
// same target is still waiting replaces it: only the newest of each file is written. The writer
// takes everything waiting as one batch and writes it by rank, lowest first, so that a file of a
// lower rank (the preferences) is on disk before a file handed over with it of a higher rank (the
// saved game that needs the preferences' best score).
//
// What a write reports comes back on the thread that calls Deliver(): the writer thread itself
// never logs and never touches the caller's state.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

class DurableWriter {
  public:
    // Writes a file through all its durable steps; on failure names the failing step in `step`.
    using Write = std::function<std::error_code(std::string& step)>;
    // Told how a write ended, on the thread that calls Deliver() (at once in synchronous mode).
    using Done = std::function<void(std::error_code, const std::string& step)>;
    // Called after each write that succeeded, with its target, on the thread that wrote it (the
    // writer thread, or the caller's in synchronous mode). A browser build copies the file into
    // its persistent storage here.
    using AfterWrite = std::function<void(const std::filesystem::path&)>;

    DurableWriter() = default;
    // Writes what is still waiting, then stops the thread.
    ~DurableWriter();
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;

    // On a thread of its own (true) or at once in Submit (false, the default). Switching writes
    // what is waiting first.
    void SetThreaded(bool threaded);
    bool Threaded() const { return threaded_; }
    void SetAfterWrite(AfterWrite hook);

    // Hands over the write of `target`, replacing a waiting write of the same target.
    void Submit(const std::filesystem::path& target, int rank, Write write, Done done);
    // Waits until nothing is waiting or being written, at most `limit`; false when it ran out.
    bool Wait(std::chrono::milliseconds limit);
    // Runs the Done of every write that ended since the last call.
    void Deliver();
    // Nothing waiting, nothing being written and nothing to deliver.
    bool Idle();

  private:
    struct Job {
        std::filesystem::path target;
        Write write;
        Done done;
    };
    struct Result {
        Done done;
        std::error_code error;
        std::string step;
    };

    void Run();
    void Stop();
    static Result Execute(Job& job, const AfterWrite& after);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Keyed by (rank, target): a batch is written in this order.
    std::map<std::pair<int, std::filesystem::path>, Job> waiting_;
    std::vector<Result> results_;
    AfterWrite after_;
    bool busy_ = false;
    bool stop_ = false;
    bool threaded_ = false;
    std::thread thread_;
};

}  // namespace Engine
