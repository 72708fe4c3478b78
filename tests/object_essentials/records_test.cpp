// Event, command and query records and their shortcuts.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "object_essentials/command.h"
#include "object_essentials/command_extensions.h"
#include "object_essentials/event.h"
#include "object_essentials/event_extensions.h"
#include "object_essentials/query.h"
#include "object_essentials/query_extensions.h"

using namespace Vantrel::ObjectEssentials;

namespace {

// Checks the three record kinds, using small local types that tie an untyped record to a typed
// interface. An event hands its arguments to several audiences in turn, a command keeps its
// arguments and then runs its action, and a query passes its argument to a runner and returns the
// answer. Arguments travel untyped inside the records, so much of what is checked here is what
// happens when the stored type and the requested type differ.
struct Owner : Engine::Object {};
struct Hit : IEventArgs {
    int damage = 0;
};
struct Other : IEventArgs {};

// Both bases have a Raise. Naming both in one scope lets the argument type choose the overload
// instead of the call being ambiguous.
class HitEvent : public Event, public IEvent<Hit> {
  public:
    using Event::Raise;
    using IEvent<Hit>::Raise;
};
// Only the typed Execute is named here, and it hides the one in Command, so both Execute(5) and
// Execute() below go through ICommandItem<int>.
class IntCommand : public Command, public ICommandItem<int> {
  public:
    using ICommandItem<int>::Execute;
};
class LengthQuery : public Query, public IQueryItem<std::string, int> {
  public:
    using IQueryItem<std::string, int>::Ask;
};

TEST(EventRecord, RaiseNotifiesTypedBinderThenBaseBinderThenPlainSubscribers) {
    Event e;
    Owner owner, caller;
    std::vector<std::string> order;
    EventExtensions::Bind(
        e, [&](IEvent<>&) { order.push_back("typed"); }, &owner);
    e.BaseBinder().Bind([&](std::any) { order.push_back("base"); }, &owner);
    e.Raised().Subscribe(&owner, [&](IEvent<>& r) {
        order.push_back("plain");
        EXPECT_EQ(r.Caller(), &caller);
    });
    e.Raise(&caller, std::make_shared<Hit>());
    EXPECT_EQ(order, (std::vector<std::string>{"typed", "base", "plain"}));
    EXPECT_NE(EventExtensions::GetArgs<Hit>(e), nullptr);
    // A type mismatch in this shortcut gives null, while the typed binding in the next test
    // throws.
    EXPECT_EQ(EventExtensions::GetArgs<Other>(e), nullptr) << "arguments of another type";

    EventExtensions::UnBind(e, &owner);
    EXPECT_FALSE(e.Binder().HasBinding(&owner));
}

TEST(EventRecord, TypedBindingPassesTheArguments) {
    HitEvent e;
    Owner owner;
    // Starts at -1, so a callback that never ran can be told from one that ran with null
    // arguments, which records 0.
    int seen = -1;
    EventExtensions::Bind<Hit>(
        e, [&](IEvent<>&, std::shared_ptr<Hit> h) { seen = h ? h->damage : 0; }, &owner);
    auto hit = std::make_shared<Hit>();
    hit->damage = 7;
    e.Raise(nullptr, hit);
    EXPECT_EQ(seen, 7);
    e.Raise(nullptr, std::shared_ptr<Hit>());
    EXPECT_EQ(seen, 0);
    // Other does not convert to Hit, so the mismatch can only show at run time, as a throw while
    // the event is raised.
    EXPECT_THROW(e.Raise(nullptr, std::make_shared<Other>()), Engine::InvalidCastError);
}

TEST(CommandRecord, ExecuteStoresArgumentsAndRunsTheActionOnce) {
    IntCommand c;
    std::vector<int> runs;
    c.SetAction(
        [&](ICommandItem<>& item) { runs.push_back(CommandExtensions::GetArgs<int>(item)); });
    c.Execute(5);
    c.Execute(0);  // the zero value runs without arguments
    EXPECT_FALSE(c.ArgsValue().has_value());
    c.Execute();
    EXPECT_EQ(runs, (std::vector<int>{5, 0, 0}));
    c.SetArgsValue(std::string("text"));
    // The same stored text gives 0 through the shortcut but makes Args() throw.
    EXPECT_EQ(CommandExtensions::GetArgs<int>(c), 0);
    EXPECT_THROW(c.Args(), Engine::InvalidCastError);
    c.SetAction(nullptr);
    c.Execute(3);  // no action: only the arguments are kept
    EXPECT_EQ(c.Args(), 3);
}

TEST(QueryRecord, AnswersThroughItsRunnerOrWarnsWithoutOne) {
    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);
    LengthQuery q;
    q.SetName("Length");
    // Without a runner the answer is the zero value of the result type, and the warning names the
    // record and its class.
    EXPECT_EQ(q.Ask(std::string("abc")), 0);
    EXPECT_EQ(logs->Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"No Runner Found For:Length (" + q.ClassName() + ")"});

    // any_cast needs exactly a std::string inside. That is why the call with the literal "xy"
    // below spells out std::string as its argument type.
    q.SetRunner([](const std::any& a) -> std::any {
        return static_cast<int>(std::any_cast<std::string>(a).size());
    });
    EXPECT_EQ(q.Ask(std::string("abcd")), 4);
    EXPECT_EQ((QueryExtensions::Ask<int, std::string>(q, "xy")), 2);
    // The runner answers with the int 2, which is not the requested string.
    EXPECT_THROW((QueryExtensions::Ask<std::string, std::string>(q, "xy")),
                 Engine::InvalidCastError);
}

}  // namespace
