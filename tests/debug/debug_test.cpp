// The debug logger: tag filters, line form, output choice per platform, and the toast output.
#include <gtest/gtest.h>

#include "debug/android_debugger.h"
#include "debug/combined_debugger.h"
#include "debug/editor_debugger.h"
#include "debug/toast_message.h"
#include "debug/u_debug.h"
#include "debug/u_debug_settings.h"
#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "support/headless_app.h"

using namespace Vantrel::DDebug;

namespace {

// Runs the loggers and compares what they return, or what reaches a captured log, with the
// expected text. EditorDebugger is driven directly to check filtering and line form, while the
// static UDebug is driven through the packaged settings. UDebug keeps the output it has chosen
// until Reset, so its test calls Reset before and after. The settings tests put debuggers on the
// stack and pass their addresses, so these must outlive the calls made through them.
std::vector<TagAndActive> Tags(std::initializer_list<std::pair<const char*, bool>> list) {
    std::vector<TagAndActive> out;
    for (auto [tag, active] : list) out.push_back({tag, active});
    return out;
}

// One matching tag is enough on either list: with "ui" allowed, {"board", "ui"} passes while
// {"board"} alone fails, and a single blocked tag refuses the whole message.
TEST(DebuggerSettings, TagFilterTable) {
    struct Case {
        std::vector<TagAndActive> allow, block;
        std::vector<std::string> tags;
        bool allowed;
    };
    const Case cases[] = {
        {{}, {}, {}, true},
        {{}, {}, {"any"}, true},  // empty allow list allows all
        {{}, Tags({{"noisy", true}}), {"ui"}, true},
        {{}, Tags({{"noisy", true}}), {"ui", "noisy"}, false},
        {Tags({{"ui", true}}), Tags({{"noisy", true}}), {"ui", "noisy"}, false},  // block wins
        {Tags({{"ui", true}}), {}, {"board"}, false},
        {Tags({{"ui", true}}), {}, {"board", "ui"}, true},
        {Tags({{"ui", false}}), {}, {"board"}, true},  // inactive entries are absent
        {{}, Tags({{"noisy", false}}), {"noisy"}, true},
        {Tags({{"UI", true}}), {}, {"ui"}, false},  // exact text
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A new settings object for each row keeps the lists of one case out of the next.
        DebuggerSettings s;
        s._whiteList = cases[i].allow;
        s._blackList = cases[i].block;
        EXPECT_EQ(s.IsTagsAllowed(cases[i].tags), cases[i].allowed) << "case " << i;
    }
}

TEST(Debugger, BuildStringForm) {
    EditorDebugger d;
    Engine::Object board;
    board.SetName("Board");
    EXPECT_EQ(d.BuildString("Loaded", &board, {"ui", "board"}), "Loaded - Board:[ui,board]");
    // Without a context the " - name" part falls away but the space before the colon stays, and an
    // empty tag list still prints its brackets.
    EXPECT_EQ(d.BuildString("Loaded", nullptr, {}), "Loaded :[]");
}

TEST(Debugger, FiltersTaggedMessagesAndHidesTagsUnlessPrinted) {
    auto logs = std::make_shared<Engine::CapturingSink>();
    // While this scope lives the log goes to the capturing sink, so the list compared at the end
    // holds just this test's messages.
    Engine::ScopedLogSink scope(logs);
    EditorDebugger d;
    d.settings._blackList = Tags({{"noisy", true}});
    d.Debug("a", nullptr, {"ui"});
    d.Debug("b", nullptr, {"noisy"});
    d.Debug("c", nullptr, {});
    // Takes effect from the next call on: "a" was sent with the tag "ui" but shows empty brackets,
    // while "d" shows its tag.
    d.settings._debugTags = true;
    d.Debug("d", nullptr, {"ui"});
    EXPECT_EQ(logs->Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{"a :[]", "c :[]", "d :[ui]"}));
}

