// The static preferences facade: which store it reaches, and when it saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/folder_lock.h"
#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;
using Engine::Prefs;
using Engine::PrefsStore;

// The facade is static, so a store or folder left by one test would reach the next; the fixture
// clears both before and after each test. The scratch folder carries the process id, so test
// processes running side by side keep apart. It is only named here: a test that needs it on disk
// makes it, or lets a store make it.
class PrefsFacadeTest : public testing::Test {
  protected:
    PrefsFacadeTest()
        : folder_(fs::temp_directory_path() /
                  ("slidefall-prefs-facade-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        Prefs::Uninstall();
        Prefs::SetFolder({});
    }
    ~PrefsFacadeTest() override {
        // Uninstall has to come before the folder is removed: it saves the open store, which would
        // otherwise write into the folder after the clean-up.
        Prefs::Uninstall();
        Prefs::SetFolder({});
        fs::remove_all(folder_);
    }
    // What a fresh store finds on disk.
    int Saved(const std::string& key) {
        // Opens a second store on the same file, so it sees what was flushed and none of the
        // values still held in memory. A key that is not on disk reads as -1.
        return PrefsStore(folder_ / Prefs::FileName).GetInt(key, -1);
    }

    // Every file under the folder, and whether the working folder has a store.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(folder_))
            names.push_back(e.path().string() + (e.is_directory() ? "/" : ""));
        // The walk above would miss a store that fell back to the working folder, so that one is
        // listed under a fixed name.
        if (fs::exists(fs::current_path() / Prefs::FileName)) names.push_back("./prefs.json");
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(PrefsFacadeTest, WithoutStoreOrFolderCallsThrowButSavesDoNothing) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_THROW(Prefs::GetInt("A"), Engine::InvalidOperationError);
    EXPECT_THROW(Prefs::SetInt("A", 1), Engine::InvalidOperationError);
    EXPECT_TRUE(Prefs::Flush());
    Prefs::FlushIfDirty();
    Prefs::Uninstall();
    EXPECT_FALSE(Prefs::IsOpen());
}

TEST_F(PrefsFacadeTest, OpensTheFolderLazilyAndSavesAtTheEndOfAFrame) {
    Prefs::SetFolder(folder_ / "nested");
    // Saved() builds its path from folder_, so it must follow the store into the subfolder.
    folder_ /= "nested";
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::FlushIfDirty();  // never opens a store by itself
    EXPECT_FALSE(fs::exists(folder_));

    Prefs::SetInt("I", 3);
    EXPECT_TRUE(Prefs::IsOpen());
    Prefs::SetFloat("F", 1.5f);
    Prefs::SetString("S", "s");
    EXPECT_EQ(Prefs::GetInt("I"), 3);
    EXPECT_EQ(Prefs::GetFloat("F"), 1.5f);
    EXPECT_EQ(Prefs::GetString("S"), "s");
    EXPECT_EQ(Prefs::GetInt("NONE", 4), 4);
    EXPECT_EQ(Saved("I"), -1);

    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::Store().Dirty());
    EXPECT_EQ(Saved("I"), 3);

    Prefs::DeleteKey("I");
    EXPECT_FALSE(Prefs::HasKey("I"));
    EXPECT_TRUE(Prefs::HasKey("S"));
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(Saved("I"), -1);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("S"));
    Prefs::Uninstall();  // saves on the way out
    EXPECT_FALSE(Prefs::IsOpen());
    // S was on disk from the earlier saves and DeleteAll was not flushed, so its absence here
    // shows that Uninstall saved the deletion.
    EXPECT_FALSE(PrefsStore(folder_ / Prefs::FileName).HasKey("S"));
}

TEST_F(PrefsFacadeTest, InstallReplacesAndSavesTheOldStore) {
    fs::create_directories(folder_);
    Prefs::Install(std::make_unique<PrefsStore>(folder_ / "one.json"));
    Prefs::SetInt("A", 1);
    Prefs::Install(std::make_unique<PrefsStore>(folder_ / "two.json"));
    // The test never flushed A, so finding it in one.json shows that Install saved the old store
    // before replacing it.
    EXPECT_EQ(PrefsStore(folder_ / "one.json").GetInt("A"), 1);
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_EQ(Prefs::Store().File(), folder_ / "two.json");

    // An installed store wins over the folder.
    Prefs::SetFolder(folder_ / "elsewhere");
    Prefs::SetInt("B", 2);
    Prefs::Uninstall();
    EXPECT_EQ(PrefsStore(folder_ / "two.json").GetInt("B"), 2);
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));
}

// A folder that cannot be made (under a regular file), or one whose lock another copy holds, gives
// a run that keeps its values in memory, writes nothing anywhere and says so once.
TEST_F(PrefsFacadeTest, AFolderThatCannotBeMadeOrIsLockedGivesARunThatDoesNotSave) {
    fs::create_directories(folder_);
    { std::ofstream(folder_ / "file") << "x"; }
    Engine::FolderLock other;
    fs::create_directories(folder_ / "locked");
    // A false result means the lock was taken. This object then plays the other copy from within
    // the same process.
    ASSERT_FALSE(other.Take(folder_ / "locked"));
    struct Case {
        const char* name;
        fs::path folder;
        const char* logged;
    };
    const Case cases[] = {
        {"under a regular file", folder_ / "file" / "saves", "cannot be made"},
        {"held by another copy", folder_ / "locked", "Another copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto logs = std::make_shared<Engine::CapturingSink>();
        Engine::ScopedLogSink scope(logs);
        // Taken while the lock is already held, so whatever the lock itself put on disk is in both
        // listings.
        const auto before = Listing();
        Prefs::SetFolder(c.folder);
        Prefs::SetInt("BEST_SCORE", 5);
        EXPECT_EQ(Prefs::GetInt("BEST_SCORE"), 5);
        EXPECT_FALSE(Prefs::NotSavingNotice().empty());
        EXPECT_TRUE(Prefs::Flush());
        // Changing the value after the Flush gives Uninstall something to save, so the way out is
        // also checked for writes and for a second error.
        Prefs::SetInt("BEST_SCORE", 6);
        Prefs::Uninstall();
        EXPECT_EQ(Listing(), before) << "nothing written anywhere";
        const auto errors = logs->Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_TRUE(Prefs::NotSavingNotice().empty()) << "the next store saves again";
    }
    // Once the other copy has gone, the folder is saved to again.
    other.Release();
    Prefs::SetFolder(folder_ / "locked");
    Prefs::SetInt("BEST_SCORE", 7);
    Prefs::Uninstall();
    EXPECT_EQ(PrefsStore(folder_ / "locked" / Prefs::FileName).GetInt("BEST_SCORE"), 7);
}

}  // namespace
