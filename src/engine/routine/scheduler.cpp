/*
 * Keeps started Routines in a map by id and drives them from one suspension to the next. Start
 * builds an entry and runs its first step through Resume; a wait inside that step finds the entry
 * through the thread-local current scheduler and records where to go on and what for. The two
 * phases snapshot the ids that wait for them, then look each one up again before resuming it.
 * Routine code may start or stop Routines at nearly any point, so an entry with a running count
 * above zero is only marked stopped, and is removed once control has left it.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
// The scheduler whose Routine is running; nested starts save and restore it.
thread_local RoutineScheduler* tlsCurrent = nullptr;

// Frame times are sums of float deltas, so "t seconds have passed" may fall short by rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Destroying a frame may run destructors that call back in: take each entry out first.
    byHost_.clear();
    // Emptiness is tested afresh each turn, so an entry that a destructor adds meanwhile is
    // destroyed too.
    while (!entries_.empty()) {
        auto it = entries_.begin();
        std::unique_ptr<Entry> e = std::move(it->second);
        entries_.erase(it);
        e.reset();
    }
}

RoutineScheduler* RoutineScheduler::Current() {
    return tlsCurrent;
}

RoutineHandle RoutineScheduler::CurrentRoutine() {
    RoutineScheduler* s = tlsCurrent;
    return s && s->current_ ? RoutineHandle{s->current_->id} : RoutineHandle{};
}

RoutineHostKey RoutineScheduler::CurrentHost() {
    RoutineScheduler* s = tlsCurrent;
    return s && s->current_ ? s->current_->host : 0;
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineHostKey host) {
    // Begin throws before anything is registered, so a refused Routine leaves the scheduler
    // unchanged. The handle stays good after the move below, which passes on ownership and does
    // not move the frame.
    Routine::Handle h = routine.Begin("started");
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    // Incremented first, so the first id is 1 and 0 stays the empty handle.
    e.id = ++nextId_;
    e.host = host;
    e.root = std::move(routine);
    e.resumeAt = h;
    entries_.emplace(e.id, std::move(owned));
    byHost_[host].push_back(e.id);
    // Copied out first: Resume destroys the entry when the Routine ends in its first step.
    const RoutineHandle handle{e.id};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    RoutineScheduler* savedScheduler = tlsCurrent;
    Entry* savedEntry = current_;
    tlsCurrent = this;
    current_ = &e;
    // Cleared before the step, so that afterwards it holds only what this step asked for.
    e.wait = Wait::None;
    ++e.running;
    ++stepsRun_;
    // Goes on in the coroutine that suspended, which may be a child deep in the chain. A child
    // that ends hands over to its parent within this same call, so it returns only when the chain
    // waits or the root is done.
    RoutineTransfer::RunFrom(std::exchange(e.resumeAt, {}));
    --e.running;
    current_ = savedEntry;
    tlsCurrent = savedScheduler;

    // A stop during the step wins over its outcome: an exception thrown afterwards goes with the
    // frame, unreported.
    if (e.stopped) {
        if (e.running == 0) Remove(e.id);
        return;
    }
    if (!e.root.Done()) return;
    // Host and exception are taken out before Remove destroys the entry. The report comes last, so
    // the hook already finds the Routine gone.
    const RoutineHostKey host = e.host;
    std::exception_ptr error = e.root.TakeException();
    Remove(e.id);
    if (error) ReportError(host, error);
}

// Unlinks the id from both indexes before the frame is destroyed, so a destructor that stops the
// same Routine finds nothing.
void RoutineScheduler::Remove(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    std::unique_ptr<Entry> e = std::move(it->second);
    entries_.erase(it);
    if (auto h = byHost_.find(e->host); h != byHost_.end()) {
        std::erase(h->second, id);
        if (h->second.empty()) byHost_.erase(h);
    }
    // Last: the frames' destructors may start or stop other Routines.
    e.reset();
}

void RoutineScheduler::ReportError(RoutineHostKey host, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        if (onError)
            onError(host, ex);
        else
            Log::Error(std::string("Exception in a Routine: ") + ex.what());
    } catch (...) {
        // The hook takes a std::exception, so anything else thrown is reported through this
        // substitute.
        const std::runtime_error unknown("an exception that is not a std::exception");
        if (onError)
            onError(host, unknown);
        else
            Log::Error(std::string("Exception in a Routine: ") + unknown.what());
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id);
    if (it == entries_.end() || it->second->stopped) return;
    Entry& e = *it->second;
    // Destroying a coroutine that is executing is undefined, so a running one keeps this mark
    // until Resume or the frame phase removes it.
    e.stopped = true;
    if (e.running == 0) Remove(e.id);
}

void RoutineScheduler::StopHost(RoutineHostKey host) {
    auto it = byHost_.find(host);
    if (it == byHost_.end()) return;
    // A copy, because Remove erases from this very list and drops it when empty.
    const std::vector<std::uint64_t> ids = it->second;
    for (std::uint64_t id : ids) Stop(RoutineHandle{id});
}

void RoutineScheduler::StopAll() {
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (std::uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = entries_.find(handle.id);
    return it != entries_.end() && !it->second->stopped;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& kv) { return !kv.second->stopped; }));
}

std::size_t RoutineScheduler::CountForHost(RoutineHostKey host) const {
    auto it = byHost_.find(host);
    if (it == byHost_.end()) return 0;
    std::size_t n = 0;
    for (std::uint64_t id : it->second) n += IsRunning(RoutineHandle{id}) ? 1 : 0;
    return n;
}

void RoutineScheduler::SetTime(double scaledTime, double unscaledTime) {
    scaledTime_ = scaledTime;
    unscaledTime_ = unscaledTime;
}

void RoutineScheduler::Waiting(bool endOfFrame, std::vector<std::uint64_t>& ids) const {
    ids.clear();
    for (const auto& [id, e] : entries_) {
        if (e->stopped || e->running || e->wait == Wait::None) continue;
        // True picks only the end-of-frame waiters, false all the others; the map's order makes it
        // the order of starting.
        if ((e->wait == Wait::EndOfFrame) == endOfFrame) ids.push_back(id);
    }
}

bool RoutineScheduler::Ready(Entry& e) {
    switch (e.wait) {
        case Wait::NextFrame:
            return true;
        case Wait::Seconds:
            // With until at 1.0 and the clock at 0.9999995, the sum is 1.0000005 and the wait ends
            // now instead of a frame later.
            return scaledTime_ + kTimeSlack >= e.until;
        case Wait::Realtime:
            return unscaledTime_ + kTimeSlack >= e.until;
        case Wait::Condition:
            return (*e.condition)();
        case Wait::Object:
            return !e.keepWaiting(e.object);
        case Wait::None:
        case Wait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFramePhase() {
    // A snapshot: what starts or suspends during the phase waits for the next one. The buffer is
    // taken for the walk (a phase run from inside a Routine would find it empty) and given back.
    std::vector<std::uint64_t> ids = std::move(waitingBuffer_);
    Waiting(false, ids);
    for (std::uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& e = *it->second;
        // Checked again because a Routine resumed earlier in this walk may have changed this one's
        // state.
        if (e.stopped || e.running || e.wait == Wait::None || e.wait == Wait::EndOfFrame) continue;
        bool ready = false;
        {
            // Conditions and wait objects are user code: they run as part of the Routine.
            RoutineScheduler* savedScheduler = tlsCurrent;
            Entry* savedEntry = current_;
            tlsCurrent = this;
            current_ = &e;
            // Counted as running so that a condition which stops its own Routine does not destroy
            // the frame it is called from.
            ++e.running;
            std::exception_ptr error;
            try {
                ready = Ready(e);
            } catch (...) {
                error = std::current_exception();
            }
            --e.running;
            current_ = savedEntry;
            tlsCurrent = savedScheduler;
            // An error here ends the Routine without resuming it, so its own code cannot catch it.
            if (e.stopped || error) {
                const RoutineHostKey host = e.host;
                const bool stopped = e.stopped;
                Remove(id);
                if (error && !stopped) ReportError(host, error);
                continue;
            }
        }
        if (ready) Resume(e);
    }
    waitingBuffer_ = std::move(ids);
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    std::vector<std::uint64_t> ids = std::move(waitingBuffer_);
    Waiting(true, ids);
    for (std::uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& e = *it->second;
        // A Routine that waits for the end of the frame again is not in the snapshot twice, so it
        // runs once per phase.
        if (e.stopped || e.running || e.wait != Wait::EndOfFrame) continue;
        Resume(e);
    }
    waitingBuffer_ = std::move(ids);
}

double RoutineScheduler::IdleSeconds(double timeScale) const {
    double idle = std::numeric_limits<double>::infinity();
    for (const auto& [id, e] : entries_) {
        if (e->stopped) continue;
        switch (e->wait) {
            case Wait::Seconds:
                // Two scaled seconds left at a time scale of 0.5 make four real ones. At scale 0
                // the wait cannot end and sets no limit.
                if (timeScale > 0) idle = std::min(idle, (e->until - scaledTime_) / timeScale);
                break;
            case Wait::Realtime:
                idle = std::min(idle, e->until - unscaledTime_);
                break;
            default:
                return 0;
        }
        if (idle <= 0) return 0;
    }
    return idle;
}

RoutineScheduler::Entry& RoutineScheduler::Suspending(std::coroutine_handle<> h, Wait wait) {
    RoutineScheduler* s = tlsCurrent;
    if (!s || !s->current_)
        throw InvalidOperationError(
            "A Routine can only wait while a scheduler runs it (start it with StartRoutine)");
    Entry& e = *s->current_;
    // The handle may be a child's while the entry is the root's, so one wait holds up the whole
    // chain.
    e.resumeAt = h;
    e.wait = wait;
    return e;
}

namespace RoutineWaits {

void NextFrame(std::coroutine_handle<> h) {
    RoutineScheduler::Suspending(h, RoutineScheduler::Wait::NextFrame);
}

void Seconds(std::coroutine_handle<> h, double seconds, bool realtime) {
    // Written as a negation so that NaN, like zero and negatives, waits one frame.
    if (!(seconds > 0)) {
        RoutineScheduler::Suspending(h, RoutineScheduler::Wait::NextFrame);
        return;
    }
    auto& e = RoutineScheduler::Suspending(
        h, realtime ? RoutineScheduler::Wait::Realtime : RoutineScheduler::Wait::Seconds);
    RoutineScheduler* s = RoutineScheduler::Current();
    // Counts from the clock last given to SetTime: 0.5 seconds asked for at 10.0 end at 10.5.
    e.until = (realtime ? s->UnscaledTime() : s->ScaledTime()) + seconds;
}

void EndOfFrame(std::coroutine_handle<> h) {
    RoutineScheduler::Suspending(h, RoutineScheduler::Wait::EndOfFrame);
}

void Condition(std::coroutine_handle<> h, const std::function<bool()>* condition) {
    // Tested before Suspending, so a refused wait records nothing. Only the pointer is kept, and
    // the function must outlive the wait.
    if (!condition || !*condition) throw InvalidOperationError("WaitUntil needs a condition");
    RoutineScheduler::Suspending(h, RoutineScheduler::Wait::Condition).condition = condition;
}

void Polled(std::coroutine_handle<> h, void* object, bool (*keepWaiting)(void*)) {
    auto& e = RoutineScheduler::Suspending(h, RoutineScheduler::Wait::Object);
    e.object = object;
    e.keepWaiting = keepWaiting;
}

}  // namespace RoutineWaits
}  // namespace Engine
