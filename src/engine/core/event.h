// Multicast events: handlers are called synchronously in subscription order over a snapshot, so a
// handler may subscribe or unsubscribe others (or itself) while the event is raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

using EventOwner = const void*;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler keyed by `owner`; returns a token for Unsubscribe(token).
    std::uint64_t Subscribe(EventOwner owner, Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{owner, std::move(handler), ++nextToken_, true});
        entries_.push_back(entry);
        return entry->token;
    }
    // Removes every handler of `owner`.
    void Unsubscribe(EventOwner owner) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (e->owner != owner) return false;
            e->live = false;
            return true;
        });
    }
    void UnsubscribeToken(std::uint64_t token) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (e->token != token) return false;
            e->live = false;
            return true;
        });
    }
    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    // Calls every handler subscribed before the raise that is still subscribed when its turn comes.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventOwner owner;
        Handler handler;
        std::uint64_t token;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextToken_ = 0;
};

// A subscription that ends with its scope.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, std::function<void(Args...)> handler) {
        auto token = event.Subscribe(this, std::move(handler));
        cancel_ = [&event, token] { event.UnsubscribeToken(token); };
    }
    Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        Cancel();
        cancel_ = std::move(o.cancel_);
        o.cancel_ = nullptr;
        return *this;
    }
    ~Subscription() { Cancel(); }
    void Cancel() {
        if (cancel_) cancel_();
        cancel_ = nullptr;
    }

private:
    std::function<void()> cancel_;
};

}  // namespace Engine
