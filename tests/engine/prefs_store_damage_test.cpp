// The preferences store when things go wrong: failed saves, damaged files and files that cannot
// be read or moved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_store_fixture.h"

namespace {

using namespace PrefsStoreTesting;
using Engine::CapturingSink;
using Engine::LogLevel;
using Engine::PrefsStore;
using testing::ElementsAre;

struct FailedSave {
    // Both the key under which the failure is armed and the test's name, so it has to be a valid
    // identifier part.
    const char* step;
    std::errc error;
    int onDiskAfter;  // the value the file holds after the failed save
};
void PrintTo(const FailedSave& row, std::ostream* out) {
    *out << row.step;
}

// The fixture is already a GoogleTest class, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PrefsFailedSaveTest : public PrefsStoreTest,
                            public testing::WithParamInterface<FailedSave> {};

TEST_P(PrefsFailedSaveTest, IsReportedOnceKeepsAGoodFileAndIsRetried) {
    const FailedSave& row = GetParam();
    auto recording = Recording();
    PrefsStore store(File(), recording);
    store.SetInt("A", 2);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadBytes(File());

    // The store works through this same object, so a failure armed here hits its next save.
    recording->failures[row.step] = std::make_error_code(row.error);
    store.SetInt("A", 3);
    EXPECT_FALSE(store.Flush());
    store.SetInt("B", 1);
    EXPECT_FALSE(store.Flush());  // every frame would try again; one report is enough
    EXPECT_EQ(ErrorCount(*logs_), 1);
    EXPECT_THAT(logs_->Messages(LogLevel::Error)[0],
                testing::HasSubstr(std::make_error_code(row.error).message()));
    EXPECT_TRUE(store.Dirty());
    // A failed save loses nothing in memory, which is what lets the retry below succeed without
    // setting the values again.
    EXPECT_EQ(store.GetInt("A"), 3);
    // Read by a second store without armed failures, so this is the state of the disk and not of
    // memory.
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), row.onDiskAfter);
    if (row.onDiskAfter == 2) {
        EXPECT_EQ(ReadBytes(File()), before);
    }
    // The exact list also rules out a .bak file at this point.
    EXPECT_THAT(folder_.Names(), ElementsAre("prefs.json"));  // no temporary file left behind

    recording->failures.clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.Dirty());
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("A"), 3);
    EXPECT_EQ(reopened.GetInt("B"), 1);

    // A success re-arms the report.
    recording->failures[row.step] = std::make_error_code(row.error);
    store.SetInt("A", 4);
    EXPECT_FALSE(store.Flush());
    // The log was not cleared: one report from the first run of failures and one from this new
    // one.
    EXPECT_EQ(ErrorCount(*logs_), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrefsFailedSaveTest,
    testing::Values(FailedSave{"WriteTemp", std::errc::no_space_on_device, 2},
                    FailedSave{"FsyncFile", std::errc::io_error, 2},
                    FailedSave{"Rename", std::errc::read_only_file_system, 2},
                    // The rename happened, so the file is the new one; its durability is unknown.
                    FailedSave{"FsyncDir", std::errc::io_error, 3}),
    [](const auto& info) { return std::string(info.param.step); });

// One way a file can be damaged: the name for the test and the complete contents to write.
struct Damage {
    const char* name;
    std::string bytes;
};
void PrintTo(const Damage& row, std::ostream* out) {
    *out << row.name;
}

