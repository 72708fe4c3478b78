// Data assets through Resources: one object per path, missing files remembered, bad data reported.
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "support/headless_app.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;

namespace {

// Runs Resources against small JSON files in a temporary folder and checks both the returned
// pointers and the exact errors logged. SetUp registers two classes, TuningAsset for assets and
// LinkProbe for templates, so that the "class" entries in those files can be resolved. Each test
// that loads something writes its files, starts a HeadlessApp rooted at the folder, then loads
// through the static Resources calls. The app is local to the test body, so it is gone before
// TearDown deletes the folder it reads from.
class TuningAsset : public Asset {
  public:
    float speed = 1;
    std::vector<int> steps;
    Ref<TuningAsset> parent;
    Color tint = Color::White();
    // Counts OnEnable calls. It is left out of Fields, so a file cannot set it and a value of 1
    // means the object was enabled exactly once, however often it was loaded.
    int enables = 0;
    void Fields(FieldVisitor& f) override {
        f("speed", speed);
        f("steps", steps);
        f("parent", parent);
        f("tint", tint);
    }
    void OnEnable() override { ++enables; }
};

// Its single field is an object reference, which lets one template file name another and so build
// the cycle tested below.
class LinkProbe : public Component {
  public:
    Ref<SceneObject> other;
    void Fields(FieldVisitor& f) override { f("other", other); }
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registration comes before any load because the JSON files name these classes by the
        // strings given here. SetUp runs for each test, so the same names are registered
        // repeatedly.
        TypeCatalog::Instance().Register<TuningAsset, Asset>("TuningAsset");
        TypeCatalog::Instance().Register<LinkProbe, Component>("LinkProbe");
        root_ = SlidefallTest::MakeTempFolder("slidefall-assets");
        std::filesystem::create_directories(root_ / "Tuning");
        std::filesystem::create_directories(root_ / "Templates");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Creates no folders: the parent must already exist, as Tuning and Templates do after SetUp,
    // or the stream fails to open and nothing is written. An existing file is replaced.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    HeadlessApp::Options Opts() {
        HeadlessApp::Options o;
        o.resourceRoot = root_;
        return o;
    }
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsOnceWithFieldsAndReferences) {
    Write("Tuning/Base.json",
          R"({"class": "TuningAsset", "speed": 2.5, "steps": [1, 2, 3], "tint": "#FF000080"})");
    Write("Tuning/Child.json", R"({"class": "TuningAsset", "parent": {"asset": "Tuning/Base"}})");
    HeadlessApp app(Opts());
    // The child is loaded first so that Base comes in through the reference. The direct load that
    // follows must then return that same object instead of making a second one.
    auto* child = Resources::Load<TuningAsset>("Tuning/Child");
    ASSERT_NE(child, nullptr) << app.Problems();
    auto* base = Resources::Load<TuningAsset>("Tuning/Base");
    EXPECT_EQ(child->parent.Get(), base);
    EXPECT_EQ(base, Resources::Load<TuningAsset>("Tuning/Base"));
    EXPECT_FLOAT_EQ(base->speed, 2.5f);
    EXPECT_EQ(base->steps, (std::vector<int>{1, 2, 3}));
    // The last two hex digits of the tint are its alpha: 0x80 is 128, so 128 / 255 gives about
    // 0.502.
    EXPECT_NEAR(base->tint.a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(base->enables, 1);
    EXPECT_FLOAT_EQ(child->speed, 1);  // absent fields keep their defaults
}

TEST_F(ResourcesTest, MissingFileIsRememberedAsNone) {
    HeadlessApp app(Opts());
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Late"), nullptr);
    // The file exists from here on, yet the next load still gives null, because the earlier miss
    // is remembered. A plain miss is also not logged as an error.
    Write("Tuning/Late.json", R"({"class": "TuningAsset"})");
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Late"), nullptr);
    EXPECT_TRUE(app.Logs().Messages(LogLevel::Error).empty());
}

TEST_F(ResourcesTest, BadAssetIsReportedOnceNamingFileAndPlace) {
    Write("Tuning/Bad.json", R"({"class": "TuningAsset", "steps": [1, "two"]})");
    Write("Tuning/Loop.json", R"({"class": "TuningAsset", "parent": {"asset": "Tuning/Loop"}})");
    HeadlessApp app(Opts());
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Bad"), nullptr);
    // The second load must add no message, which is why the errors are counted only after both.
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Bad"), nullptr);
    auto errors = app.Logs().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The place is a path into the JSON with indices from zero: "two" is the second element of
    // steps, hence /steps/1.
    EXPECT_EQ(errors[0], "Tuning/Bad.json at /steps/1: expected an integer, found string");
    // A reference that cannot be resolved leaves the field empty; the rest of the asset loads.
    auto* loop = Resources::Load<TuningAsset>("Tuning/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->parent);
    // Checked last so that its message is the newest one and back() finds it, whatever the
    // self-reference above logged.
    EXPECT_EQ(Resources::Load<TuningAsset>("../Tuning/Base"), nullptr);
    EXPECT_NE(app.Logs().Messages(LogLevel::Error).back().find("may not leave the resource folder"),
              std::string::npos);
}

TEST_F(ResourcesTest, TemplatesThatReferToThemselvesAreNamedAsACycle) {
    Write("Templates/A.json",
          R"({"components": [{"class": "LinkProbe", "other": {"template": "Templates/B"}}]})");
    Write("Templates/B.json",
          R"({"components": [{"class": "LinkProbe", "other": {"template": "Templates/A"}}]})");
    HeadlessApp app(Opts());
    SceneObject* a = Resources::LoadTemplate("Templates/A");
    // The outer template still loads; only the reference that closes the loop is reported, and
    // that one stands in B, so the message names B's file.
    ASSERT_NE(a, nullptr);
    const auto errors = app.Logs().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "Templates/B.json at /components/0/other: the template \"Templates/A\" refers to itself "
        "through Templates/A -> Templates/B -> Templates/A");
}

// What is read must lie in the resource folder, whatever links inside it say; a folder or a device
// in a file's place is reported, never read as a file or taken for a missing one.
TEST_F(ResourcesTest, LinksOutOfTheFolderAndNonFilesAreRefused) {
    namespace fs = std::filesystem;
    // A separate temporary folder, which TearDown does not know about, so the test removes it
    // itself at the end. The speeds differ, 9 outside and 2 inside, to tell the files apart.
    const fs::path outside = SlidefallTest::MakeTempFolder("slidefall-outside");
    std::ofstream(outside / "Secret.json") << R"({"class": "TuningAsset", "speed": 9})";
    fs::create_directory_symlink(outside, root_ / "Linked");
    fs::create_symlink(outside / "Secret.json", root_ / "Tuning" / "Secret.json");
    Write("Tuning/Base.json", R"({"class": "TuningAsset", "speed": 2})");
    fs::create_symlink(root_ / "Tuning" / "Base.json", root_ / "Tuning" / "Alias.json");
    fs::create_directory(root_ / "Tuning" / "Folder.json");
    HeadlessApp app(Opts());

    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Secret"), nullptr);
    EXPECT_EQ(Resources::Load<TuningAsset>("Linked/Secret"), nullptr);
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Folder"), nullptr);
    auto* alias = Resources::Load<TuningAsset>("Tuning/Alias");
    ASSERT_NE(alias, nullptr) << "a link that stays inside the folder is followed";
    EXPECT_FLOAT_EQ(alias->speed, 2);
    // The whole list is compared, so the order must follow the loads above and the alias must have
    // logged nothing.
    EXPECT_EQ(app.Logs().Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Tuning/Secret.json: a link leads out of the resource folder",
                  "Linked/Secret.json: a link leads out of the resource folder",
                  "Tuning/Folder.json: not a regular file",
              }));
    fs::remove_all(outside);
}

