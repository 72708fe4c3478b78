#include "engine/scene/scene_loader.h"

#include <fmt/format.h>
#include <functional>
#include <unordered_map>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/world.h"
#include "engine/serialization/json_fields.h"
#include "engine/scene/component.h"

namespace Engine {

using nlohmann::json;

namespace {

struct PendingComponent {
    Component* component;
    const json* data;
    std::string pointer;
};

struct BuildState {
    std::string file;
    std::function<SceneObject*(const std::string& name, Transform* parent)> make;
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<PendingComponent> pending;
};

// A reference naming a path outside the resource folder is bad data of the referring file.
void CheckPath(const std::string& path, const std::string& file, const std::string& where) {
    try {
        Resources::FullPath(path);
    } catch (const DataError& e) {
        throw DataError(file, where, fmt::format("\"{}\": {}", path, e.what()));
    }
}

// The first of the object and its components that the slot accepts.
Object* Pick(SceneObject* o, const json& ref, const RefSlot& slot, const std::string& file,
             const std::string& where) {
    if (!o) return nullptr;
    if (auto it = ref.find("component"); it != ref.end()) {
        const std::string cls = it->get<std::string>();
        for (const auto& c : o->Components()) {
            const TypeInfo* info = TypeCatalog::Instance().Find(cls);
            if ((info && info->isInstance(c.get())) || c->ClassName() == cls) return c.get();
        }
        throw DataError(file, where, fmt::format("\"{}\" has no component {}", o->Name(), cls));
    }
    if (slot.cast(o)) return o;
    for (const auto& c : o->Components())
        if (slot.cast(c.get())) return c.get();
    throw DataError(file, where, fmt::format("\"{}\" has nothing of the field's type", o->Name()));
}

std::string RefText(const json& ref, const char* key, const std::string& file,
                    const std::string& where) {
    const json& v = ref[key];
    if (!v.is_string()) throw DataError(file, where, fmt::format("\"{}\" must be a string", key));
    return v.get<std::string>();
}

Object* Resolve(BuildState& st, const json& ref, const RefSlot& slot, const std::string& where) {
    if (ref.contains("object")) {
        const std::string id = RefText(ref, "object", st.file, where);
        auto it = st.ids.find(id);
        if (it == st.ids.end())
            throw MissingReference(st.file, where, fmt::format("reference to a missing object \"{}\"", id));
        return Pick(it->second, ref, slot, st.file, where);
    }
    return SceneLoader::ResolveResourceRef(ref, slot, st.file, where);
}

}  // namespace

Object* SceneLoader::ResolveResourceRef(const json& ref, const RefSlot& slot, const std::string& file,
                                        const std::string& where) {
    auto path = [&](const char* key) {
        std::string p = RefText(ref, key, file, where);
        CheckPath(p, file, where);
        return p;
    };
    if (ref.contains("template")) {
        const std::string p = path("template");
        SceneObject* t = Resources::LoadTemplate(p);
        if (!t) throw MissingReference(file, where, fmt::format("reference to a missing template \"{}\"", p));
        return Pick(t, ref, slot, file, where);
    }
    if (ref.contains("asset")) {
        const std::string p = path("asset");
        Asset* a = Resources::LoadAsset(p);
        if (!a) throw MissingReference(file, where, fmt::format("reference to a missing asset \"{}\"", p));
        return a;
    }
    for (const char* kind : {"sprite", "clip", "font"}) {
        if (!ref.contains(kind)) continue;
        const std::string p = path(kind);
        Object* o = Resources::LoadKind(kind, p);
        if (!o) throw MissingReference(file, where, fmt::format("reference to a missing {} \"{}\"", kind, p));
        return o;
    }
    throw DataError(file, where, "unknown reference form");
}

namespace {

void BuildObject(BuildState& st, const json& j, const std::string& pointer, Transform* parent,
                 std::vector<SceneObject*>* roots) {
    if (!j.is_object()) throw DataError(st.file, pointer, "expected an object");
    for (const char* key : {"name", "id", "tag"})
        if (auto it = j.find(key); it != j.end() && !it->is_string())
            throw DataError(st.file, pointer + "/" + key, "expected a string");
    const std::string name = j.value("name", j.value("id", std::string("SceneObject")));
    SceneObject* o = st.make(name, parent);
    if (roots) roots->push_back(o);
    if (auto it = j.find("id"); it != j.end() && it->is_string()) st.ids[it->get<std::string>()] = o;
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw DataError(st.file, pointer + "/active", "expected true or false");
        o->SetActive(it->get<bool>());
    }
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o->tag = it->get<std::string>();
    Transform& t = o->transform();
    if (auto it = j.find("position"); it != j.end())
        t.SetLocalPosition(JsonFieldReader::ToVector3(*it, st.file, pointer + "/position"));
    if (auto it = j.find("rotation"); it != j.end())
        t.SetLocalRotation(JsonFieldReader::ToQuaternion(*it, st.file, pointer + "/rotation"));
    if (auto it = j.find("euler"); it != j.end())
        t.SetLocalRotation(Quaternion::Euler(JsonFieldReader::ToVector3(*it, st.file, pointer + "/euler")));
    if (auto it = j.find("scale"); it != j.end())
        t.SetLocalScale(JsonFieldReader::ToVector3(*it, st.file, pointer + "/scale"));
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw DataError(st.file, pointer + "/components", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& cj = (*it)[i];
            const std::string cp = fmt::format("{}/components/{}", pointer, i);
            try {
                if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
                    throw DataError(st.file, cp, "a component needs a \"class\"");
                const std::string cls = cj["class"].get<std::string>();
                const TypeInfo* info = TypeCatalog::Instance().Find(cls);
                if (!info || !info->isComponent || !info->create)
                    throw DataError(st.file, cp + "/class", fmt::format("unknown component class \"{}\"", cls));
                auto made = info->create();
                auto* comp = static_cast<Component*>(made.release());
                if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
                    comp->SetEnabledQuiet(e->get<bool>());
                o->AddComponent(std::unique_ptr<Component>(comp));
                st.pending.push_back({comp, &cj, cp});
            } catch (const DataError& e) {
                Log::Error(e.what());
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw DataError(st.file, pointer + "/children", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string cp = fmt::format("{}/children/{}", pointer, i);
            try {
                BuildObject(st, (*it)[i], cp, &t, nullptr);
            } catch (const DataError& e) {
                Log::Error(e.what());
            }
        }
    }
}

void ReadFields(BuildState& st) {
    for (const PendingComponent& p : st.pending) {
        RefResolver resolver = [&st](const json& ref, const RefSlot& slot, const std::string& where) {
            return Resolve(st, ref, slot, where);
        };
        JsonFieldReader reader(*p.data, st.file, p.pointer, resolver);
        try {
            p.component->Fields(reader);
        } catch (const DataError& e) {
            Log::Error(e.what());
        } catch (const json::exception& e) {
            Log::Error(DataError(st.file, p.pointer, e.what()).what());
        }
    }
}

}  // namespace

json SceneLoader::Parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw DataError(file, fmt::format("byte {}", e.byte), "malformed JSON");
    } catch (const json::exception& e) {
        throw DataError(file, "", fmt::format("unusable JSON ({})", e.what()));
    }
}

