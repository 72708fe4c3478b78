// Data assets through Resources: one object per path, missing files remembered, bad data reported.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"
#include "support/headless_app.h"

using namespace Engine;
using SlidefallTest::HeadlessApp;

namespace {

class TuningAsset : public Asset {
public:
    float speed = 1;
    std::vector<int> steps;
    Ref<TuningAsset> parent;
    Color tint = Color::White();
    int enables = 0;
    void Fields(FieldVisitor& f) override {
        f("speed", speed);
        f("steps", steps);
        f("parent", parent);
        f("tint", tint);
    }
    void OnEnable() override { ++enables; }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeCatalog::Instance().Register<TuningAsset, Asset>("TuningAsset");
        root_ = SlidefallTest::MakeTempFolder("slidefall-assets");
        std::filesystem::create_directories(root_ / "Tuning");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    HeadlessApp::Options Opts() {
        HeadlessApp::Options o;
        o.resourceRoot = root_;
        return o;
    }
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsOnceWithFieldsAndReferences) {
    Write("Tuning/Base.json", R"({"class": "TuningAsset", "speed": 2.5, "steps": [1, 2, 3], "tint": "#FF000080"})");
    Write("Tuning/Child.json", R"({"class": "TuningAsset", "parent": {"asset": "Tuning/Base"}})");
    HeadlessApp app(Opts());
    auto* child = Resources::Load<TuningAsset>("Tuning/Child");
    ASSERT_NE(child, nullptr) << app.Problems();
    auto* base = Resources::Load<TuningAsset>("Tuning/Base");
    EXPECT_EQ(child->parent.Get(), base);
    EXPECT_EQ(base, Resources::Load<TuningAsset>("Tuning/Base"));
    EXPECT_FLOAT_EQ(base->speed, 2.5f);
    EXPECT_EQ(base->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(base->tint.a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(base->enables, 1);
    EXPECT_FLOAT_EQ(child->speed, 1);  // absent fields keep their defaults
}

TEST_F(ResourcesTest, MissingFileIsRememberedAsNone) {
    HeadlessApp app(Opts());
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Late"), nullptr);
    Write("Tuning/Late.json", R"({"class": "TuningAsset"})");
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Late"), nullptr);
    EXPECT_TRUE(app.Logs().Messages(LogLevel::Error).empty());
}

TEST_F(ResourcesTest, BadAssetIsReportedOnceNamingFileAndPlace) {
    Write("Tuning/Bad.json", R"({"class": "TuningAsset", "steps": [1, "two"]})");
    Write("Tuning/Loop.json", R"({"class": "TuningAsset", "parent": {"asset": "Tuning/Loop"}})");
    HeadlessApp app(Opts());
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Bad"), nullptr);
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning/Bad"), nullptr);
    auto errors = app.Logs().Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Tuning/Bad.json at /steps/1: expected an integer, found string");
    // A reference that cannot be resolved leaves the field empty; the rest of the asset loads.
    auto* loop = Resources::Load<TuningAsset>("Tuning/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->parent);
    EXPECT_EQ(Resources::Load<TuningAsset>("../Tuning/Base"), nullptr);
    EXPECT_NE(app.Logs().Messages(LogLevel::Error).back().find("may not leave the resource folder"),
              std::string::npos);
}

}  // namespace
