// The saved game survives the app being killed at any moment: the real game (slidefall-sim, its
// bot playing the play scene headless) is killed with SIGKILL at random moments, and each restart
// must bring back exactly the game of the last save that landed (or of one handed over to the
// writer thread since), never a damaged one, with the best score never lower than it was. Half
// the kills are aimed at moments when the writer thread is writing the saved game.
//
// SLIDEFALL_RESUME_KILLS sets the number of kills (a small number by default, so CI stays quick).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs_file_system.h"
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

// `inChild` runs in the child before the program starts (limits).
Child Spawn(const std::vector<std::string>& args, void (*inChild)() = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (inChild) inChild();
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

// When a kill lands: after a random wait from the first save of the run, or a short random wait
// after the writer thread began a write of the saved game.
enum class Aim { RandomMoment, BusyWriter };

// What the disk may hold after a kill, from the lines the game printed: the game of the last save
// that landed, or one of those handed over since (each may have been written, or dropped for a
// newer one); a deletion handed over counts as "no game" (null).
struct Disk {
    json landed = nullptr;
    std::vector<std::pair<long, json>> handedOver;  // id -1 for a deletion
    int bestSeen = 0;

    void Read(const std::vector<json>& lines) {
        for (const json& line : lines) {
            const std::string event = line["event"];
            if (event == "saving") {
                handedOver.emplace_back(line["id"].get<long>(), line["game"]);
            } else if (event == "forgetting") {
                handedOver.emplace_back(-1, nullptr);
            } else if (event == "saved") {
                const long id = line["id"];
                auto it = std::find_if(handedOver.begin(), handedOver.end(),
                                       [&](const auto& h) { return h.first == id; });
                ASSERT_NE(it, handedOver.end()) << "saved " << id << " was never handed over";
                landed = it->second;
                // What was handed over before it was written before it or dropped for it.
                handedOver.erase(handedOver.begin(), it + 1);
                bestSeen = std::max(bestSeen, landed["best"].get<int>());
            }
        }
    }
    // The game restored (null for none) is one the disk may hold.
    bool Holds(const json& game) const {
        // The best score may have risen since (the store saves it at the end of its frame); it
        // is checked apart never to have dropped.
        auto same = [&](const json& b) {
            if (game.is_null() || b.is_null()) return game.is_null() && b.is_null();
            json a = game;
            a["best"] = b["best"];
            return a == b;
        };
        if (same(landed)) return true;
        for (const auto& h : handedOver)
            if (same(h.second)) return true;
        return false;
    }
    std::string Describe() const {
        std::string text = "last landed " + landed.dump() + "\nhanded over since:";
        for (const auto& h : handedOver)
            text += "\n  " + std::to_string(h.first) + " " + h.second.dump();
        return text;
    }
};

// `extra` goes to every run of the killed game (a daily game's date).
void KillAndRestart(Aim aim, int kills, const std::vector<std::string>& extra = {}) {
    const std::string sim = SLIDEFALL_SIM;
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-resume-kill");
    const std::uint32_t seed = SlidefallTest::TestSeed();
    SCOPED_TRACE(SlidefallTest::SeedTrace(seed));
    std::mt19937 random(seed);
    // Up to some tens of turns of the bot: kills land in turns, in saves, in deletions after a
    // game over and in the first turn of a new game.
    std::uniform_int_distribution<int> randomMoment(0, 60000);
    // A write of a few hundred bytes with two fsyncs takes from tens of microseconds (tmpfs) to
    // some milliseconds (a disk): the kill comes within one.
    std::uniform_int_distribution<int> inWrite(0, 3000);

    Disk disk;
    int killedWhileWriting = 0, restoredGames = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::vector<std::string> args = {
            sim,       "--games",       "1000000",       "--seed", std::to_string(round + 1),
            "--prefs", folder.string(), "--report-saves"};
        args.insert(args.end(), extra.begin(), extra.end());
        Child child = Spawn(args);
        ASSERT_GT(child.pid, 0);
        // The first save of the run has begun once its line is out: from there on a game is
        // on disk or on its way there, and the random wait decides where the kill lands. Aimed
        // at the writer, the kill waits for the first write line after a few saves.
        const int writesToPass = aim == Aim::BusyWriter ? 1 + round % 8 : 0;
        std::string output;
        std::string line;
        for (int writes = 0, saves = 0; saves == 0 || writes < writesToPass;) {
            char c = 0;
            const ssize_t n = ::read(child.out, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            ASSERT_EQ(n, 1) << "the game stopped before its first save: " << output;
            output += c;
            line += c;
            if (c != '\n') continue;
            if (line.find("\"writing\"") != std::string::npos) ++writes;
            if (line.find("\"saving\"") != std::string::npos) ++saves;
            line.clear();
            // Saves with no write announced: the game's writes are not being reported.
            if (saves > 200) {
                ::kill(child.pid, SIGKILL);
                ::waitpid(child.pid, nullptr, 0);
                FAIL() << "no write of the saved game announced in 200 saves";
            }
        }
        std::thread reader([&] { output += ReadAll(child.out); });
        std::this_thread::sleep_for(std::chrono::microseconds(
            aim == Aim::BusyWriter ? inWrite(random) : randomMoment(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        reader.join();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << output;

        std::vector<json> lines;
        int writing = 0;
        for (const json& l : Lines(output)) {
            if (l["event"] == "writing") {
                ++writing;
            } else {
                if (l["event"] == "saved") writing = 0;
                lines.push_back(l);
            }
        }
        if (writing > 0) ++killedWhileWriting;
        disk.Read(lines);
        if (testing::Test::HasFatalFailure()) return;

        Child check = Spawn({sim, "--check-resume", "--prefs", folder.string()});
        ASSERT_GT(check.pid, 0);
        const std::string report = ReadAll(check.out);
        ::waitpid(check.pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
        const std::vector<json> restartLines = Lines(report);
        ASSERT_EQ(restartLines.size(), 1u) << report;
        const json& restart = restartLines[0];
        ASSERT_EQ(restart["errors"], json::array()) << "a damaged save: " << report;
        EXPECT_GE(restart["game"]["best"].get<int>(), disk.bestSeen) << report;

        const bool restored = restart["restored"].get<bool>();
        const json game = restored ? restart["game"] : json(nullptr);
        ASSERT_TRUE(disk.Holds(game)) << "restored " << game.dump() << "\n" << disk.Describe();
        if (restored) {
            ++restoredGames;
            EXPECT_TRUE(restart["inputOn"].get<bool>());
        }
        disk.landed = game;
        disk.handedOver.clear();
        disk.bestSeen = std::max(disk.bestSeen, restart["game"]["best"].get<int>());
    }
    std::cout << "[ kills ] " << kills << " kills, " << killedWhileWriting
              << " while a write of the saved game was under way, " << restoredGames
              << " games restored\n";
    EXPECT_GT(restoredGames, kills / 2);
    fs::remove_all(folder);
}

// A file-size limit below one save (ulimit -f 0) fails the writes, which the game reports as
// saves it could not make; the process is not killed by the limit's signal.
TEST(SaveLimitsTest, AFileSizeLimitMakesSavesFailInsteadOfEndingTheGame) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-fsize");
    Child child =
        Spawn({SLIDEFALL_SIM, "--games", "2", "--seed", "1", "--prefs", folder.string()}, [] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        });
    ASSERT_GT(child.pid, 0);
    const std::string report = ReadAll(child.out);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    // Errors were logged (the saves), so the run ends with 1.
    EXPECT_EQ(WEXITSTATUS(status), 1) << report;
    EXPECT_NE(report.find("Could not save"), std::string::npos) << report;
    fs::remove_all(folder);
}

// Two copies of the game started on one save folder: the second finds the folder locked, plays
// without saving and says so; what the first counted and saved is all that is stored, its game is
// never taken over and the best score never drops. Ten rounds on the same folder.
TEST(SaveLimitsTest, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
    const fs::path folder = SlidefallTest::MakeTempFolder("slidefall-two-copies");
    auto stored = [&](const char* key) {
        std::string bytes;
        Engine::PosixPrefsFileSystem().Read(folder / "prefs.json", bytes, 1 << 20);
        if (bytes.empty()) return 0;
        const json entry = Engine::ParseJson(bytes)["entries"][key];
        return entry.is_object() ? entry["int"].get<int>() : 0;
    };
    int gamesByTheFirst = 0;
    int best = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The first copy reports its saves into a pipe read only once the second has ended: its
        // lines outgrow the pipe long before its games end, so it is still running (and holds
        // the folder) all the while the second plays.
        constexpr int kFirstGames = 12;
        Child first =
            Spawn({SLIDEFALL_SIM, "--games", std::to_string(kFirstGames), "--seed",
                   std::to_string(round + 1), "--prefs", folder.string(), "--report-saves"});
        ASSERT_GT(first.pid, 0);
        // The first copy holds the folder once it has begun its first save.
        std::string firstOut;
        for (char c = 0; c != '\n';) {
            const ssize_t n = ::read(first.out, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            ASSERT_EQ(n, 1) << firstOut;
            firstOut += c;
        }
        Child second = Spawn({SLIDEFALL_SIM, "--games", "3", "--seed", std::to_string(round + 100),
                              "--prefs", folder.string()});
        ASSERT_GT(second.pid, 0);
        const std::string secondOut = ReadAll(second.out);
        int status = 0;
        ::waitpid(second.pid, &status, 0);
        firstOut += ReadAll(first.out);
        ::waitpid(first.pid, &status, 0);
        const json firstReport = Engine::ParseJson(firstOut.substr(firstOut.find("\n{\n") + 1));
        const json secondReport = Engine::ParseJson(secondOut);
        EXPECT_EQ(firstReport["notSaving"], "");
        EXPECT_EQ(secondReport["notSaving"], "Not saving: another copy is running");
        ASSERT_GT(firstOut.size(), 1u << 16) << "the first copy could have ended too soon";
        gamesByTheFirst += kFirstGames;
        best = std::max(best, firstReport["maxScore"].get<int>());
        // Counted by the first copy, every game of it and none of the second's.
        EXPECT_EQ(stored("STATS_GAMES_PLAYED"), gamesByTheFirst);
        EXPECT_EQ(stored("BEST_SCORE"), best);
    }
    fs::remove_all(folder);
}

TEST(ResumeKillTest, RestartBringsBackTheLastSavedGameAfterSigkillAtRandomMoments) {
    KillAndRestart(Aim::RandomMoment, KillCount());
}

TEST(ResumeKillTest, RestartBringsBackTheLastSavedGameAfterSigkillWhileTheWriterWrites) {
    KillAndRestart(Aim::BusyWriter, KillCount());
}

// The daily game keeps its own file; a plain restart (no date given) finds it in play, of its
// date. Its board ends games sooner than most endless ones, so kills at random moments find no
// game in play too often to tell much: these are aimed at its writes.
TEST(ResumeKillTest, RestartBringsBackTheDailyGameAfterSigkill) {
    KillAndRestart(Aim::BusyWriter, KillCount(), {"--daily", "2027-03-01"});
}

}  // namespace