std::vector<Damage> DamagedFiles() {
    // Rows built from this text still contain B, and no .bak file does, so finding B later would
    // mean that damaged contents were used.
    const std::string good = SavedFile({{"A", 1}, {"B", 2}});
    std::string zeroFront = good;
    // Overwrites the first 16 bytes and keeps the length, so the size alone does not give the
    // damage away.
    std::fill_n(zeroFront.begin(), 16, '\0');
    // The fixed seed makes the noise the same in every run.
    std::mt19937 random(12345);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    // Leaves the outer object open: each row appends its entries and the closing brace, so the
    // header is valid and just the entries are at fault.
    const std::string head = R"({"format": "slidefall-prefs", "version": 1, "entries": )";
    // The number rows each cross a different limit: 3000000000 is above the 32-bit maximum of
    // 2147483647, 1e300 fits a double but not a float, and 1e999 fits neither. In the row over the
    // file cap the added spaces are legal JSON, so size is its only fault; the text row is one
    // byte over its cap.
    return {
        {"Empty", ""},
        {"Truncated", good.substr(0, good.size() / 2)},
        {"ZeroFilledFront", zeroFront},
        {"RandomBytes", noise},
        {"Array", "[1, 2, 3]"},
        {"OtherFormat", R"({"format": "other", "version": 1, "entries": {}})"},
        {"NewerVersion", R"({"format": "slidefall-prefs", "version": 2, "entries": {}})"},
        {"EntriesNotAnObject", head + "[]}"},
        {"EntryWithTwoTypes", head + R"({"A": {"int": 1, "text": "x"}}})"},
        {"EntryOfUnknownType", head + R"({"A": {"bool": true}}})"},
        {"IntOutOfRange", head + R"({"A": {"int": 3000000000}}})"},
        {"FractionalInt", head + R"({"A": {"int": 1.5}}})"},
        {"FloatOutOfRange", head + R"({"A": {"float": 1e300}}})"},
        {"NumberBeyondDouble", head + R"({"A": {"float": 1e999}}})"},
        {"TextNotAString", head + R"({"A": {"text": 5}}})"},
        // Well formed, but over the caps: read at every start and rewritten at every save.
        {"LargerThanTheFileCap", good + std::string(PrefsStore::kMaxFileBytes, ' ')},
        {"TextOverTheEntryCap",
         head + R"({"A": {"text": ")" + std::string(PrefsStore::kMaxTextBytes + 1, 'x') + "\"}}}"},
    };
}

// Pairs each damage with whether a .bak file is present.
class PrefsDamagedFileTest : public PrefsStoreTest,
                             public testing::WithParamInterface<std::tuple<Damage, bool>> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideReportedOnceAndReplacedByBakOrDefaults) {
    const auto& [damage, withBak] = GetParam();
    // The value tells where it came from: 7 is the .bak file, 1 would be the damaged file and -1
    // means defaults.
    if (withBak) WriteBytes(folder_ / "prefs.json.bak", SavedFile({{"A", 7}}));
    WriteBytes(File(), damage.bytes);
    {
        PrefsStore store(File());
        EXPECT_EQ(store.GetInt("A", -1), withBak ? 7 : -1);
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_EQ(ErrorCount(*logs_), 1);
        EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), damage.bytes);
        EXPECT_TRUE(store.Dirty());  // the recovered values go back into a good file
    }
    // Cleared so that the count below covers the second opening alone, which must find a good
    // file.
    logs_->Clear();
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("A", -1), withBak ? 7 : -1);
    EXPECT_EQ(ErrorCount(*logs_), 0);
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), damage.bytes);
}

// 17 kinds of damage, each with and without a .bak file, give 34 tests.
INSTANTIATE_TEST_SUITE_P(Files, PrefsDamagedFileTest,
                         testing::Combine(testing::ValuesIn(DamagedFiles()), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithBak" : "WithoutBak");
                         });

TEST_F(PrefsStoreTest, DamagedBakToo) {
    WriteBytes(folder_ / "prefs.json.bak", "{");
    WriteBytes(File(), "}");
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("A"));
    // Two broken files still make one report. This is an ASSERT because the next line reads the
    // first message.
    ASSERT_EQ(ErrorCount(*logs_), 1);
    EXPECT_THAT(logs_->Messages(LogLevel::Error)[0], testing::HasSubstr("starting with empty"));
}

TEST_F(PrefsStoreTest, EarlierDamagedFilesAreNeverOverwritten) {
    for (std::string damage : {"first", "second", "third"}) {
        WriteBytes(File(), damage);
        // Opening the store is enough to move the damaged file aside; it is gone again before the
        // next round writes its own.
        PrefsStore store(File());
    }
    // The plain name is used first, then .1 and .2, each time the next one that is free.
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt.1"), "second");
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt.2"), "third");
    EXPECT_EQ(ErrorCount(*logs_), 3);
}