// Folders already read through are not looked at again, but a link made later below them, or in
// the place of a folder that was not there, is still refused.
TEST_F(ResourcesTest, LinksMadeAfterTheFolderWasReadAreRefused) {
    namespace fs = std::filesystem;
    const fs::path outside = SlidefallTest::MakeTempFolder("slidefall-outside");
    std::ofstream(outside / "Secret.json") << R"({"class": "TuningAsset", "speed": 9})";
    Write("Tuning/Base.json", R"({"class": "TuningAsset", "speed": 2})");
    HeadlessApp app(Opts());
    // This load and the Exists call set up the two earlier states: Tuning has been read through,
    // and Later has been looked for and not found.
    ASSERT_NE(Resources::Load<TuningAsset>("Tuning/Base"), nullptr);
    EXPECT_FALSE(Resources::Exists("Later/Secret.json"));

    // Three cases: a folder link below a folder already read, a link where a folder was missing,
    // and a file link inside a folder already read.
    fs::create_directory_symlink(outside, root_ / "Tuning" / "Linked");
    fs::create_directory_symlink(outside, root_ / "Later");
    fs::create_symlink(outside / "Secret.json", root_ / "Tuning" / "Secret.json");
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Linked/Secret"), nullptr);
    EXPECT_EQ(Resources::Load<TuningAsset>("Later/Secret"), nullptr);
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Secret"), nullptr);
    EXPECT_EQ(app.Logs().Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Tuning/Linked/Secret.json: a link leads out of the resource folder",
                  "Later/Secret.json: a link leads out of the resource folder",
                  "Tuning/Secret.json: a link leads out of the resource folder",
              }));
    fs::remove_all(outside);
}

// The one way out: an install links its fonts to the system's copies instead of carrying its own.
TEST_F(ResourcesTest, LinksIntoTheSystemFontFolderAreFollowed) {
#ifndef SLIDEFALL_SYSTEM_FONT_DIR
    // The choice is made at compile time: without the macro there is no system folder to link to.
    GTEST_SKIP() << "the fonts are copied where no system package holds them";
#else
    namespace fs = std::filesystem;
    const fs::path system = SLIDEFALL_SYSTEM_FONT_DIR;
    fs::create_directories(root_ / "Fonts");
    fs::create_symlink(system / "DejaVuSans.ttf", root_ / "Fonts" / "DejaVuSans.ttf");
    // A link to the folder above the fonts' leads out all the same.
    fs::create_directory_symlink(system.parent_path(), root_ / "Fonts" / "All");
    HeadlessApp app(Opts());
    // The path returned is that of the link under the root, not the system file it points to.
    EXPECT_EQ(Resources::FullPath("Fonts/DejaVuSans.ttf"), root_ / "Fonts" / "DejaVuSans.ttf");
    // FullPath reports the refusal by throwing, where Load logs it and returns null.
    EXPECT_THROW(Resources::FullPath("Fonts/All/Other.json"), DataError);
#endif
}

}  // namespace
