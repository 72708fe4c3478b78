// Where a program finds its data: the build tree, an install, or SLIDEFALL_DATA, and what it
// reports when none of them holds any.
#include "engine/assets/resource_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ResourceRoot : public testing::Test {
  protected:
    void SetUp() override {
        top_ = fs::temp_directory_path() / ("slidefall-root-" + std::to_string(getpid()));
        fs::remove_all(top_);
        fs::create_directories(top_ / "prefix/games");
    }
    void TearDown() override { fs::remove_all(top_); }
    // A folder that holds data (the scene list) under the scratch top.
    fs::path Data(const std::string& relative) {
        fs::create_directories(top_ / relative / "Scenes");
        std::ofstream(top_ / relative / "Scenes/BuildSettings.json") << R"({"scenes": []})";
        return top_ / relative;
    }
    fs::path GameDir() const { return top_ / "prefix/games"; }
    fs::path top_;
};

TEST_F(ResourceRoot, TakesTheFirstFolderThatHoldsData) {
    struct Case {
        const char* name;
        std::vector<std::string> data;  // folders made under the top
        std::string override;           // relative to the top, "" for none
        std::string expected;           // relative to the top, "" for not found
    };
    const Case cases[] = {
        {"build tree", {"prefix/games/resources"}, "", "prefix/games/resources"},
        {"installed", {"prefix/share/games/slidefall"}, "", "prefix/share/games/slidefall"},
        {"tool in libexec", {"share/games/slidefall"}, "", "share/games/slidefall"},
        {"build tree before installed",
         {"prefix/games/resources", "prefix/share/games/slidefall"},
         "",
         "prefix/games/resources"},
        {"override wins", {"prefix/games/resources", "elsewhere"}, "elsewhere", "elsewhere"},
        {"a wrong override is not passed over", {"prefix/games/resources"}, "missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& d : c.data) Data(d);
        const auto search = Engine::FindResourceRoot(
            GameDir(), c.override.empty() ? "" : (top_ / c.override).string());
        EXPECT_EQ(search.root, c.expected.empty() ? fs::path() : top_ / c.expected);
    }
}

TEST_F(ResourceRoot, ReportsEveryFolderTriedWhenNoneHoldsData) {
    // A resources folder without the scene list is not data.
    fs::create_directories(GameDir() / "resources/Sprites");
    const auto search = Engine::FindResourceRoot(GameDir() / ".", "");
    ASSERT_FALSE(search.Found());
    const std::vector<fs::path> tried{GameDir() / "resources",
                                      top_ / "prefix/share/games/slidefall",
                                      top_ / "share/games/slidefall"};
    EXPECT_EQ(search.tried, tried);
    const std::string message = Engine::NoDataMessage(search);
    for (const auto& f : tried) EXPECT_NE(message.find(f.string()), std::string::npos) << message;
    EXPECT_NE(message.find("SLIDEFALL_DATA"), std::string::npos);
}

}  // namespace
