// Multicast events: handlers are called synchronously in subscription order over a snapshot, so a
// handler may subscribe or unsubscribe others (or itself) while the event is raised.
//
// Two ways to subscribe. Connect(handler) returns a Subscription that removes the handler when it
// goes out of scope; it is the way for a component that listens while it lives (hold it as a
// member). Subscribe(owner, handler) / Unsubscribe(owner) key handlers by an owner, for callers
// that pair the two themselves (the library binders).
//
// The handler list lives in a state shared with the subscriptions, which hold only a weak link to
// it: a Subscription that outlives its Event (a component holding a subscription to an event of an
// object destroyed first) ends without touching freed memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using EventOwner = const void*;

class Subscription;

namespace EventDetail {
// What a Subscription needs of an event's state without knowing its argument types.
class Unsubscribable {
  public:
    virtual ~Unsubscribable() = default;
    virtual void UnsubscribeToken(std::uint64_t token) = 0;
    virtual bool HasToken(std::uint64_t token) const = 0;
};
}  // namespace EventDetail

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // A copy has the same handlers (until either side changes); subscriptions stay with the
    // original.
    Event(const Event& o) : state_(std::make_shared<State>(*o.state_)) {}
    Event& operator=(const Event& o) {
        if (this != &o) state_ = std::make_shared<State>(*o.state_);
        return *this;
    }
    // Subscriptions to an event that is destroyed end quietly.
    ~Event() { Clear(); }

    // Adds a handler keyed by `owner`; returns a token for UnsubscribeToken(token).
    std::uint64_t Subscribe(EventOwner owner, Handler handler) {
        return state_->Add(owner, std::move(handler));
    }
    // Adds a handler that stays subscribed as long as the returned Subscription lives.
    [[nodiscard]] Subscription Connect(Handler handler);
    // Removes every handler of `owner`.
    void Unsubscribe(EventOwner owner) {
        state_->RemoveIf([&](const Entry& e) { return e.owner == owner; });
    }
    void UnsubscribeToken(std::uint64_t token) { state_->UnsubscribeToken(token); }
    bool HasSubscribers() const { return !state_->entries.empty(); }
    std::size_t Count() const { return state_->entries.size(); }
    void Clear() {
        for (auto& e : state_->entries) e->live = false;
        state_->entries.clear();
    }

    // Calls every handler subscribed before the raise that is still subscribed when its turn comes.
    void Invoke(Args... args) const {
        if (state_->entries.empty()) return;
        auto snapshot = state_->entries;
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
    struct State final : EventDetail::Unsubscribable {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextToken = 0;

        State() = default;
        // Copies of the live handlers under the same tokens; the copy's entries are its own.
        State(const State& o) : nextToken(o.nextToken) {
            for (const auto& e : o.entries)
                if (e->live) entries.push_back(std::make_shared<Entry>(*e));
        }

        std::uint64_t Add(EventOwner owner, Handler handler) {
            auto entry =
                std::make_shared<Entry>(Entry{owner, std::move(handler), ++nextToken, true});
            entries.push_back(entry);
            return entry->token;
        }
        template <class Pred>
        void RemoveIf(Pred pred) {
            std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
                if (!pred(*e)) return false;
                e->live = false;
                return true;
            });
        }
        void UnsubscribeToken(std::uint64_t token) override {
            RemoveIf([&](const Entry& e) { return e.token == token; });
        }
        bool HasToken(std::uint64_t token) const override {
            for (const auto& e : entries)
                if (e->token == token) return true;
            return false;
        }
    };
    std::shared_ptr<State> state_;
};

// One handler's subscription to one event; ends with its scope, or by Cancel. Move-only.
class Subscription {
  public:
    Subscription() = default;
    // Same as event.Connect(handler).
    template <class... Args>
    Subscription(Event<Args...>& event, std::function<void(Args...)> handler) {
        *this = event.Connect(std::move(handler));
    }
    Subscription(Subscription&& o) noexcept
        : state_(std::move(o.state_)), token_(std::exchange(o.token_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Cancel();
            state_ = std::move(o.state_);
            token_ = std::exchange(o.token_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // Removes the handler when the event still exists; does nothing otherwise or when done before.
    void Cancel() {
        if (auto state = state_.lock()) state->UnsubscribeToken(token_);
        state_.reset();
        token_ = 0;
    }
    // Whether the handler is still subscribed (the event lives and nothing removed it).
    bool Connected() const {
        auto state = state_.lock();
        return state && state->HasToken(token_);
    }

  private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<EventDetail::Unsubscribable> state, std::uint64_t token)
        : state_(std::move(state)), token_(token) {}

    std::weak_ptr<EventDetail::Unsubscribable> state_;
    std::uint64_t token_ = 0;
};

template <class... Args>
Subscription Event<Args...>::Connect(Handler handler) {
    // Keyed by the state itself, an owner no Unsubscribe(owner) call can name.
    const std::uint64_t token = state_->Add(state_.get(), std::move(handler));
    return Subscription(std::weak_ptr<EventDetail::Unsubscribable>(state_), token);
}

}  // namespace Engine
