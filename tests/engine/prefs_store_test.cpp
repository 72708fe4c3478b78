// The preferences store on a real folder: values and their file, the .bak copy, damaged files,
// failed saves, and the order of the steps of one save.
#include "engine/prefs/prefs_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using Engine::CapturingSink;
using Engine::LogLevel;
using Engine::PrefsStore;
using testing::ElementsAre;

class Folder {
  public:
    Folder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() / ("slidefall-prefs-store-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // File names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes a store saves for the given ints (made by a store, so they are of the right form).
std::string SavedFile(const std::map<std::string, int>& values) {
    Folder folder;
    {
        PrefsStore store(folder / "seed.json");
        for (const auto& [key, value] : values) store.SetInt(key, value);
    }
    return ReadBytes(folder / "seed.json");
}

int ErrorCount(const CapturingSink& logs) {
    return static_cast<int>(logs.Messages(LogLevel::Error).size());
}

// The real file system, recording each write step and failing the ones a test arms. Temporary
// names are shown as T1, T2, ... in order of creation so a test can see which file each step got.
class RecordingFileSystem final : public Engine::PrefsFileSystem {
  public:
    explicit RecordingFileSystem(fs::path folder) : folder_(std::move(folder)) {}

    std::vector<std::string> calls;
    std::map<std::string, std::error_code> failures;

    std::error_code Read(const fs::path& file, std::string& bytes, std::size_t limit) override {
        if (auto armed = Armed("Read")) return armed;
        return real_.Read(file, bytes, limit);
    }
    std::error_code WriteTemp(const fs::path& target, std::string_view bytes,
                              fs::path& temp) override {
        if (auto ec = Armed("WriteTemp")) {
            // A full disk: the temporary file exists with part of the data.
            real_.WriteTemp(target, bytes.substr(0, bytes.size() / 2), temp);
            calls.push_back("WriteTemp " + Name(target) + " -> " + Name(temp) + " FAILS");
            return ec;
        }
        auto ec = real_.WriteTemp(target, bytes, temp);
        calls.push_back("WriteTemp " + Name(target) + " -> " + Name(temp));
        return ec;
    }
    std::error_code FsyncFile(const fs::path& temp) override {
        calls.push_back("FsyncFile " + Name(temp));
        auto ec = real_.FsyncFile(temp);
        if (auto armed = Armed("FsyncFile")) return armed;
        return ec;
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        calls.push_back("Rename " + Name(from) + " -> " + Name(to));
        if (auto armed = Armed("Rename")) return armed;
        return real_.Rename(from, to);
    }
    std::error_code FsyncDir(const fs::path& folder) override {
        calls.push_back("FsyncDir " + Name(folder));
        auto ec = real_.FsyncDir(folder);
        if (auto armed = Armed("FsyncDir")) return armed;
        return ec;
    }
    std::error_code MoveNoReplace(const fs::path& from, const fs::path& to) override {
        calls.push_back("MoveNoReplace " + Name(from) + " -> " + Name(to));
        if (auto armed = Armed("MoveNoReplace")) return armed;
        return real_.MoveNoReplace(from, to);
    }
    std::error_code Remove(const fs::path& file) override {
        calls.push_back("Remove " + Name(file));
        return real_.Remove(file);
    }
    bool Exists(const fs::path& path) override { return real_.Exists(path); }
    void RemoveStaleTemps(const fs::path& target) override { real_.RemoveStaleTemps(target); }

  private:
    std::error_code Armed(const std::string& step) {
        auto it = failures.find(step);
        return it == failures.end() ? std::error_code{} : it->second;
    }
    std::string Name(const fs::path& path) {
        if (path == folder_) return "<folder>";
        std::string name = path.filename().string();
        if (name.find(".tmp-") == std::string::npos) return name;
        auto [it, added] = temps_.emplace(path, "T" + std::to_string(temps_.size() + 1));
        return it->second;
    }

    fs::path folder_;
    Engine::PosixPrefsFileSystem real_;
    std::map<fs::path, std::string> temps_;
};

class PrefsStoreTest : public testing::Test {
  protected:
    PrefsStoreTest() : logs_(std::make_shared<CapturingSink>()), scope_(logs_) {}

    fs::path File() const { return folder_ / "prefs.json"; }
    std::shared_ptr<RecordingFileSystem> Recording() {
        return std::make_shared<RecordingFileSystem>(folder_.Path());
    }

    Folder folder_;
    std::shared_ptr<CapturingSink> logs_;
    Engine::ScopedLogSink scope_;
};

TEST_F(PrefsStoreTest, EveryKindOfValueSurvivesAReopen) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    const std::string withNul("a\0b", 3);
    {
        PrefsStore store(File());
        store.SetInt("MIN", std::numeric_limits<int>::min());
        store.SetInt("MAX", std::numeric_limits<int>::max());
        store.SetFloat("TENTH", 0.1f);
        store.SetFloat("NEG_ZERO", -0.0f);
        store.SetFloat("TINY", denormal);
        store.SetFloat("HUGE", std::numeric_limits<float>::max());
        store.SetFloat("NAN", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("INF", std::numeric_limits<float>::infinity());
        store.SetFloat("NEG_INF", -std::numeric_limits<float>::infinity());
        store.SetString("EMPTY", "");
        store.SetString("UNICODE", "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80 \"q\"\n\\");
        store.SetString("NUL", withNul);
        store.SetString("", "empty key");
        store.SetInt("\xC3\xA9t\xC3\xA9", 3);
        EXPECT_TRUE(store.Flush());
    }
    PrefsStore store(File());
    EXPECT_EQ(store.GetInt("MIN", 1), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("MAX"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("TENTH"), 0.1f);
    EXPECT_TRUE(std::signbit(store.GetFloat("NEG_ZERO", 1)));
    EXPECT_EQ(store.GetFloat("TINY"), denormal);
    EXPECT_EQ(store.GetFloat("HUGE"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(store.GetFloat("NAN")));
    EXPECT_EQ(store.GetFloat("INF"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("NEG_INF"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("EMPTY", "x"), "");
    EXPECT_EQ(store.GetString("UNICODE"), "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80 \"q\"\n\\");
    EXPECT_EQ(store.GetString("NUL"), withNul);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetInt("\xC3\xA9t\xC3\xA9"), 3);
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(ErrorCount(*logs_), 0);
}

TEST_F(PrefsStoreTest, FileHasTheDocumentedForm) {
    {
        PrefsStore store(File());
        store.SetInt("A", 5);
        store.SetFloat("B", 0.5f);
        store.SetString("C", "abc");
        store.SetFloat("D", std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(File())), nlohmann::json::parse(R"({
        "format": "slidefall-prefs", "version": 1,
        "entries": {"A": {"int": 5}, "B": {"float": 0.5}, "C": {"text": "abc"},
                    "D": {"float": "NaN"}}})"));
}

TEST_F(PrefsStoreTest, ReadsOfAnotherTypeGiveTheDefault) {
    PrefsStore store(File());
    store.SetInt("K", 4);
    EXPECT_EQ(store.GetFloat("K", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("K", "d"), "d");
    store.SetString("K", "text");
    EXPECT_EQ(store.GetInt("K", -1), -1);
    EXPECT_EQ(store.GetString("K"), "text");
    EXPECT_TRUE(store.HasKey("K"));
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("MISSING", 9), 9);
}

TEST_F(PrefsStoreTest, DeletionsArePersisted) {
    {
        PrefsStore store(File());
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "c");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("A");
        store.DeleteKey("NOT_THERE");
    }
    {
        PrefsStore store(File());
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_EQ(store.GetInt("B"), 2);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_TRUE(store.Dirty());
    }
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_EQ(ErrorCount(*logs_), 0);
}

TEST_F(PrefsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    auto recording = Recording();
    PrefsStore store(File(), recording);
    store.SetInt("I", 1);
    store.SetFloat("F", std::numeric_limits<float>::quiet_NaN());
    store.SetString("S", "s");
    ASSERT_TRUE(store.Flush());
    recording->calls.clear();

    store.SetInt("I", 1);
    store.SetFloat("F", std::numeric_limits<float>::quiet_NaN());
    store.SetString("S", "s");
    store.DeleteKey("NOT_THERE");
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_THAT(recording->calls, ElementsAre());

    store.SetFloat("Z", 0.0f);
    ASSERT_TRUE(store.Flush());
    store.SetFloat("Z", -0.0f);  // a different value, which the file keeps apart
    EXPECT_TRUE(store.Dirty());
    store.SetInt("I", 2);
    store.SetInt("I", 1);  // back where it was, but the file still needs the new -0
    store.DeleteAll();
    store.DeleteAll();
    EXPECT_TRUE(store.Flush());
    recording->calls.clear();
    store.DeleteAll();  // already empty
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PrefsStoreTest, InvalidUtf8IsRefusedAndChangesNothing) {
    PrefsStore store(File());
    store.SetString("S", "kept");
    ASSERT_TRUE(store.Flush());
    for (std::string bad : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_THROW(store.SetString("S", bad), Engine::OutOfRangeError);
        EXPECT_THROW(store.SetInt(bad, 1), Engine::OutOfRangeError);
        EXPECT_THROW(store.SetString(bad, "v"), Engine::OutOfRangeError);
        EXPECT_EQ(store.GetString("S"), "kept");
        EXPECT_FALSE(store.HasKey(bad));
        EXPECT_FALSE(store.Dirty());
    }
}

TEST_F(PrefsStoreTest, BakHoldsTheFileAsTheRunFoundIt) {
    const fs::path bak = folder_ / "prefs.json.bak";
    {
        PrefsStore store(File());  // first run: nothing loaded, so nothing to back up
        store.SetInt("A", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("A", 2);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(fs::exists(bak));
    }
    const std::string asFound = ReadBytes(File());
    {
        PrefsStore store(File());
        EXPECT_EQ(store.GetInt("A"), 2);
        EXPECT_FALSE(fs::exists(bak));  // copied only when the run first saves
        store.SetInt("A", 3);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadBytes(bak), asFound);
        store.SetInt("A", 4);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadBytes(bak), asFound);
    }
    PrefsStore store(File());
    store.SetInt("A", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(bak).GetInt("A"), 4);
    EXPECT_THAT(folder_.Names(), ElementsAre("prefs.json", "prefs.json.bak"));
}

TEST_F(PrefsStoreTest, OneSaveWritesSyncsRenamesThenSyncsTheFolder) {
    WriteBytes(File(), SavedFile({{"A", 1}}));
    auto recording = Recording();
    PrefsStore store(File(), recording);
    recording->calls.clear();
    store.SetInt("A", 2);
    ASSERT_TRUE(store.Flush());
    // The first save of a run puts the loaded file in the .bak first, the same durable way.
    EXPECT_THAT(recording->calls, ElementsAre("WriteTemp prefs.json.bak -> T1", "FsyncFile T1",
                                              "Rename T1 -> prefs.json.bak", "FsyncDir <folder>",
                                              "WriteTemp prefs.json -> T2", "FsyncFile T2",
                                              "Rename T2 -> prefs.json", "FsyncDir <folder>"));
    recording->calls.clear();
    store.SetInt("A", 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_THAT(recording->calls, ElementsAre("WriteTemp prefs.json -> T3", "FsyncFile T3",
                                              "Rename T3 -> prefs.json", "FsyncDir <folder>"));
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), 3);
}

struct FailedSave {
    const char* step;
    std::errc error;
    int onDiskAfter;  // the value the file holds after the failed save
};
void PrintTo(const FailedSave& row, std::ostream* out) {
    *out << row.step;
}

class PrefsFailedSaveTest : public PrefsStoreTest,
                            public testing::WithParamInterface<FailedSave> {};

TEST_P(PrefsFailedSaveTest, IsReportedOnceKeepsAGoodFileAndIsRetried) {
    const FailedSave& row = GetParam();
    auto recording = Recording();
    PrefsStore store(File(), recording);
    store.SetInt("A", 2);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadBytes(File());

    recording->failures[row.step] = std::make_error_code(row.error);
    store.SetInt("A", 3);
    EXPECT_FALSE(store.Flush());
    store.SetInt("B", 1);
    EXPECT_FALSE(store.Flush());  // every frame would try again; one report is enough
    EXPECT_EQ(ErrorCount(*logs_), 1);
    EXPECT_THAT(logs_->Messages(LogLevel::Error)[0],
                testing::HasSubstr(std::make_error_code(row.error).message()));
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetInt("A"), 3);
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), row.onDiskAfter);
    if (row.onDiskAfter == 2) {
        EXPECT_EQ(ReadBytes(File()), before);
    }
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