TEST_F(PrefsStoreTest, DamagedFileThatCannotBeMovedIsNotSavedOver) {
    WriteBytes(folder_ / "prefs.json.bak", SavedFile({{"A", 7}}));
    WriteBytes(File(), "damaged");
    auto recording = Recording();
    // The damaged file can then not be moved aside, so it keeps the name a save would need.
    recording->failures["MoveNoReplace"] = std::make_error_code(std::errc::permission_denied);
    PrefsStore store(File(), recording);
    // The .bak file is still read, so the player's values are there even while saving is blocked.
    EXPECT_EQ(store.GetInt("A"), 7);
    store.SetInt("A", 8);
    // Saving now would destroy the only copy of the damaged contents, so the store refuses.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(File()), "damaged");
    EXPECT_EQ(ErrorCount(*logs_), 2);  // the damage, then the save it blocks

    recording->failures.clear();
    // The same call now moves the damaged file aside first and then saves, as the next two checks
    // show.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), "damaged");
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), 8);
}

// A file that exists but cannot be read now is not damaged: it stays as it is, the run uses
// defaults and never saves over it, and the next run that can read it finds every value.
struct Unreadable {
    const char* name;
    // Puts the file out of reach before the store opens, through the armed file system or on the
    // disk itself.
    std::function<void(const fs::path& file, RecordingFileSystem& fs)> block;
    // Undoes on disk what block did, so that the original file is back under its name.
    std::function<void(const fs::path& file)> unblock;
};
void PrintTo(const Unreadable& row, std::ostream* out) {
    *out << row.name;
}

class PrefsUnreadableFileTest : public PrefsStoreTest,
                                public testing::WithParamInterface<Unreadable> {};

TEST_P(PrefsUnreadableFileTest, StaysInPlaceAndIsNeverSavedOver) {
    const Unreadable& c = GetParam();
    const std::string saved = SavedFile({{"BEST_SCORE", 420}});
    WriteBytes(File(), saved);
    auto recording = Recording();
    c.block(File(), *recording);
    {
        PrefsStore store(File(), recording);
        // The default, not the stored 420: the store could not see it.
        EXPECT_EQ(store.GetInt("BEST_SCORE"), 0);
        store.SetInt("BEST_SCORE", 3);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        // The report made for the unreadable file covers both refused saves too.
        EXPECT_EQ(ErrorCount(*logs_), 1);
        EXPECT_THAT(logs_->Messages(LogLevel::Error)[0], testing::HasSubstr("cannot be read"));
    }
    // Neither a move nor a backup may happen, since nothing is known to be wrong with the
    // contents.
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.corrupt"));
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.bak"));
    c.unblock(File());
    EXPECT_EQ(ReadBytes(File()), saved);
    EXPECT_EQ(PrefsStore(File()).GetInt("BEST_SCORE"), 420);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsUnreadableFileTest,
    testing::Values(
        // As chmod 000 does for a process without the right (root reads anything, so armed here).
        Unreadable{"PermissionDenied",
                   [](const fs::path&, RecordingFileSystem& fs) {
                       // Just the recording file system fails. The later checks do not go through
                       // it, so this case has nothing to undo on disk.
                       fs.failures["Read"] = std::make_error_code(std::errc::permission_denied);
                   },
                   [](const fs::path&) {}},
        Unreadable{"FolderInTheWay",
                   [](const fs::path& file, RecordingFileSystem&) {
                       // The suffix is added to a temporary copy of the path, so `file` itself
                       // keeps its value.
                       fs::rename(file, fs::path(file) += ".away");
                       fs::create_directory(file);
                   },
                   [](const fs::path& file) {
                       // The folder has to go first, as a file cannot be renamed over a directory.
                       fs::remove(file);
                       fs::rename(fs::path(file) += ".away", file);
                   }},
        Unreadable{"PipeInTheWay",
                   [](const fs::path& file, RecordingFileSystem&) {
                       fs::rename(file, fs::path(file) += ".away");
                       // Opening a pipe for reading normally waits for a writer, and there is none
                       // here, so a store that simply opened it would hang the test.
                       ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                   },
                   [](const fs::path& file) {
                       fs::remove(file);
                       fs::rename(fs::path(file) += ".away", file);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