std::optional<json> SceneLoader::ReadScene(const std::string& name) {
    const std::string file = "Scenes/" + name + ".json";
    try {
        json doc = Parse(Resources::ReadText(file), file);
        if (!doc.is_object()) throw DataError(file, "", "a scene is a JSON object");
        return doc;
    } catch (const DataError& e) {
        Log::Error(fmt::format("Scene \"{}\" could not be loaded: {}", name, e.what()));
        return std::nullopt;
    }
}

std::vector<std::string> SceneLoader::BuildSceneNames() {
    const std::string file = "Scenes/BuildSettings.json";
    std::vector<std::string> out;
    try {
        if (!Resources::Exists(file)) return out;
        json doc = Parse(Resources::ReadText(file), file);
        const json& scenes = doc.at("scenes");
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (!scenes[i].is_string())
                throw DataError(file, fmt::format("/scenes/{}", i), "expected a scene name");
            out.push_back(scenes[i].get<std::string>());
        }
    } catch (const DataError& e) {
        Log::Error(e.what());
    } catch (const json::exception& e) {
        Log::Error(DataError(file, "/scenes", e.what()).what());
    }
    return out;
}

int SceneLoader::BuildIndexOf(const std::string& name) {
    auto names = BuildSceneNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::vector<SceneObject*> SceneLoader::Build(const json& doc, const std::string& file, World& world) {
    BuildState st;
    st.file = file;
    st.make = [&world](const std::string& name, Transform* parent) {
        return world.CreateObject(name, parent);
    };
    std::vector<SceneObject*> roots;
    auto it = doc.find("objects");
    if (it == doc.end()) return roots;
    if (!it->is_array()) {
        Log::Error(DataError(file, "/objects", "expected a list").what());
        return roots;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            BuildObject(st, (*it)[i], fmt::format("/objects/{}", i), nullptr, &roots);
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    }
    ReadFields(st);
    return roots;
}

SceneObject* SceneLoader::BuildTemplate(const json& doc, const std::string& file,
                                        std::vector<std::unique_ptr<SceneObject>>& owned) {
    BuildState st;
    st.file = file;
    st.make = [&owned](const std::string& name, Transform* parent) {
        owned.push_back(std::make_unique<SceneObject>(name));
        SceneObject* o = owned.back().get();
        o->isTemplate_ = true;
        o->scene_ = &World::TemplateScene();
        if (parent) {
            o->transform_.parent_ = parent;
            parent->children_.push_back(&o->transform_);
        } else {
            World::TemplateScene().MutableRoots().push_back(&o->transform_);
        }
        return o;
    };
    std::vector<SceneObject*> roots;
    BuildObject(st, doc, "", nullptr, &roots);
    ReadFields(st);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Engine
