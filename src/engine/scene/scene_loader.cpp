/*
 * Turns JSON documents into trees of scene objects in two passes. BuildObject makes the objects,
 * sets their transforms and attaches their components; ReadFields fills the components afterwards,
 * when the ids are known, so a reference may point forward in the document. Both passes share one
 * BuildState, whose make function decides whether objects go into a world or among the templates.
 * A DataError is caught and logged at the nearest component, child or top-level scene object, so
 * the siblings still load.
 */
#include "engine/scene/scene_loader.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/serialization/json_fields.h"
#include "engine/serialization/json_parse.h"

namespace Engine {

using nlohmann::json;

namespace {

// Where an object stands in the document, kept as a link to its parent's entry: the JSON pointer
// is spelled out only for a message, so a deep tree does not hold a pointer string per level.
struct Place {
    int parent;         // index of the parent's Place, -1 for a top-level object
    std::size_t index;  // position in the parent's "children" (or in "objects")
};

// A component that is attached but not yet filled. data points into the parsed document, which
// must stay alive and unchanged until ReadFields has run.
struct PendingComponent {
    Component* component;
    const json* data;
    int place;
    std::size_t index;
};

struct BuildState {
    std::string file;
    // Makes an empty object under parent, or a root when parent is null, and settles who owns it.
    std::function<SceneObject*(const std::string& name, Transform* parent)> make;
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<PendingComponent> pending;
    // Grows while BuildObject recurses, so entries are named by index: a pointer to one would not
    // survive a reallocation.
    std::vector<Place> places;
    bool inList = false;  // top-level objects sit in "/objects" (a scene), else at "" (a template)