// LinuxPlayer has two entries and only the first may count. If the entries were merged, the
// inactive debugger, which is switched on in the second, would turn up in the result. The outputs
// keep their listed order.
TEST(UDebugSettings, PicksTheFirstEntryOfThePlatformWithItsActiveOutputs) {
    EditorDebugger first, second, inactive;
    UDebugSettings s;
    s._debuggers = {
        {Engine::RuntimePlatform::LinuxPlayer,
         {{&first, true}, {&inactive, false}, {&second, true}}},
        {Engine::RuntimePlatform::LinuxPlayer, {{&inactive, true}}},
        {Engine::RuntimePlatform::Android, {{&inactive, false}}},
    };
    auto onLinux = std::dynamic_pointer_cast<CombinedDebugger>(
        s.GetDebugger(Engine::RuntimePlatform::LinuxPlayer));
    ASSERT_NE(onLinux, nullptr);
    EXPECT_EQ(onLinux->Debuggers(), (std::vector<IDebugger*>{&first, &second}));
    // Android has an entry whose single output is off, and WindowsEditor has no entry. Both must
    // give a combined debugger without outputs, so a caller can log through it without a null
    // check.
    for (auto p : {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::WindowsEditor}) {
        auto none = std::dynamic_pointer_cast<CombinedDebugger>(s.GetDebugger(p));
        ASSERT_NE(none, nullptr) << "never empty";
        EXPECT_TRUE(none->Debuggers().empty());
        none->Debug("dropped", nullptr, {});
    }
}

TEST(UDebug, ChoosesTheOutputOfThisPlatformOnceFromThePackagedSettings) {
    SlidefallTest::HeadlessApp::Options packaged;
    packaged.resourceRoot = Engine::Resources::Root();  // dropped again when the app ends
    SlidefallTest::HeadlessApp app(packaged);
    // Forgets an output chosen by an earlier test, so the first Debug call below makes the choice
    // anew.
    UDebug::Reset();
    UDebugSettings* settings = UDebugSettings::Default();
    ASSERT_NE(settings, nullptr);
    Engine::Object context;
    context.SetName("Board");
    UDebug::Debug("Loaded", &context, {"ui", "board"});
    UDebug::Debug("Plain");
    EXPECT_TRUE(app.Logs().Contains(Engine::LogLevel::Info, "Loaded - Board:[ui,board]"))
        << "the editor output is active on " << static_cast<int>(Engine::Application::platform());
    EXPECT_TRUE(app.Logs().Contains(Engine::LogLevel::Info, "Plain :[]"));

    settings->_debuggers.clear();  // too late: the output was chosen
    UDebug::Debug("Still here");
    EXPECT_TRUE(app.Logs().Contains(Engine::LogLevel::Info, "Still here :[]"));
    // Keeps the choice made here from reaching later tests.
    UDebug::Reset();
}

TEST(ToastMessage, KeepsOneInstanceAndDoesNothingOffAndroid) {
    SlidefallTest::HeadlessApp app;
    auto* first = app.World().CreateObject("Toasts")->AddComponent<ToastMessage>();
    Engine::SceneObject* second = app.World().CreateObject("Toasts 2");
    second->AddComponent<ToastMessage>();
    // The checks come after a step, by which time the second object must be gone and the first
    // must still be the instance.
    app.Step();
    EXPECT_EQ(ToastMessage::Instance(), first);
    EXPECT_TRUE(first->Owner().SurvivesSceneLoads());
    EXPECT_EQ(app.World().Find("Toasts 2"), nullptr);

    // An equal count before and after shows that neither call writes a log line here, not even an
    // error.
    const auto before = app.Logs().Entries().size();
    ToastMessage::ShowToastOnUiThread("hello");
    AndroidDebugger toast;
    toast.Debug("hello", nullptr, {});
    EXPECT_EQ(app.Logs().Entries().size(), before);
}

}  // namespace
