// The preferences store on a real folder: values and their file, the .bak copy, the order of the
// steps of one save, and the caps on what it holds.
#include "engine/prefs/prefs_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/serialization/json_parse.h"
#include "prefs_store_fixture.h"

namespace {

using namespace PrefsStoreTesting;
using Engine::CapturingSink;
using Engine::LogLevel;
using Engine::PrefsStore;
using testing::ElementsAre;

TEST_F(PrefsStoreTest, EveryKindOfValueSurvivesAReopen) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    // The explicit length keeps the byte after the NUL; built from the literal alone, the string
    // would end at "a".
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
        // Holds UTF-8 characters of two, three and four bytes, plus the quote, newline and
        // backslash that JSON has to escape.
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
    // -0 compares equal to 0, so only the sign bit tells them apart. The default of 1 has a clear
    // sign bit, so a lost key fails here too.
    EXPECT_TRUE(std::signbit(store.GetFloat("NEG_ZERO", 1)));
    EXPECT_EQ(store.GetFloat("TINY"), denormal);
    EXPECT_EQ(store.GetFloat("HUGE"), std::numeric_limits<float>::max());
    // NaN is not equal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store.GetFloat("NAN")));
    EXPECT_EQ(store.GetFloat("INF"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("NEG_INF"), -std::numeric_limits<float>::infinity());
    // The default "x" separates a stored empty string from a missing key.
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
    // Both sides are parsed, so spacing and the order of keys do not matter. The file is read
    // after the block above has destroyed the store, which is what saves it. NaN has no JSON
    // number form and is stored as text inside the float entry.
    EXPECT_EQ(Engine::ParseJson(ReadBytes(File())), Engine::ParseJson(R"({
        "format": "slidefall-prefs", "version": 1,
        "entries": {"A": {"int": 5}, "B": {"float": 0.5}, "C": {"text": "abc"},
                    "D": {"float": "NaN"}}})"));
}

TEST_F(PrefsStoreTest, ReadsOfAnotherTypeGiveTheDefault) {
    PrefsStore store(File());
    store.SetInt("K", 4);
    EXPECT_EQ(store.GetFloat("K", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("K", "d"), "d");
    // A key holds one value of one type: setting text replaces the int, and the int read below
    // falls back to its default.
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
        // These deletions come after the last Flush, so only the store's destructor can bring them
        // to the file. Deleting a key that is absent is harmless.
        store.DeleteKey("A");
        store.DeleteKey("NOT_THERE");
    }
    {
        PrefsStore store(File());
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_EQ(store.GetInt("B"), 2);
        // Memory is emptied at once, but the file still holds B and C until this block ends, hence
        // Dirty below.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_TRUE(store.Dirty());
    }
    PrefsStore store(File());
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_FALSE(store.HasKey("C"));
    EXPECT_EQ(ErrorCount(*logs_), 0);
}

// Setting a value equal to the stored one must cost no disk work. Floats need care in both
// directions: NaN differs from itself under ==, yet setting it again is no change, while 0 and -0
// are equal under == and yet are a change.
TEST_F(PrefsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    auto recording = Recording();
    PrefsStore store(File(), recording);
    store.SetInt("I", 1);
    store.SetFloat("F", std::numeric_limits<float>::quiet_NaN());
    store.SetString("S", "s");
    ASSERT_TRUE(store.Flush());
    // Drops the steps of the first save, so that an empty list below means the second Flush did
    // nothing.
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
    // The second call finds nothing to delete, but the first one's change is still unsaved and
    // must survive until the Flush.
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
    // In order: a byte that UTF-8 never uses, a lead byte without its continuation, an overlong
    // form of "/", the surrogate U+D800, and U+110000, one past the last code point.
    for (std::string bad : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_THROW(store.SetString("S", bad), Engine::OutOfRangeError);
        EXPECT_THROW(store.SetInt(bad, 1), Engine::OutOfRangeError);
        EXPECT_THROW(store.SetString(bad, "v"), Engine::OutOfRangeError);
        EXPECT_EQ(store.GetString("S"), "kept");
        // Asking about a malformed key is allowed and answers no; only the setters throw.
        EXPECT_FALSE(store.HasKey(bad));
        EXPECT_FALSE(store.Dirty());
    }
}

// The backup is taken once per run, at the first save, from what that run loaded. Later saves of
// the same run must leave it alone, so one bad session can be undone as a whole and not just its
// last write.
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
    // The bytes the first run left behind, with A at 2. The second run must put exactly these in
    // the backup, through both of its saves.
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
    // The third run loaded A as 4 and saved 5, so the backup moves on from 2 to 4. The backup is
    // itself a valid store file and can be opened as one.
    EXPECT_EQ(PrefsStore(bak).GetInt("A"), 4);
    // The exact list also proves that no temporary file was left over.
    EXPECT_THAT(folder_.Names(), ElementsAre("prefs.json", "prefs.json.bak"));
}