    // Climbs the parent links, gathering indices from the object up to its root, then writes them
    // in reverse. For child 0 of top-level object 2 in a scene it gathers 0 and 2 and gives
    // "/objects/2/children/0". A template's root adds nothing, so its child 0 is "/children/0".
    std::string Pointer(int place) const {
        std::vector<std::size_t> path;
        for (int p = place; p >= 0; p = places[static_cast<std::size_t>(p)].parent)
            path.push_back(places[static_cast<std::size_t>(p)].index);
        std::string out;
        for (std::size_t i = path.size(); i-- > 0;) {
            if (i + 1 == path.size())
                out += inList ? fmt::format("/objects/{}", path[i]) : std::string();
            else
                out += fmt::format("/children/{}", path[i]);
        }
        return out;
    }
};

// A reference naming a path outside the resource folder is bad data of the referring file. A path
// found sound is not looked at again while the folder stays the same: what it names is read once
// for the process (and checked again by that read), and a scene names the same few hundred paths
// at every load, each check a few calls into the file system.
void CheckPath(const std::string& path, const std::string& file, const std::string& where) {
    static std::string checkedRoot;
    static std::unordered_set<std::string> sound;
    // The answers kept so far were found against the old folder, so a new root discards them.
    if (Resources::Root().native() != checkedRoot) {
        sound.clear();
        checkedRoot = Resources::Root().native();
    }
    if (sound.contains(path)) return;
    try {
        Resources::FullPath(path);
    } catch (const DataError& e) {
        // FullPath is given only the path, so its error is thrown again with the file and place
        // that made the reference.
        throw DataError(file, where, fmt::format("\"{}\": {}", path, e.what()));
    }
    // Reached only when FullPath did not throw: a bad path is never kept and is reported at every
    // place that names it.
    sound.insert(path);
}

// The first of the object and its components that the slot accepts.
Object* Pick(SceneObject* o, const json& ref, const RefSlot& slot, const std::string& file,
             const std::string& where) {
    if (!o) return nullptr;
    if (auto it = ref.find("component"); it != ref.end()) {
        const std::string cls = it->get<std::string>();
        for (const auto& c : o->Components()) {
            const TypeInfo* info = TypeCatalog::Instance().Find(cls);
            // The class name is compared as well, so a component whose class the catalogue does
            // not list can still be named.
            if ((info && info->isInstance(c.get())) || c->ClassName() == cls) return c.get();
        }
        throw DataError(file, where, fmt::format("\"{}\" has no component {}", o->Name(), cls));
    }
    // With no class named, the object itself goes first and its components follow in their order,
    // so a slot that accepts both gets the object.
    if (slot.cast(o)) return o;
    for (const auto& c : o->Components())
        if (slot.cast(c.get())) return c.get();
    throw DataError(file, where, fmt::format("\"{}\" has nothing of the field's type", o->Name()));
}

std::string RefText(const json& ref, const char* key, const std::string& file,
                    const std::string& where) {
    // The key must be present, since operator[] on a const json may not be given a missing one.
    // The callers test contains first.
    const json& v = ref[key];
    if (!v.is_string()) throw DataError(file, where, fmt::format("\"{}\" must be a string", key));
    return v.get<std::string>();
}

// An "object" reference is looked up among the ids of this document alone and takes precedence
// over the other forms, which need nothing from the build.
Object* Resolve(BuildState& st, const json& ref, const RefSlot& slot, const std::string& where) {
    if (ref.contains("object")) {
        const std::string id = RefText(ref, "object", st.file, where);
        auto it = st.ids.find(id);
        if (it == st.ids.end())
            throw MissingReference(st.file, where,
                                   fmt::format("reference to a missing object \"{}\"", id));
        return Pick(it->second, ref, slot, st.file, where);
    }
    return SceneLoader::ResolveResourceRef(ref, slot, st.file, where);
}

}  // namespace

// The first key present decides, in the order template, asset, sprite, clip, font; any further
// keys are not looked at. A resource that cannot be loaded throws MissingReference, so a returned
// pointer is never null.
Object* SceneLoader::ResolveResourceRef(const json& ref, const RefSlot& slot,
                                        const std::string& file, const std::string& where) {
    auto path = [&](const char* key) {
        std::string p = RefText(ref, key, file, where);
        CheckPath(p, file, where);
        return p;
    };
    if (ref.contains("template")) {
        const std::string p = path("template");
        SceneObject* t = Resources::LoadTemplate(p);
        if (!t) {
            // A template caught in a cycle also arrives here as null, so the cycle is asked about
            // first to give the more exact message.
            if (const std::string chain = Resources::TemplateCycle(p); !chain.empty())
                throw MissingReference(
                    file, where,
                    fmt::format("the template \"{}\" refers to itself through {}", p, chain));
            throw MissingReference(file, where,
                                   fmt::format("reference to a missing template \"{}\"", p));
        }
        return Pick(t, ref, slot, file, where);
    }
    if (ref.contains("asset")) {
        const std::string p = path("asset");
        Asset* a = Resources::LoadAsset(p);
        if (!a)
            throw MissingReference(file, where,
                                   fmt::format("reference to a missing asset \"{}\"", p));
        return a;
    }
    for (const char* kind : {"sprite", "clip", "font"}) {
        if (!ref.contains(kind)) continue;
        const std::string p = path(kind);
        Object* o = Resources::LoadKind(kind, p);
        if (!o)
            throw MissingReference(file, where,
                                   fmt::format("reference to a missing {} \"{}\"", kind, p));
        return o;
    }
    throw DataError(file, where, "unknown reference form");
}

namespace {

// Builds one object and, by recursion, its children. place is its entry in st.places, depth is 1
// for a top-level object, and roots is null for children. A DataError thrown after make leaves the
// object standing with what was set so far: a bad "position" keeps the name and tag, but the
// components and children are not reached.
void BuildObject(BuildState& st, const json& j, int place, int depth, Transform* parent,
                 std::vector<SceneObject*>* roots) {
    const auto at = [&st, place](const char* tail = "") { return st.Pointer(place) + tail; };
    if (!j.is_object()) throw DataError(st.file, at(), "expected an object");
    // Tested before make, so an object that is too deep is not created, and the recursion has a
    // fixed bound.
    if (depth > SceneLoader::MaxObjectDepth)
        throw DataError(
            st.file, at(),
            fmt::format("objects are nested more than {} deep", SceneLoader::MaxObjectDepth));
    // Also tested before make. The value calls below would throw a json exception on a wrong type,
    // which the DataError handlers around this function do not catch.
    for (const char* key : {"name", "id", "tag"})
        if (auto it = j.find(key); it != j.end() && !it->is_string())
            throw DataError(st.file, at() + "/" + key, "expected a string");
    // Falls back from name to id to a fixed word: {"id": "door"} makes an object named "door".
    const std::string name = j.value("name", j.value("id", std::string("SceneObject")));
    SceneObject* o = st.make(name, parent);
    // Entered as soon as it is made, so a top-level object that fails further on is still among
    // the roots.
    if (roots) roots->push_back(o);
    // A repeated id overwrites the earlier entry, so references reach the object built last.
    if (auto it = j.find("id"); it != j.end() && it->is_string())
        st.ids[it->get<std::string>()] = o;
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) throw DataError(st.file, at("/active"), "expected true or false");
        o->SetActive(it->get<bool>());
    }
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o->tag = it->get<std::string>();
    Transform& t = o->transform();
    if (auto it = j.find("position"); it != j.end())
        t.SetLocalPosition(JsonFieldReader::ToVector3(*it, st.file, at("/position")));
    if (auto it = j.find("rotation"); it != j.end())
        t.SetLocalRotation(JsonFieldReader::ToQuaternion(*it, st.file, at("/rotation")));
    // Applied after "rotation", so the Euler angles win when both are given.
    if (auto it = j.find("euler"); it != j.end())
        t.SetLocalRotation(
            Quaternion::Euler(JsonFieldReader::ToVector3(*it, st.file, at("/euler"))));
    if (auto it = j.find("scale"); it != j.end())
        t.SetLocalScale(JsonFieldReader::ToVector3(*it, st.file, at("/scale")));
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) throw DataError(st.file, at("/components"), "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& cj = (*it)[i];
            // A lambda, so the pointer is spelled out only when a message needs it.
            const auto cp = [&] { return fmt::format("{}/components/{}", at(), i); };
            try {
                if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
                    throw DataError(st.file, cp(), "a component needs a \"class\"");
                const std::string cls = cj["class"].get<std::string>();
                const TypeInfo* info = TypeCatalog::Instance().Find(cls);
                // Being in the catalogue is not enough: the type must be a component and have a
                // way to create one. The isComponent test is also what makes the static_cast below
                // valid.
                if (!info || !info->isComponent || !info->create)
                    throw DataError(st.file, cp() + "/class",
                                    fmt::format("unknown component class \"{}\"", cls));
                auto made = info->create();
                auto* comp = static_cast<Component*>(made.release());
                // Set while the component has no owner yet, so it is already disabled when it is
                // attached. A value that is not a boolean is ignored and leaves the default,
                // enabled.
                if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
                    comp->SetEnabledQuiet(e->get<bool>());
                o->AddComponent(std::unique_ptr<Component>(comp));
                // The fields wait for ReadFields, because an object they refer to may not be built
                // yet.
                st.pending.push_back({comp, &cj, place, i});
            } catch (const DataError& e) {
                Log::Error(e.what());
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) throw DataError(st.file, at("/children"), "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            st.places.push_back({place, i});
            const int child = static_cast<int>(st.places.size()) - 1;
            try {
                // A child that fails is logged here, at its own level, and the loop goes on with
                // the next one.
                BuildObject(st, (*it)[i], child, depth + 1, &t, nullptr);
            } catch (const DataError& e) {
                Log::Error(e.what());
            }
        }
    }
}

