// Events and the subscriptions that end with their scope, also when they outlive their event.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Raises events and records which handlers ran, in lists and counters that the handlers capture by
// reference. A handler is tied either to a Subscription handle or to an owner key. The handle ends
// it on Cancel, on being assigned over or with its scope, while the key ends it through
// Unsubscribe. The last test adds copies of an event, which share no handle with the original.
TEST(Subscription, EndsWithItsScopeAndFollowsAMove) {
    Event<int> e;
    std::vector<std::string> seen;
    Subscription outer;
    {
        Subscription inner = e.Connect([&](int v) { seen.push_back("a" + std::to_string(v)); });
        Subscription other(
            e, std::function<void(int)>([&](int v) { seen.push_back("b" + std::to_string(v)); }));
        e.Invoke(1);
        outer = std::move(inner);  // "a" moves out of the scope, "b" ends with it
    }
    e.Invoke(2);
    EXPECT_TRUE(outer.Connected());
    outer.Cancel();
    EXPECT_FALSE(outer.Connected());
    e.Invoke(3);
    // Invoke(1) reaches both handlers, Invoke(2) just the moved one and Invoke(3) none.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Subscription, OutlivingItsEventEndsWithoutTouchingIt) {
    Subscription s;
    {
        auto e = std::make_unique<Event<>>();
        s = Subscription(*e, std::function<void()>([] {}));
        EXPECT_TRUE(s.Connected());
    }
    EXPECT_FALSE(s.Connected());
    s.Cancel();  // and again in the destructor: neither reads the freed event
}

TEST(Subscription, OwnerKeyedUnsubscribeLeavesConnectedHandlersAlone) {
    Event<> e;
    int owned = 0, connected = 0;
    const int owner = 0;
    e.Subscribe(&owner, [&] { ++owned; });
    Subscription s = e.Connect([&] { ++connected; });
    e.Unsubscribe(&owner);
    // Nobody subscribed with these two keys, so a connected handler must not be found under them.
    e.Unsubscribe(&e);
    e.Unsubscribe(nullptr);
    e.Invoke();
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(connected, 1);
}

TEST(Subscription, AHandlerMayEndItsOwnAndLaterSubscriptionsDuringARaise) {
    Event<> e;
    std::vector<int> calls;
    Subscription first, second;
    first = e.Connect([&] {
        calls.push_back(1);
        first.Cancel();
        // The raise has not reached the second handler yet, so ending it here must keep 2 out of
        // the list.
        second = Subscription();  // assigning over it ends it as well
    });
    second = e.Connect([&] { calls.push_back(2); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(Event, ACopyHasTheSameHandlersButSubscriptionsStayWithTheOriginal) {
    auto original = std::make_unique<Event<>>();
    int calls = 0;
    Subscription s = original->Connect([&] { ++calls; });
    Event<> copy = *original;
    s.Cancel();
    original->Invoke();
    EXPECT_EQ(calls, 0);
    copy.Invoke();
    EXPECT_EQ(calls, 1) << "the copy keeps the handler it was given";
    // Connected after the copy was made, so the copy must not run it: calls goes from 1 to 2, not
    // to 12.
    s = original->Connect([&] { calls += 10; });
    original.reset();
    copy.Invoke();
    EXPECT_EQ(calls, 2);
}

}  // namespace
