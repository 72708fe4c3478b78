// The saved game survives the app being killed at any moment: the real game (slidefall-sim, its
// bot playing the play scene headless) is killed with SIGKILL at random moments, and each restart
// must bring back exactly the game of the last save that finished (or of the one under way at
// the kill), never a damaged one, with the best score never lower than it was.
//
// SLIDEFALL_RESUME_KILLS sets the number of kills (a small number by default, so CI stays quick).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/serialization/json_parse.h"
#include "support/headless_app.h"
#include "support/test_seed.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its stdout
};

Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// Whole lines only: a kill can cut the last one short, and a line cut short was never followed
// by the save it announces.
std::vector<json> Lines(const std::string& text) {
    std::vector<json> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(Engine::ParseJson(text.substr(start, end - start)));
    return lines;
}

int KillCount() {
    const char* text = std::getenv("SLIDEFALL_RESUME_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 12;
}

TEST(ResumeKillTest, RestartBringsBackTheLastSavedGameAfterSigkillAtRandomMoments) {
    const std::string sim = SLIDEFALL_SIM;
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume-kill");
    const int kills = KillCount();
    const std::uint32_t seed = SlidefallTest::TestSeed();
    SCOPED_TRACE(SlidefallTest::SeedTrace(seed));
    std::mt19937 random(seed);
    // Up to some tens of turns of the bot: kills land in turns, in saves, in deletions after a
    // game over and in the first turn of a new game.
    std::uniform_int_distribution<int> delayMicros(0, 60000);

    // What the disk may hold after the kill: the game of the last finished save, or nothing
    // (null) once a deletion began; plus the game of a save under way when the kill came.
    json onDisk = nullptr;
    int bestSeen = 0;
    int killedInsideSave = 0, restoredGames = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Child child = Spawn({sim, "--games", "1000000", "--seed", std::to_string(round + 1),
                             "--prefs", folder.string(), "--report-saves"});
        ASSERT_GT(child.pid, 0);
        // The first save of the run has begun once its line is out: from there on a game is
        // on disk or on its way there, and the random wait decides where the kill lands.
        std::string output;
        for (char c = 0; c != '\n';) {
            const ssize_t n = ::read(child.out, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            ASSERT_EQ(n, 1) << "the game stopped before its first save: " << output;
            output += c;
        }
        std::thread reader([&] { output += ReadAll(child.out); });
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        reader.join();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << output;

        json pending = nullptr;
        json deleting = nullptr;  // the game whose deletion was under way at the kill
        for (const json& line : Lines(output)) {
            const std::string event = line["event"];
            if (event == "saving") {
                pending = line["game"];
                deleting = nullptr;
            } else if (event == "saved") {
                onDisk = pending;
                pending = nullptr;
                if (onDisk.is_object()) bestSeen = std::max(bestSeen, onDisk["best"].get<int>());
            } else if (event == "forgetting") {
                deleting = onDisk;
                onDisk = nullptr;
                pending = nullptr;
            }
        }
        if (!pending.is_null()) ++killedInsideSave;

        Child check = Spawn({sim, "--check-resume", "--prefs", folder.string()});
        ASSERT_GT(check.pid, 0);
        const std::string report = ReadAll(check.out);
        ::waitpid(check.pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
        const std::vector<json> lines = Lines(report);
        ASSERT_EQ(lines.size(), 1u) << report;
        const json& restart = lines[0];
        ASSERT_EQ(restart["errors"], json::array()) << "a damaged save: " << report;
        EXPECT_GE(restart["game"]["best"].get<int>(), bestSeen) << report;

        if (restart["restored"].get<bool>()) {
            ++restoredGames;
            EXPECT_TRUE(restart["inputOn"].get<bool>());
            // The best score may have risen since (the store saves it at the end of its frame);
            // it is checked above never to have dropped.
            auto same = [](json a, const json& b) {
                if (!b.is_object()) return false;
                a["best"] = b["best"];
                return a == b;
            };
            const json& game = restart["game"];
            const bool last = same(game, onDisk);
            const bool underWay = same(game, pending);
            const bool notYetDeleted = same(game, deleting);
            ASSERT_TRUE(last || underWay || notYetDeleted)
                << "restored " << game.dump() << "\nlast save " << onDisk.dump() << "\nunder way "
                << pending.dump() << "\nbeing deleted " << deleting.dump();
            onDisk = game;
        } else {
            ASSERT_TRUE(onDisk.is_null()) << "lost " << onDisk.dump();
        }
        bestSeen = std::max(bestSeen, restart["game"]["best"].get<int>());
    }
    std::cout << "[ kills ] " << kills << " kills, " << killedInsideSave << " inside a save, "
              << restoredGames << " games restored\n";
    EXPECT_GT(restoredGames, kills / 2);
    fs::remove_all(folder);
}

}  // namespace
