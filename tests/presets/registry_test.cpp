// Finding collections: the class search over the type catalogue, the resource path rule, and the
// registry remembering every outcome (also "none") for the process.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/type_catalog.h"
#include "engine/ui/state_animator.h"
#include "presets/direct_presets.h"
#include "presets/preset_value.h"
#include "presets/scriptable_utils.h"
#include "presets/sprite_presets.h"
#include "presets/sprites_presets.h"
#include "presets/tween_info.h"
#include "presets/value_assets.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"
#include "support/headless_app.h"

using namespace Vantrel::Presets;

namespace {

// A value type no library class serves, so each test can register its collection late.
struct Probe {
    // The default stays when an entry gives no value. The tests use 3 for a value read from a file
    // and 9 for a fallback, so the two can't be confused.
    int v = 0;
    // EXPECT_EQ needs this to compare whole values; defaulted, it also takes in fields added
    // later.
    bool operator==(const Probe&) const = default;
    // Ties the JSON name to the member, so `"value": {"v": 3}` in a collection file reads as
    // `Probe{3}`.
    void Fields(Engine::FieldVisitor& f) { f("v", v); }
};
// Being defined does not make it findable: the class search knows it only once a test registers it
// with the type catalogue.
class ProbePresets final : public DirectPresets<Probe> {};

// Two classes behind one interface, for the search order and the name filter.
class IProbeAsset {
  public:
    // The virtual destructor makes the interface polymorphic, which the dynamic_casts down to the
    // two asset classes need.
    virtual ~IProbeAsset() = default;
};
class FirstProbeAsset final : public Engine::Asset, public IProbeAsset {};
class SecondProbeAsset final : public Engine::Asset, public IProbeAsset {};

// Gives each test its own resource root in a temporary folder, so tests can write different
// contents to the same resource path. The type catalogue is not reset here: a class registered by
// one test is not taken out again by TearDown.
class RegistryTest : public PresetsTest::PresetsFixture {
  protected:
    void SetUp() override {
        // The base registers the library's classes and empties the registry, so no answer found
        // under an earlier root is still remembered.
        PresetsFixture::SetUp();
        root_ = SlidefallTest::MakeTempFolder("slidefall-presets");
        std::filesystem::create_directories(root_ / "Presets");
        // Cleared before the root changes, because several tests load the same path, such as
        // `Presets/ValuePresets`, with different contents.
        Engine::Resources::Clear();
        Engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        // Undone in order: first the registry, which answers with plain pointers to loaded assets,
        // then the resources, then the root, and the folder last, when the root no longer names
        // it.
        PresetsFixture::TearDown();
        Engine::Resources::Clear();
        Engine::Resources::ResetRoot();
        std::filesystem::remove_all(root_);
    }
    // `rel` is relative to the test's root and includes the extension. The stream is a temporary,
    // so the file is flushed and closed when the statement ends and can be loaded at once. An
    // ofstream creates no folders; only the root and `Presets` exist.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    std::filesystem::path root_;
};

TEST_F(RegistryTest, SearchRunsOncePerTypeAlsoWhenItFoundNothing) {
    // Before the class exists the registry finds none, and keeps answering none.
    EXPECT_EQ(PresetServer::Get<Probe>(), nullptr);
    // The arguments after the class are the types it can be found as. C++ cannot list a class's
    // bases by itself, so a lookup by `IPresets<Probe>` depends on that interface being named
    // here.
    Engine::TypeCatalog::Instance()
        .Register<ProbePresets, DirectPresets<Probe>, Presets<Probe>, IPresets<Probe>, Presets<>,
                  IPresets<>, Engine::Asset>("ProbePresets");
    // Puts the class's file under `Presets/`; without a folder it would be looked for at the bare
    // class name, as `String` is in the next test.
    ScriptableUtils::RegisterFolder<ProbePresets>();
    Write("Presets/ProbePresets.json",
          R"({"class": "ProbePresets", "keyAndValues": [{"key": "K", "value": {"v": 3}}]})");
    // Class and file are both in place now, yet the answer from before the registration still
    // holds.
    EXPECT_EQ(PresetServer::Get<Probe>(), nullptr);
    // With no collection to ask, the value is the fallback, 9. The same call gives 3 once the
    // registry has been cleared.
    EXPECT_EQ(PresetValue<Probe>("K", Probe{9}).Value(), Probe{9});

    // The loader caches nothing when no class matched, so it finds the class now; the registry
    // does not ask it again until it is cleared.
    auto* loaded = ScriptableUtils::GetDefault<IPresets<Probe>>();
    ASSERT_NE(loaded, nullptr);
    // A successful load through the loader does not update the registry's remembered none.
    EXPECT_EQ(PresetServer::Get<Probe>(), nullptr);
    PresetServer::Clear();
    EXPECT_EQ(PresetValue<Probe>("K", Probe{9}).Value(), Probe{3});
    // The lookup by type id returns the untyped interface, so the typed result is cast to that
    // interface before the two pointers are compared.
    EXPECT_EQ(PresetServer::Get(typeid(Probe)),
              dynamic_cast<IPresets<>*>(PresetServer::Get<Probe>()));
}

// The two sprite collections differ by one letter in class and file name, so a mix-up between the
// single and the list type would show in the paths.
TEST_F(RegistryTest, PathRuleAndMissingFileRemembered) {
    Write("Presets/SpritePresets.json", R"({"class": "SpritePresets", "keyAndValues": []})");
    Write("Presets/SpritesPresets.json", R"({"class": "SpritesPresets", "keyAndValues": []})");
    Write("String.json", R"({"class": "String", "_value": "hello"})");
    auto* one = PresetServer::Get<Engine::Ref<Engine::Sprite>>();
    auto* many = PresetServer::Get<std::vector<Engine::Ref<Engine::Sprite>>>();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(many, nullptr);
    // The cast goes from the preset interface to the asset side of the same object. The path is
    // folder plus class name, without the extension.
    EXPECT_EQ(dynamic_cast<Engine::Asset*>(one)->ResourcePath(), "Presets/SpritePresets");
    EXPECT_EQ(dynamic_cast<Engine::Asset*>(many)->ResourcePath(), "Presets/SpritesPresets");
    // An asset class without the folder constant lives at its bare class name.
    auto* text = ScriptableUtils::GetDefault<String>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ToString(), "hello");