struct Damage {
    const char* name;
    std::string bytes;
};
void PrintTo(const Damage& row, std::ostream* out) {
    *out << row.name;
}

std::vector<Damage> DamagedFiles() {
    const std::string good = SavedFile({{"A", 1}, {"B", 2}});
    std::string zeroFront = good;
    std::fill_n(zeroFront.begin(), 16, '\0');
    std::mt19937 random(12345);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    const std::string head = R"({"format": "slidefall-prefs", "version": 1, "entries": )";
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

class PrefsDamagedFileTest : public PrefsStoreTest,
                             public testing::WithParamInterface<std::tuple<Damage, bool>> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideReportedOnceAndReplacedByBakOrDefaults) {
    const auto& [damage, withBak] = GetParam();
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
    logs_->Clear();
    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("A", -1), withBak ? 7 : -1);
    EXPECT_EQ(ErrorCount(*logs_), 0);
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), damage.bytes);
}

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
    ASSERT_EQ(ErrorCount(*logs_), 1);
    EXPECT_THAT(logs_->Messages(LogLevel::Error)[0], testing::HasSubstr("starting with empty"));
}

TEST_F(PrefsStoreTest, EarlierDamagedFilesAreNeverOverwritten) {
    for (std::string damage : {"first", "second", "third"}) {
        WriteBytes(File(), damage);
        PrefsStore store(File());
    }
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt.1"), "second");
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt.2"), "third");
    EXPECT_EQ(ErrorCount(*logs_), 3);
}