TEST_F(PrefsStoreTest, OneSaveWritesSyncsRenamesThenSyncsTheFolder) {
    // Written before the store is opened, so the store has a loaded file to back up; starting from
    // an empty folder there would be no .bak steps.
    WriteBytes(File(), SavedFile({{"A", 1}}));
    auto recording = Recording();
    PrefsStore store(File(), recording);
    // Discards anything logged while opening, leaving just the steps of the save.
    recording->calls.clear();
    store.SetInt("A", 2);
    // The order is what makes a save survive a crash. Data is synced before the rename, so the
    // final name never points at half-written bytes, and the folder is synced after it, so the
    // rename itself lasts. The backup goes through all four steps before the real file is touched.
    ASSERT_TRUE(store.Flush());
    // The first save of a run puts the loaded file in the .bak first, the same durable way.
    EXPECT_THAT(recording->calls, ElementsAre("WriteTemp prefs.json.bak -> T1", "FsyncFile T1",
                                              "Rename T1 -> prefs.json.bak", "FsyncDir <folder>",
                                              "WriteTemp prefs.json -> T2", "FsyncFile T2",
                                              "Rename T2 -> prefs.json", "FsyncDir <folder>"));
    // The second save of the run makes no backup. Its file is T3 because clearing calls does not
    // reset the labels.
    recording->calls.clear();
    store.SetInt("A", 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_THAT(recording->calls, ElementsAre("WriteTemp prefs.json -> T3", "FsyncFile T3",
                                              "Rename T3 -> prefs.json", "FsyncDir <folder>"));
    EXPECT_EQ(PrefsStore(File()).GetInt("A"), 3);
}

TEST_F(PrefsStoreTest, OversizeSetsAreRefusedAndTheFileStaysUnderItsCap) {
    PrefsStore store(File());
    store.SetString("S", "kept");
    // Exactly at the cap, so it is accepted; one more byte is refused, in a key as well as in a
    // value.
    const std::string longest(PrefsStore::kMaxTextBytes, 'x');
    EXPECT_THROW(store.SetString("S", longest + "x"), Engine::OutOfRangeError);
    EXPECT_THROW(store.SetInt(longest + "x", 1), Engine::OutOfRangeError);
    EXPECT_EQ(store.GetString("S"), "kept");

    // Entries at the text cap fill the file until one more would pass the file cap.
    int stored = 0;
    // The bound of 100 only stops the loop if the cap is never enforced; the count check below
    // would then fail.
    for (; stored < 100; ++stored) {
        try {
            store.SetString("K" + std::to_string(stored), longest);
        } catch (const Engine::OutOfRangeError&) {
            break;
        }
    }
    // One less than the plain quotient, because the keys, the JSON syntax and the entry S also
    // take space. If the file cap were eight times the text cap, seven such entries would fit and
    // the eighth would be refused.
    EXPECT_EQ(stored, static_cast<int>(PrefsStore::kMaxFileBytes / PrefsStore::kMaxTextBytes) - 1);
    // stored is also the number of the refused key, which must have left no trace.
    EXPECT_FALSE(store.HasKey("K" + std::to_string(stored)));
    ASSERT_TRUE(store.Flush());
    EXPECT_LE(fs::file_size(File()), PrefsStore::kMaxFileBytes);
    // Room made by a deletion can be used again.
    store.DeleteKey("K0");
    // The key refused above now fits, since K0 gave back an entry of the same size.
    store.SetString("K" + std::to_string(stored), longest);
    ASSERT_TRUE(store.Flush());

    PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetString("K" + std::to_string(stored)), longest);
    EXPECT_EQ(reopened.GetString("S"), "kept");
    EXPECT_EQ(ErrorCount(*logs_), 0);
}

}  // namespace
