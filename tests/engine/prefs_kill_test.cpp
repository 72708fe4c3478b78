// A process killed at any moment of a save leaves a preferences file that loads and holds a value
// it had written: a forked child saves a counter in a loop and is killed with SIGKILL, many times.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "support/test_seed.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;

// Each message is one int32: +n before the save of counter n starts, -n once it returned true.
void Send(int fd, std::int32_t message) {
    const char* bytes = reinterpret_cast<const char*>(&message);
    std::size_t left = sizeof message;
    while (left > 0) {
        ssize_t n = ::write(fd, bytes, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Reads one whole message; false at end of stream. A kill can cut none of them in half (writes
// of 4 bytes to a pipe are atomic).
bool Receive(int fd, std::int32_t& message) {
    std::size_t got = 0;
    char* bytes = reinterpret_cast<char*>(&message);
    while (got < sizeof message) {
        ssize_t n = ::read(fd, bytes + got, sizeof message - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The two entries a save holds; the text's length follows the counter so a mix-up shows.
void SetCounter(Engine::PrefsStore& store, int n) {
    store.SetInt("COUNTER", n);
    store.SetString("TEXT", std::string(static_cast<std::size_t>(n % 200), 'x'));
}

[[noreturn]] void SaveForever(const fs::path& file, int writeFd) {
    // Nothing of the test framework may run here: the child only saves until it dies.
    Engine::Log::ClearSinks();
    Engine::PrefsStore store(file);
    for (int n = store.GetInt("COUNTER") + 1; n < std::numeric_limits<int>::max(); ++n) {
        SetCounter(store, n);
        Send(writeFd, n);
        if (store.Flush()) Send(writeFd, -n);
    }
    ::_exit(0);
}

TEST(PrefsKillTest, FileSurvivesSigkillAtRandomMoments) {
    const fs::path folder =
        fs::temp_directory_path() / ("slidefall-prefs-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);

    // Kills spread over about three saves' worth of time on this disk, so that they fall on every
    // step of the first save of a run (the .bak copy, then the file) and of the saves after it.
    int value = 0;  // what the file held before this round
    auto begun = std::chrono::steady_clock::now();
    {
        Engine::PrefsStore store(file);
        for (value = 1; value <= 5; ++value) {
            SetCounter(store, value);
            ASSERT_TRUE(store.Flush());
        }
        value = store.GetInt("COUNTER");
    }
    const std::chrono::microseconds fiveSaves =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                              begun);
    const long saveMicros = static_cast<long>(fiveSaves.count()) / 5;
    const std::uint32_t seed = SlidefallTest::TestSeed();
    SCOPED_TRACE(SlidefallTest::SeedTrace(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayMicros(0, std::max<long>(100, 3 * saveMicros));
    int killedInsideSave = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Wait until the child is in its loop, then let it run a random while.
        std::int32_t message = 0;
        ASSERT_TRUE(Receive(pipeFds[0], message)) << "the child died before saving";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        int started = message;
        int saved = value;
        while (Receive(pipeFds[0], message)) {
            if (message > 0) started = std::max(started, static_cast<int>(message));
            if (message < 0) saved = std::max(saved, static_cast<int>(-message));
        }
        ::close(pipeFds[0]);
        if (started > saved) ++killedInsideSave;

        logs->Clear();
        Engine::PrefsStore store(file);
        ASSERT_TRUE(logs->Messages(Engine::LogLevel::Error).empty())
            << logs->Messages(Engine::LogLevel::Error)[0];
        const int now = store.GetInt("COUNTER", -1);
        // At least every save that was acknowledged, at most the last one that was begun.
        ASSERT_GE(now, saved);
        ASSERT_LE(now, started);
        ASSERT_EQ(store.GetString("TEXT").size(), static_cast<std::size_t>(now % 200));
        value = now;
    }
    // The kills must really have landed inside saves, or the test shows nothing.
    EXPECT_GT(killedInsideSave, kKills / 4);

    // Opening the store cleared what the killed saves left behind.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "prefs.json" || name == "prefs.json.bak") << name;
    }
    EXPECT_GT(value, 0);
    logs->Clear();
    Engine::PrefsStore bak(folder / "prefs.json.bak");
    EXPECT_TRUE(logs->Messages(Engine::LogLevel::Error).empty());
    EXPECT_GT(bak.GetInt("COUNTER"), 0);
    fs::remove_all(folder);
}

}  // namespace