// Must run after the whole tree is built. Components are filled in the order they were attached,
// an object's own before those of its children. An error ends the reading of that one component,
// which stays attached and keeps the fields already set.
void ReadFields(BuildState& st) {
    for (const PendingComponent& p : st.pending) {
        RefResolver resolver = [&st](const json& ref, const RefSlot& slot,
                                     const std::string& where) {
            return Resolve(st, ref, slot, where);
        };
        const std::string pointer = fmt::format("{}/components/{}", st.Pointer(p.place), p.index);
        JsonFieldReader reader(*p.data, st.file, pointer, resolver);
        try {
            p.component->Fields(reader);
        } catch (const DataError& e) {
            Log::Error(e.what());
        } catch (const json::exception& e) {
            // A json exception knows neither file nor place, so it is wrapped in a DataError for
            // the message. Pick can raise one, when "component" is not a string.
            Log::Error(DataError(st.file, pointer, e.what()).what());
        }
    }
}

}  // namespace

namespace {

// The byte offset at which brackets nest deeper than `limit`, or npos. Run before parsing so a
// hostile file never builds a tree that every later walk would have to recurse through.
std::size_t TooDeepAt(const std::string& text, int limit) {
    // Counts open brackets outside strings. With a limit of 2, [[[ returns 2, the offset of the
    // third bracket, while [["["]] returns npos because its third bracket is text.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and an
            // escaped backslash does not escape what follows it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

// Failures of the depth check and of the JSON library both leave as DataError, so callers need no
// handler of their own for parsing.
json SceneLoader::Parse(const std::string& text, const std::string& file) {
    if (const std::size_t at = TooDeepAt(text, MaxJsonDepth); at != std::string::npos)
        throw DataError(file, fmt::format("byte {}", at),
                        fmt::format("JSON nested more than {} deep", MaxJsonDepth));
    try {
        return Engine::ParseJson(text);
    } catch (const json::parse_error& e) {
        // Caught ahead of json::exception, its base class, because it carries the byte offset.
        throw DataError(file, fmt::format("byte {}", e.byte), "malformed JSON");
    } catch (const json::exception& e) {
        throw DataError(file, "", fmt::format("unusable JSON ({})", e.what()));
    }
}

// A DataError is logged and becomes nullopt, so the caller must test the result before using it.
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

// Reads the file anew on each call. Without the file the list is empty. A bad entry stops the
// reading but keeps the names before it: ["A", 3, "B"] gives only "A".
std::vector<std::string> SceneLoader::BuildSceneNames() {
    const std::string file = "Scenes/BuildSettings.json";
    std::vector<std::string> out;
    try {
        if (!Resources::Exists(file)) return out;
        json doc = Parse(Resources::ReadText(file), file);
        // at throws when "scenes" is missing, which the json handler below logs.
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
    // The first match counts when a name is listed twice.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns the top-level objects only; a document without "objects" gives an empty list and no
// error. Both passes finish before the return, so doc need only live for the call.
std::vector<SceneObject*> SceneLoader::Build(const json& doc, const std::string& file,
                                             World& world) {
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
    st.inList = true;
    for (std::size_t i = 0; i < it->size(); ++i) {
        st.places.push_back({-1, i});
        try {
            BuildObject(st, (*it)[i], static_cast<int>(st.places.size()) - 1, 1, nullptr, &roots);
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    }
    ReadFields(st);
    return roots;
}

// Builds the single tree of a template outside any world. No handler surrounds the root, so a
// DataError in the root object itself goes to the caller, while failures in its components and
// children are logged inside BuildObject.
SceneObject* SceneLoader::BuildTemplate(const json& doc, const std::string& file,
                                        std::vector<std::unique_ptr<SceneObject>>& owned) {
    BuildState st;
    st.file = file;
    st.make = [&owned](const std::string& name, Transform* parent) {
        // The vector may move its unique_ptrs as it grows, but the objects stay put, so the raw
        // pointers kept in the ids and transforms hold.
        owned.push_back(std::make_unique<SceneObject>(name));
        SceneObject* o = owned.back().get();
        // Marked before BuildObject attaches anything, so SetActive and AddComponent already meet
        // a template.
        o->isTemplate_ = true;
        o->scene_ = &World::TemplateScene();
        if (parent) {
            // Both ends of the link are written by hand and must agree: the child's parent and the
            // parent's list of children.
            o->transform_.parent_ = parent;
            parent->children_.push_back(&o->transform_);
        } else {
            World::TemplateScene().MutableRoots().push_back(&o->transform_);
        }
        return o;
    };
    std::vector<SceneObject*> roots;
    // The root's entry, index 0, must exist before BuildObject is called with place 0.
    st.places.push_back({-1, 0});
    BuildObject(st, doc, 0, 1, nullptr, &roots);
    ReadFields(st);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Engine
