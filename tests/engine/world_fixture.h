// The world tests' fixture: a component that writes every hook it receives into a journal, and
// worlds with and without a folder of scene and template files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"

namespace WorldTesting {

using namespace Engine;
using SlidefallTest::HeadlessApp;

// Gives the world tests a component that records its hooks as text, so that a test can compare the
// order of calls. The journal is one list for the whole program, shared by all probes and
// outliving each test, which is why both fixtures empty it during set-up, after registering the
// probe type. SceneFilesTest also writes a temporary folder of scenes and templates, which an app
// reads when it is built with Opts.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook it receives into the journal as "<name>.<hook>".
class Probe : public Component {
  public:
    std::string label = "probe";
    Ref<SceneObject> other;
    Ref<Probe> peer;
    int number = 0;
    void Fields(FieldVisitor& f) override {
        // These names are the keys used by the scene and template files below.
        f("label", label);
        f("other", other);
        f("peer", peer);
        f("number", number);
    }
    // Not among the visited fields, so a test sets it in code.
    bool throwOnUpdate = false;

  protected:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        // Noted before the throw, so the journal also shows an update that fails.
        Note("OnUpdate");
        if (throwOnUpdate) throw std::runtime_error("boom");
    }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

inline void RegisterProbe() {
    TypeCatalog::Instance().Register<Probe, Component>("Probe");
}

inline Probe* AddProbe(SceneObject* o, const std::string& label) {
    auto* p = o->AddComponent<Probe>();
    // On an active object the creation hooks run inside AddComponent, before this line, and are
    // noted under the default label "probe".
    p->label = label;
    return p;
}

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        Journal().clear();
    }
    HeadlessApp app;
};

class SceneFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        Journal().clear();
        root_ = SlidefallTest::MakeTempFolder("slidefall-res");
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Templates");
        Write("Scenes/BuildSettings.json", R"({"scenes": ["First", "Second"]})");
        // Object "a" refers to "b", which stands later in the file, so its references can only be
        // filled once "b" exists.
        Write("Scenes/First.json", R"({"objects": [
            {"id": "a", "name": "A", "components": [{"class": "Probe", "label": "a",
                "other": {"object": "b"}, "peer": {"object": "b", "component": "Probe"}}]},
            {"id": "b", "name": "B", "position": [1, 2, 3],
             "components": [{"class": "Probe", "label": "b"}],
             "children": [{"name": "C", "active": false}]}]})");
        Write("Scenes/Second.json", R"({"objects": [{"name": "Only"}]})");
        Write("Templates/Thing.json",
              R"({"name": "Thing", "components": [{"class": "Probe", "label": "t", "number": 3}],
            "children": [{"name": "Part", "components": [{"class": "Probe", "label": "part"}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before an app can read it.
        std::ofstream(root_ / rel) << text;
    }
    HeadlessApp::Options Opts() {
        HeadlessApp::Options o;
        o.resourceRoot = root_;
        return o;
    }
    std::filesystem::path root_;
};

}  // namespace WorldTesting