    // No file: none, remembered by the loader even after the file appears.
    EXPECT_EQ(ScriptableUtils::GetDefault<ValuePresets>(), nullptr);
    Write("Presets/ValuePresets.json", R"({"class": "ValuePresets", "keyAndValues": []})");
    // Here a class matched and only its file was missing, and that outcome is kept. In the test
    // above no class matched, and the loader searched again.
    EXPECT_EQ(ScriptableUtils::GetDefault<ValuePresets>(), nullptr);
    EXPECT_EQ(PresetServer::Get(typeid(int)), nullptr) << "no class serves int";
}

// Exactly one class serves each value type, so the order of the class search never decides.
TEST_F(RegistryTest, EachValueTypeHasExactlyOneCollectionClass) {
    using Engine::Ref;
    using std::vector;
    using Clip = Engine::StateAnimator::State;
    // Maps each collection interface to the registered name of the class that must serve it.
    // type_index is used because a type_info cannot be copied into a table.
    const std::vector<std::pair<std::type_index, const char*>> table = {
        {typeid(IPresets<bool>), "BoolPresets"},
        {typeid(IPresets<float>), "ValuePresets"},
        {typeid(IPresets<std::string>), "TextPresets"},
        {typeid(IPresets<vector<std::string>>), "TextsPresets"},
        {typeid(IPresets<Engine::Color>), "ColorPresets"},
        {typeid(IPresets<vector<Engine::Color>>), "ColorsPresets"},
        {typeid(IPresets<Engine::Gradient>), "GradientPresets"},
        {typeid(IPresets<vector<Engine::Gradient>>), "GradientsPresets"},
        {typeid(IPresets<Engine::AnimationCurve>), "CurvePresets"},
        {typeid(IPresets<TweenInfo>), "TweenAnimationPresets"},
        {typeid(IPresets<Ref<Engine::Sprite>>), "SpritePresets"},
        {typeid(IPresets<vector<Ref<Engine::Sprite>>>), "SpritesPresets"},
        {typeid(IPresets<Ref<Engine::AudioClip>>), "AudioClipPresets"},
        {typeid(IPresets<vector<Ref<Engine::AudioClip>>>), "AudioClipsPresets"},
        {typeid(IPresets<Clip>), "AnimationClipPresets"},
        {typeid(IPresets<vector<Clip>>), "AnimationClipsPresets"},
        {typeid(IPresets<Engine::Vector2>), "Vector2Presets"},
        {typeid(IPresets<Engine::Vector2Int>), "Vector2IntPresets"},
        {typeid(IPresets<Engine::Vector3>), "Vector3Presets"},
        {typeid(IPresets<Engine::Vector3Int>), "Vector3IntPresets"},
    };
    for (const auto& [contract, name] : table) {
        const auto found = Engine::TypeCatalog::Instance().Implementing(contract);
        // An assertion, not an expectation, because the next check reads `found[0]`, which an
        // empty result does not have.
        ASSERT_EQ(found.size(), 1u) << name;
        EXPECT_EQ(found[0]->name, name);
    }
    // An unserved type gives an empty list, which is why the registry has nothing for `int`.
    EXPECT_TRUE(Engine::TypeCatalog::Instance().Implementing(typeid(IPresets<int>)).empty());
}

