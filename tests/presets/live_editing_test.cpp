// Live editing: a changed collection file is re-read while the game runs, and bad edits leave
// the old values in place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "presets/preset_file_watcher.h"
#include "presets/preset_value.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"
#include "support/headless_app.h"

using namespace Vantrel::Presets;

namespace {

// Gives each test a temporary resource folder with two collection files, the root and its child
// Tuning, and an app that loads from it. Tests rewrite the files and let the watcher re-read them.
class LiveEditingTest : public PresetsTest::PresetsFixture {
  protected:
    void SetUp() override {
        PresetsFixture::SetUp();
        // The watcher is used through static calls, so what it remembers would carry over from one
        // test to the next; it is dropped here and again in TearDown.
        PresetFileWatcher::Forget();
        root_ = SlidefallTest::MakeTempFolder("slidefall-live-presets");
        std::filesystem::create_directories(root_ / "Presets");
        Write("Presets/ValuePresets.json", R"({"class": "ValuePresets",
            "childPresets": [{"asset": "Presets/Tuning"}],
            "keyAndValues": [{"key": "SPEED", "value": 1}, {"key": "ALIAS", "useAnotherPreset": true,
                              "sourcePresetKey": "SPEED"}]})");
        Write("Presets/Tuning.json",
              R"({"class": "ValuePresets", "keyAndValues": [{"key": "DELAY", "value": 2}]})");
        SlidefallTest::HeadlessApp::Options o;
        o.resourceRoot = root_;
        app_ = std::make_unique<SlidefallTest::HeadlessApp>(o);
    }
    void TearDown() override {
        // The app goes before its folder is removed, and the watcher and registry are emptied in
        // between.
        app_.reset();
        PresetFileWatcher::Forget();
        PresetsFixture::TearDown();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before a test checks for changes. Opening it this way replaces the old content.
        std::ofstream(root_ / rel) << text;
    }

    std::filesystem::path root_;
    std::unique_ptr<SlidefallTest::HeadlessApp> app_;
};

TEST_F(LiveEditingTest, ChangedChildFileReachesTheRootAndUncachedReaders) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds compile the file watcher out (a developer tool)";
#endif
    PresetValue<float> live("DELAY", 0, false), cached("DELAY", 0, true);
    // DELAY exists in the child file alone, so 2 shows that the root loaded with its child. Both
    // holders must read before the edit, or the cached one would have no old value to keep.
    ASSERT_EQ(live.Value(), 2.0f);
    ASSERT_EQ(cached.Value(), 2.0f);
    auto* root = Engine::Resources::Load<ValuePresets>("Presets/ValuePresets");
    int updates = 0;
    // The subscription is on the root although the child's file is the one edited, so the count
    // shows the change travelling up.
    root->SubscribeUpdated(this, [&] { ++updates; });
    ASSERT_NE(PresetFileWatcher::Install(), nullptr);

    // This step lets the installed watcher run once on the unchanged files. The edit then changes
    // one digit and leaves the file's length as it was, so a check of the size alone would miss
    // it.
    app_->Step();
    Write("Presets/Tuning.json",
          R"({"class": "ValuePresets", "keyAndValues": [{"key": "DELAY", "value": 3}]})");
    app_->RunFor(1.2);
    EXPECT_EQ(live.Value(), 3.0f);
    EXPECT_EQ(cached.Value(), 2.0f) << "a cached holder keeps its value until ForceUpdate";
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(app_->Logs().Messages(Engine::LogLevel::Error).empty()) << app_->Problems();
}

TEST_F(LiveEditingTest, ReReadStartsFromCleanFields) {
    PresetValue<float> alias("ALIAS", -1, false);
    ASSERT_EQ(alias.Value(), 1.0f);
    // The first check takes the files as they are; the next one compares against that. Calling it
    // directly needs no installed watcher and no running time.
    PresetFileWatcher::CheckNow();
    // The entry turns from a reference into a plain value; the old flag must not linger.
    Write("Presets/ValuePresets.json", R"({"class": "ValuePresets",
        "keyAndValues": [{"key": "SPEED", "value": 1}, {"key": "ALIAS", "value": 8}]})");
    // One file changed, so one re-read is counted. ALIAS read 1 through SPEED before; a leftover
    // reference flag would still give 1 instead of 8.
    EXPECT_EQ(PresetFileWatcher::CheckNow(), 1);
    EXPECT_EQ(alias.Value(), 8.0f);
    EXPECT_EQ(PresetValue<float>("DELAY", -1, false).Value(), -1.0f)
        << "the removed child no longer counts";
    // Tuning can still be loaded by itself, but the re-read root no longer lists it, so its parent
    // link must be gone as well.
    EXPECT_EQ(Engine::Resources::Load<ValuePresets>("Presets/Tuning")->Parent(), nullptr);
}

TEST_F(LiveEditingTest, BadEditsAreReportedAndOldValuesStay) {
    PresetValue<float> speed("SPEED", -1, false), delay("DELAY", -1, false);
    ASSERT_EQ(speed.Value(), 1.0f);
    PresetFileWatcher::CheckNow();
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* logged;  // part of the error line
    };
    // The cases build on each other: files are not restored, so the root file still holds the
    // wrong value type when Tuning is edited. In that last case Tuning names its own parent as a
    // child, which would close a loop.
    const Case cases[] = {
        {"syntax", "Presets/ValuePresets.json", R"({"class": "ValuePresets", "keyAndValues": [)",
         "Presets/ValuePresets.json"},
        {"wrong value type", "Presets/ValuePresets.json",
         R"({"class": "ValuePresets", "keyAndValues": [{"key": "SPEED", "value": "fast"}]})",
         "/keyAndValues/0/value"},
        {"own descendant", "Presets/Tuning.json",
         R"({"class": "ValuePresets", "childPresets": [{"asset": "Presets/ValuePresets"}], "keyAndValues": []})",
         "Presets/ValuePresets.json\" would make this collection its own descendant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_->Logs().Clear();
        Write(c.file, c.text);
        // Zero means that no file was taken over. A rejected file changes nothing at all: the
        // second text has no child list and the third has no entries, yet DELAY still reads 2.
        EXPECT_EQ(PresetFileWatcher::CheckNow(), 0);
        EXPECT_EQ(speed.Value(), 1.0f);
        EXPECT_EQ(delay.Value(), 2.0f);
        bool found = false;
        for (const auto& line : app_->Logs().Messages(Engine::LogLevel::Error))
            found |= line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << app_->Problems();
    }
}

}  // namespace