TEST_F(PrefsStoreTest, DamagedFileThatCannotBeMovedIsNotSavedOver) {
    WriteBytes(folder_ / "prefs.json.bak", SavedFile({{"A", 7}}));
    WriteBytes(File(), "damaged");
    auto recording = Recording();
    recording->failures["MoveNoReplace"] = std::make_error_code(std::errc::permission_denied);
    PrefsStore store(File(), recording);
    EXPECT_EQ(store.GetInt("A"), 7);
    store.SetInt("A", 8);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(File()), "damaged");
    EXPECT_EQ(ErrorCount(*logs_), 2);  // the damage, then the save it blocks

    recording->failures.clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadBytes(folder_ / "prefs.json.corrupt"), "damaged");
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), 8);
}

// A file that exists but cannot be read now is not damaged: it stays as it is, the run uses
// defaults and never saves over it, and the next run that can read it finds every value.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path& file, RecordingFileSystem& fs)> block;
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
        EXPECT_EQ(store.GetInt("BEST_SCORE"), 0);
        store.SetInt("BEST_SCORE", 3);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(ErrorCount(*logs_), 1);
        EXPECT_THAT(logs_->Messages(LogLevel::Error)[0], testing::HasSubstr("cannot be read"));
    }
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
                       fs.failures["Read"] = std::make_error_code(std::errc::permission_denied);
                   },
                   [](const fs::path&) {}},
        Unreadable{"FolderInTheWay",
                   [](const fs::path& file, RecordingFileSystem&) {
                       fs::rename(file, fs::path(file) += ".away");
                       fs::create_directory(file);
                   },
                   [](const fs::path& file) {
                       fs::remove(file);
                       fs::rename(fs::path(file) += ".away", file);
                   }},
        Unreadable{"PipeInTheWay",
                   [](const fs::path& file, RecordingFileSystem&) {
                       fs::rename(file, fs::path(file) += ".away");
                       ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                   },
                   [](const fs::path& file) {
                       fs::remove(file);
                       fs::rename(fs::path(file) += ".away", file);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, OversizeSetsAreRefusedAndTheFileStaysUnderItsCap) {
    PrefsStore store(File());
    store.SetString("S", "kept");
    const std::string longest(PrefsStore::kMaxTextBytes, 'x');
    EXPECT_THROW(store.SetString("S", longest + "x"), Engine::OutOfRangeError);
    EXPECT_THROW(store.SetInt(longest + "x", 1), Engine::OutOfRangeError);
    EXPECT_EQ(store.GetString("S"), "kept");

    // Entries at the text cap fill the file until one more would pass the file cap.
    int stored = 0;
    for (; stored < 100; ++stored) {
        try {
            store.SetString("K" + std::to_string(stored), longest);
        } catch (const Engine::OutOfRangeError&) {
            break;
        }
    }
    EXPECT_EQ(stored, static_cast<int>(PrefsStore::kMaxFileBytes / PrefsStore::kMaxTextBytes) - 1);
    EXPECT_FALSE(store.HasKey("K" + std::to_string(stored)));
    ASSERT_TRUE(store.Flush());
    EXPECT_LE(fs::file_size(File()), PrefsStore::kMaxFileBytes);
    // Room made by a deletion can be used again.
    store.DeleteKey("K0");
    store.SetString("K" + std::to_string(stored), longest);
    ASSERT_TRUE(store.Flush());

    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetString("K" + std::to_string(stored)), longest);
    EXPECT_EQ(reopened.GetString("S"), "kept");
    EXPECT_EQ(ErrorCount(*logs_), 0);
}

}  // namespace
