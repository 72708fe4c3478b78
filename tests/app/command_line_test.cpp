// The slidefall program as a shell user meets it: what each command line prints, where, and the
// exit status, run on the real binary with a clean environment of the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Runs the game with `args` and exactly the environment `env` (plus PATH).
Outcome RunGame(const std::vector<std::string>& args, std::vector<std::string> env) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("slidefall-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
    env.push_back("HOME=" + dir.string());
    env.push_back(std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
    // The sanitizer build's settings go through; libraries' own leaks are not the game's.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = getenv(name)) env.push_back(std::string(name) + "=" + v);
    env.push_back(std::string("LSAN_OPTIONS=print_suppressions=0:suppressions=") +
                  SLIDEFALL_LSAN_SUPPRESSIONS);
    std::vector<std::string> argvText{SLIDEFALL_GAME};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Outcome r;
    if (posix_spawn(&pid, SLIDEFALL_GAME, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int ws = 0;
        waitpid(pid, &ws, 0);
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadFile(dir / "out");
    r.err = ReadFile(dir / "err");
    std::filesystem::remove_all(dir);
    return r;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string out;  // a part of standard output ("" : it must be empty)
    std::string err;  // a part of standard error ("" : it must be empty)
    int errLines;     // lines on standard error
};

const std::string kVersion = std::string("slidefall ") + SLIDEFALL_VERSION + "\n";
const std::vector<std::string> kOffscreen{"SDL_VIDEODRIVER=offscreen"};

TEST(CommandLine, EachCommandPrintsWhereAndExitsAsExpected) {
    const Case cases[] = {
        {"help", {"--help"}, {}, 0, "usage: slidefall", "", 0},
        {"short help", {"-h"}, {}, 0, "--version", "", 0},
        {"version", {"--version"}, {}, 0, kVersion, "", 0},
        {"unknown option",
         {"--fast"},
         kOffscreen,
         2,
         "",
         "slidefall: unknown option '--fast'; the options are --scene NAME",
         1},
        {"option without its value", {"--frames"}, kOffscreen, 2, "", "--frames needs a value", 1},
        {"bad frame count", {"--frames", "ten"}, kOffscreen, 2, "", "not 'ten'", 1},
        {"unknown scene",
         {"--scene", "Bonus"},
         kOffscreen,
         2,
         "",
         "slidefall: unknown scene 'Bonus'; the scenes are Splash, Main, Demo",
         1},
        {"no display", {"--frames", "5"}, {}, 1, "", "slidefall: no display", 1},
        {"display that cannot be reached",
         {"--frames", "5"},
         {"DISPLAY=:7391"},
         1,
         "",
         "slidefall: no display to open the game window on (cannot reach DISPLAY=:7391",
         1},
        {"data folder that holds no data",
         {"--frames", "5"},
         {"SDL_VIDEODRIVER=offscreen", "SLIDEFALL_DATA=/nonexistent/slidefall"},
         1,
         "",
         "no game data found; looked in: /nonexistent/slidefall",
         1},
        // Quiet by default: one line naming what runs, and no sound library noise without a
        // sound card (the test machines have none; SDL_AUDIODRIVER is left unset on purpose).
        {"quiet run",
         {"--frames", "5"},
         kOffscreen,
         0,
         "",
         std::string("[info] Slidefall ") + SLIDEFALL_VERSION + ", software renderer",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = RunGame(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.out.empty())
            EXPECT_EQ(r.out, "");
        else
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        if (c.err.empty())
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err), c.errLines) << r.err;
    }
}

TEST(CommandLine, VerboseLogsMoreThanTheOneLine) {
    const Outcome quiet = RunGame({"--frames", "30"}, kOffscreen);
    const Outcome verbose = RunGame({"--frames", "30", "--verbose"}, kOffscreen);
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_EQ(Lines(quiet.err), 1) << quiet.err;
    EXPECT_GT(Lines(verbose.err), 1) << verbose.err;
    EXPECT_NE(verbose.err.find(quiet.err), std::string::npos);
}

}  // namespace
