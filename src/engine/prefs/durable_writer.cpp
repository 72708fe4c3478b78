/*
 * Runs each file write either inside Submit or on one thread that Submit starts on demand. In
 * threaded mode a job waits in waiting_, Run executes the whole map as a batch without the lock,
 * and the outcomes stay in results_ until Deliver calls their Done. mutex_ guards the state shared
 * with that thread, but threaded_ is read without it, so SetThreaded and Submit belong on one
 * thread.
 */
#include "engine/prefs/durable_writer.h"

namespace Engine {

DurableWriter::~DurableWriter() {
    Stop();
}

void DurableWriter::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stop_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, which Run needs to finish its last batch.
    thread_.join();
    std::lock_guard lock(mutex_);
    // Left true, it would end a later thread after its first batch, still joinable, so Submit
    // would start no other.
    stop_ = false;
}

void DurableWriter::SetThreaded(bool threaded) {
    if (threaded == threaded_) return;
    if (!threaded) Stop();  // the thread writes what is waiting before it ends
    threaded_ = threaded;
    Deliver();
}

void DurableWriter::SetAfterWrite(AfterWrite hook) {
    std::lock_guard lock(mutex_);
    after_ = std::move(hook);
}

DurableWriter::Result DurableWriter::Execute(Job& job, const AfterWrite& after) {
    Result result{std::move(job.done), {}, {}};
    try {
        result.error = job.write(result.step);
    } catch (const std::exception&) {
        // Only an allocation failure or a file-system double that throws gets here.
        result.error = std::make_error_code(std::errc::io_error);
        result.step = "writing";
    }
    if (!result.error && after) after(job.target);
    return result;
}

void DurableWriter::Submit(const std::filesystem::path& target, int rank, Write write, Done done) {
    if (!threaded_) {
        Job job{target, std::move(write), std::move(done)};
        AfterWrite after;
        {
            std::lock_guard lock(mutex_);
            after = after_;
        }
        Result result = Execute(job, after);
        if (result.done) result.done(result.error, result.step);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Only an equal rank and target match: one file under ranks 0 and 1 would be written
        // twice.
        Job& job = waiting_[{rank, target}];
        // The write it replaces never happens; its caller hears of the newer one only.
        job = Job{target, std::move(write), std::move(done)};
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void DurableWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and everything is written
        auto batch = std::move(waiting_);
        waiting_.clear();
        const AfterWrite after = after_;
        // Set before unlocking, so Wait and Idle don't take the emptied map for finished work.
        busy_ = true;
        lock.unlock();
        std::vector<Result> done;
        for (auto& [key, job] : batch) done.push_back(Execute(job, after));
        lock.lock();
        for (auto& r : done) results_.push_back(std::move(r));
        busy_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
}

bool DurableWriter::Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // True still leaves the results for Deliver.
    return idle_.wait_for(lock, limit, [this] { return waiting_.empty() && !busy_; });
}

void DurableWriter::Deliver() {
    std::vector<Result> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(results_);
    }
    // Called unlocked, so a Done may Submit again without deadlock.
    for (auto& r : results)
        if (r.done) r.done(r.error, r.step);
}

bool DurableWriter::Idle() {
    std::lock_guard lock(mutex_);
    return waiting_.empty() && !busy_ && results_.empty();
}

}  // namespace Engine
