// Feeds arbitrary bytes to the scene loader as a scene document, with a few component classes that
// cover every kind of field. Bad data must come out as DataError (or a logged error), never as a
// crash or another exception; the built objects must then clone and be destroyed cleanly.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "fuzz_support.h"

namespace {

enum class Mood { Calm, Busy, Lost };

struct Cell {
    int size = 1;
    float weight = 0;
    std::string label;
    void Fields(Engine::FieldVisitor& f) {
        f("size", size);
        f("weight", weight);
        f("label", label);
    }
};

struct Group {
    Cell head;
    std::vector<Cell> cells;
    void Fields(Engine::FieldVisitor& f) {
        f("head", head);
        f("cells", cells);
    }
};

// Every value kind a field list can hold.
class FuzzValues : public Engine::Component {
  public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Engine::Vector2 v2;
    Engine::Vector3 v3;
    Engine::Vector2Int i2;
    Engine::Vector3Int i3;
    Engine::Quaternion turn;
    Engine::Color tint;
    Engine::AnimationCurve curve;
    Engine::Gradient gradient;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    std::vector<std::string> words;
    std::vector<std::vector<float>> grid;
    Group group;
    std::vector<Group> groups;
    void Fields(Engine::FieldVisitor& f) override {
        f("flag", flag);
        f("count", count);
        f("big", big);
        f("ratio", ratio);
        f("precise", precise);
        f("text", text);
        f("v2", v2);
        f("v3", v3);
        f("i2", i2);
        f("i3", i3);
        f("turn", turn);
        f("tint", tint);
        f("curve", curve);
        f("gradient", gradient);
        f("mood", mood);
        f("numbers", numbers);
        f("words", words);
        f("grid", grid);
        f("group", group);
        f("groups", groups);
    }
};

// References of every target kind, so ids, components and templates get resolved.
class FuzzLinks : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<FuzzValues> values;
    Engine::Ref<FuzzLinks> peer;
    Engine::Ref<Engine::Component> any;
    std::vector<Engine::Ref<Engine::SceneObject>> objects;
    void Fields(Engine::FieldVisitor& f) override {
        f("object", object);
        f("values", values);
        f("peer", peer);
        f("any", any);
        f("objects", objects);
    }
};

// A resource folder with one template, so that template references can resolve.
void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Fuzz::QuietLog();
    auto& catalog = Engine::TypeCatalog::Instance();
    catalog.Register<FuzzValues, Engine::Component>("FuzzValues");
    catalog.Register<FuzzLinks, Engine::Component>("FuzzLinks");
    const std::filesystem::path root = Fuzz::FreshScratch("scene");
    std::filesystem::create_directories(root / "Templates");
    std::ofstream(root / "Templates" / "Piece.json")
        << R"({"name": "piece", "components": [{"class": "FuzzValues", "count": 3},
              {"class": "FuzzLinks"}], "children": [{"name": "inner"}]})";
    Engine::Resources::SetRoot(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = Engine::SceneLoader::Parse(text, "Scenes/Fuzz.json");
    } catch (const Engine::DataError&) {
        return 0;
    }

    Engine::World world;
    try {
        world.Scenes().LoadSceneNow("Fuzz", doc);
        // Held as references: a creation hook may destroy what came before it.
        std::vector<Engine::Ref<Engine::SceneObject>> built;
        for (Engine::Transform* root : world.Scenes().ActiveScene()->Roots())
            built.emplace_back(&root->Owner());
        for (const auto& root : built)
            if (root) Engine::Instantiate(root.Get());

        if (doc.is_object()) {
            std::vector<std::unique_ptr<Engine::SceneObject>> owned;
            Engine::SceneObject* tree =
                Engine::SceneLoader::BuildTemplate(doc, "Templates/Fuzz.json", owned);
            if (tree) Engine::Instantiate(tree);
        }
    } catch (const Engine::DataError&) {
    }
    return 0;
}
