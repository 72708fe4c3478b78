// The saves' writer: on its thread it writes only the newest of each waiting file, the preferences
// before the saved game, reports on the caller's thread and waits no longer than asked; without a
// thread it writes at once. A store handed to it saves what the frame had when it handed over.
#include "engine/prefs/durable_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/forwarding_file_system.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_store_fixture.h"

namespace {

using namespace std::chrono_literals;
using Engine::DurableWriter;
using namespace PrefsStoreTesting;

// Writes that record themselves; the first can be held until the test lets it go, so that what
// is handed over meanwhile waits in the writer (no timing involved once `began` is ready: the
// writer takes everything waiting in one go, so a hand-over before that could join its batch).
struct Writes {
    std::mutex mutex;
    std::vector<std::string> written;
    std::vector<std::string> reported;
    std::vector<std::thread::id> reportThreads;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::promise<void> heldBegan;
    std::shared_future<void> began = heldBegan.get_future().share();

    DurableWriter::Write Write(std::string name, bool held = false, bool fails = false) {
        return [this, name, held, fails](std::string& step) -> std::error_code {
            if (held) {
                heldBegan.set_value();
                opened.wait();
            }
            std::lock_guard lock(mutex);
            written.push_back(name);
            step = "writing " + name;
            return fails ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
        };
    }
    DurableWriter::Done Done(std::string name) {
        return [this, name](std::error_code ec, const std::string&) {
            reported.push_back(name + (ec ? " failed" : " ok"));
            reportThreads.push_back(std::this_thread::get_id());
        };
    }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex);
        return written;
    }
};

TEST(DurableWriterTest, OnItsThreadOnlyTheNewestOfEachFileIsWrittenPreferencesFirst) {
    DurableWriter writer;
    writer.SetThreaded(true);
    Writes w;
    writer.Submit("busy.json", 0, w.Write("busy", true), w.Done("busy"));
    w.began.wait();
    // While the writer is held, two turns hand over their preferences and saved game, then the
    // game ends and its deletion is handed over; the second turn's preferences come last.
    writer.Submit("game.json", 1, w.Write("game 1"), w.Done("game 1"));
    writer.Submit("prefs.json", 0, w.Write("prefs 1"), w.Done("prefs 1"));
    writer.Submit("game.json", 1, w.Write("game 2"), w.Done("game 2"));
    writer.Submit("prefs.json", 0, w.Write("prefs 2"), w.Done("prefs 2"));
    writer.Submit("game.json", 1, w.Write("deletion"), w.Done("deletion"));
    EXPECT_FALSE(writer.Wait(1ms)) << "the held write is still under way";
    EXPECT_FALSE(writer.Idle());
    w.gate.set_value();
    ASSERT_TRUE(writer.Wait(10s));
    EXPECT_EQ(w.Written(), (std::vector<std::string>{"busy", "prefs 2", "deletion"}));
    // Nothing is reported until the caller asks, and then on the caller's thread.
    EXPECT_TRUE(w.reported.empty());
    writer.Deliver();
    EXPECT_EQ(w.reported, (std::vector<std::string>{"busy ok", "prefs 2 ok", "deletion ok"}));
    for (auto id : w.reportThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(writer.Idle());
}

TEST(DurableWriterTest, WithoutAThreadItWritesAtOnceAndTheHookSeesEverySuccessfulWrite) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "on its thread" : "at once");
        DurableWriter writer;
        writer.SetThreaded(threaded);
        Writes w;
        std::vector<std::string> hooked;
        std::mutex hookMutex;
        writer.SetAfterWrite([&](const std::filesystem::path& target) {
            std::lock_guard lock(hookMutex);
            hooked.push_back(target.string());
        });
        writer.Submit("prefs.json", 0, w.Write("prefs"), w.Done("prefs"));
        if (!threaded) {
            EXPECT_EQ(w.reported, std::vector<std::string>{"prefs ok"});
        }
        ASSERT_TRUE(writer.Wait(10s));
        writer.Submit("game.json", 1, w.Write("game", false, true), w.Done("game"));
        ASSERT_TRUE(writer.Wait(10s));
        writer.Deliver();
        EXPECT_EQ(w.reported, (std::vector<std::string>{"prefs ok", "game failed"}));
        EXPECT_EQ(hooked, std::vector<std::string>{"prefs.json"});
    }
}

TEST(DurableWriterTest, SwitchingTheThreadOffWritesWhatWaits) {
    DurableWriter writer;
    writer.SetThreaded(true);
    Writes w;
    writer.Submit("busy.json", 0, w.Write("busy", true), w.Done("busy"));
    writer.Submit("prefs.json", 0, w.Write("prefs"), w.Done("prefs"));
    std::thread opener([&] { w.gate.set_value(); });
    writer.SetThreaded(false);
    opener.join();
    EXPECT_EQ(w.Written(), (std::vector<std::string>{"busy", "prefs"}));
    EXPECT_EQ(w.reported, (std::vector<std::string>{"busy ok", "prefs ok"}));
}

// A file system whose first temporary write waits for the test, standing for a slow disk.
class HeldFileSystem final : public Engine::ForwardingPrefsFileSystem {
  public:
    std::shared_future<void> opened;
    std::error_code failWith;

    std::error_code WriteTemp(const fs::path& target, std::string_view bytes,
                              fs::path& temp) override {
        if (opened.valid()) opened.wait();
        if (failWith) return failWith;
        return Real().WriteTemp(target, bytes, temp);
    }
};

TEST_F(PrefsStoreTest, AStoreOnTheWriterSavesWhatItHadWhenItHandedOver) {
    DurableWriter writer;
    writer.SetThreaded(true);
    auto held = std::make_shared<HeldFileSystem>();
    std::promise<void> gate;
    held->opened = gate.get_future().share();
    {
        Engine::PrefsStore store(File(), held);
        store.UseWriter(&writer);
        store.SetInt("BEST_SCORE", 10);
        store.Submit();
        EXPECT_FALSE(store.Dirty());
        // Changed while the writer is still on the first save: the frame's values are its own.
        store.SetInt("BEST_SCORE", 20);
        gate.set_value();
        ASSERT_TRUE(writer.Wait(10s));
        EXPECT_EQ(Engine::PrefsStore(File()).GetInt("BEST_SCORE"), 10);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(Engine::PrefsStore(File()).GetInt("BEST_SCORE"), 20);

        // A write that fails on the writer's thread is reported once, on the frame's, and the
        // change stays pending until a write gets through.
        held->failWith = std::make_error_code(std::errc::no_space_on_device);
        store.SetInt("BEST_SCORE", 30);
        store.Submit();
        ASSERT_TRUE(writer.Wait(10s));
        EXPECT_EQ(ErrorCount(*logs_), 0) << "reported before the frame asked";
        writer.Deliver();
        EXPECT_TRUE(store.Dirty());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(ErrorCount(*logs_), 1);
        held->failWith = {};
    }
    EXPECT_EQ(Engine::PrefsStore(File()).GetInt("BEST_SCORE"), 30) << "saved on the way out";
}

}  // namespace