TEST_F(RegistryTest, TargetIsTheFirstRegisteredMatchNarrowedByName) {
    auto& catalog = Engine::TypeCatalog::Instance();
    // Registration order is what the test is about: with these two lines swapped, the search
    // without a name would give the second class.
    catalog.Register<FirstProbeAsset, IProbeAsset, Engine::Asset>("FirstProbeAsset");
    catalog.Register<SecondProbeAsset, IProbeAsset, Engine::Asset>("SecondProbeAsset");
    // Both files exist, so a missing file cannot be what decides between the classes.
    Write("FirstProbeAsset.json", R"({"class": "FirstProbeAsset"})");
    Write("SecondProbeAsset.json", R"({"class": "SecondProbeAsset"})");
    EXPECT_NE(dynamic_cast<FirstProbeAsset*>(ScriptableUtils::GetDefault<IProbeAsset>()), nullptr);
    EXPECT_NE(dynamic_cast<SecondProbeAsset*>(
                  ScriptableUtils::GetDefault<IProbeAsset>("SecondProbeAsset")),
              nullptr);
    // The name narrows the search and is no mere preference: two classes match the interface, but
    // neither has this name, so the result is null.
    EXPECT_EQ(ScriptableUtils::GetDefault<IProbeAsset>("NoSuchClass"), nullptr);
}

TEST_F(RegistryTest, JsonFormReadsEntriesReferencesAndChildren) {
    Write("Presets/ValuePresets.json", R"({"class": "ValuePresets",
        "childPresets": [{"asset": "Presets/Tuning"}],
        "keyAndValues": [{"key": "A", "value": 1}, {"key": "B", "useAnotherPreset": true,
                          "sourcePresetKey": "A"}, {"key": "C", "value": 5}]})");
    Write("Presets/Tuning.json",
          R"({"class": "ValuePresets", "keyAndValues": [{"key": "C", "value": 6}]})");
    auto* values = PresetServer::Get<float>();
    ASSERT_NE(values, nullptr);
    // B holds no value of its own and follows its source key to A, giving 1. The fallback 0 would
    // mean the link was not followed.
    EXPECT_EQ(values->Get("B", 0), 1.0f);
    // C is 5 in the root and 6 in the child, and the child's entry wins.
    EXPECT_EQ(values->Get("C", 0), 6.0f);
    // Loading the path again must give the very object the root adopted; a second copy would not
    // have the root as its parent.
    auto* tuning = Engine::Resources::Load<ValuePresets>("Presets/Tuning");
    EXPECT_EQ(tuning->Parent(), dynamic_cast<ValuePresets*>(values));
}

// ValuePresets lists Loop as a child and Loop lists ValuePresets in turn. If both links were
// accepted, walking the children would never end.
TEST_F(RegistryTest, ChildListMakingItsOwnDescendantIsRefused) {
    auto logs = std::make_shared<Engine::CapturingSink>();
    // Captures the log until the test ends, so that the refusal's error can be read back below.
    Engine::ScopedLogSink scope(logs);
    Write("Presets/ValuePresets.json", R"({"class": "ValuePresets",
        "childPresets": [{"asset": "Presets/Loop"}], "keyAndValues": [{"key": "A", "value": 1}]})");
    Write("Presets/Loop.json", R"({"class": "ValuePresets",
        "childPresets": [{"asset": "Presets/ValuePresets"}], "keyAndValues": []})");
    // The link back is refused, the rest loads: the tree stays a tree and reads end.
    auto* root = dynamic_cast<ValuePresets*>(PresetServer::Get<float>());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Get("A", 0), 1.0f);
    auto* loop = Engine::Resources::Load<ValuePresets>("Presets/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Children().empty());
    EXPECT_EQ(loop->Parent(), root);
    // One message must name both ends of the refused link, the file that holds it and the asset it
    // points to; two messages naming one each do not count.
    bool namedBoth = false;
    for (const auto& line : logs->Messages(Engine::LogLevel::Error))
        namedBoth |= line.find("Presets/Loop.json") != std::string::npos &&
                     line.find("Presets/ValuePresets") != std::string::npos;
    EXPECT_TRUE(namedBoth);
}

}  // namespace
