/*
 * Clones an object tree in two passes. CloneStructure first creates the objects and components,
 * filling the map from originals to clones and listing the component pairs; CloneTree then copies
 * fields, recording each original's field list on a tape and playing it into the clone. The order
 * matters because a reference may point at something later in the tree, which can be remapped only
 * once the map is full. Recorder and Player match values by position, not by field name, so both
 * must walk the same list in the same order.
 */
#include "engine/scene/field_copy.h"

#include <fmt/format.h>

#include <variant>

#include "engine/core/log.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

using Value =
    std::variant<bool, int, std::int64_t, float, double, std::string, Vector2, Vector3, Vector2Int,
                 Vector3Int, Quaternion, Color, AnimationCurve, Gradient, Object*, std::size_t>;

// Records the values of a field list in visiting order.
class Recorder final : public FieldVisitor {
  public:
    std::vector<Value> tape;
    void Visit(const char*, bool& v) override { tape.emplace_back(v); }
    void Visit(const char*, int& v) override { tape.emplace_back(v); }
    void Visit(const char*, std::int64_t& v) override { tape.emplace_back(v); }
    void Visit(const char*, float& v) override { tape.emplace_back(v); }
    void Visit(const char*, double& v) override { tape.emplace_back(v); }
    void Visit(const char*, std::string& v) override { tape.emplace_back(v); }
    void Visit(const char*, Vector2& v) override { tape.emplace_back(v); }
    void Visit(const char*, Vector3& v) override { tape.emplace_back(v); }
    void Visit(const char*, Vector2Int& v) override { tape.emplace_back(v); }
    void Visit(const char*, Vector3Int& v) override { tape.emplace_back(v); }
    void Visit(const char*, Quaternion& v) override { tape.emplace_back(v); }
    void Visit(const char*, Color& v) override { tape.emplace_back(v); }
    void Visit(const char*, AnimationCurve& v) override { tape.emplace_back(v); }
    void Visit(const char*, Gradient& v) override { tape.emplace_back(v); }
    // Tapes the plain pointer, null included; remapping is left to the Player.
    void VisitRef(const char*, const RefSlot& slot) override {
        tape.emplace_back(slot.ref->GetObject());
    }
    // The count goes on the tape ahead of the elements, since the Player must size its list before
    // visiting them. A list of three ints takes four entries: the count, then the values.
    void VisitList(const char*, ListAdapter& list) override {
        tape.emplace_back(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i, "");
    }
    void VisitRecord(const char*, RecordAdapter& record) override { record.Fields(*this); }
};

// Plays a tape back into another object of the same class.
class Player final : public FieldVisitor {
  public:
    Player(const std::vector<Value>& tape, const FieldCopy::Map& map) : tape_(tape), map_(map) {}
    // Copies the next entry into v if it holds exactly the type T. On a mismatch, or past the
    // tape's end, v keeps its value; the position moves on either way, so one odd entry does not
    // shift the fields after it.
    template <class T>
    void Take(T& v) {
        if (pos_ < tape_.size())
            if (auto* p = std::get_if<T>(&tape_[pos_])) v = *p;
        ++pos_;
    }
    void Visit(const char*, bool& v) override { Take(v); }
    void Visit(const char*, int& v) override { Take(v); }
    void Visit(const char*, std::int64_t& v) override { Take(v); }
    void Visit(const char*, float& v) override { Take(v); }
    void Visit(const char*, double& v) override { Take(v); }
    void Visit(const char*, std::string& v) override { Take(v); }
    void Visit(const char*, Vector2& v) override { Take(v); }
    void Visit(const char*, Vector3& v) override { Take(v); }
    void Visit(const char*, Vector2Int& v) override { Take(v); }
    void Visit(const char*, Vector3Int& v) override { Take(v); }
    void Visit(const char*, Quaternion& v) override { Take(v); }
    void Visit(const char*, Color& v) override { Take(v); }
    void Visit(const char*, AnimationCurve& v) override { Take(v); }
    void Visit(const char*, Gradient& v) override { Take(v); }
    // A pointer found in the map is swapped for its clone; one that is not, such as a reference
    // outside the tree, is set unchanged.
    void VisitRef(const char*, const RefSlot& slot) override {
        Object* o = nullptr;
        Take(o);
        if (o) {
            auto it = map_.find(o);
            if (it != map_.end()) o = it->second;
        }
        slot.Set(o);
    }
    // With no count at this position n stays 0 and the list is emptied.
    void VisitList(const char*, ListAdapter& list) override {
        std::size_t n = 0;
        Take(n);
        list.Resize(n);
        for (std::size_t i = 0; i < n; ++i) list.VisitElement(*this, i, "");
    }
    void VisitRecord(const char*, RecordAdapter& record) override { record.Fields(*this); }

  private:
    const std::vector<Value>& tape_;
    const FieldCopy::Map& map_;
    std::size_t pos_ = 0;
};

// An original component and its clone, waiting for the field pass; neither is owned here.
struct Pair {
    Component* from;
    Component* to;
};

SceneObject* CloneStructure(SceneObject& src, Transform* parent, World& world, FieldCopy::Map& map,
                            std::vector<Pair>& pairs) {
    // Taken first: cloning into the original's own subtree would otherwise clone the clone.
    const std::vector<Transform*> children = src.transform().Children();
    SceneObject* dst = world.CreateObject(src.Name(), parent);
    dst->tag = src.tag;
    dst->SetActive(src.ActiveSelf());
    Transform& st = src.transform();
    Transform& dt = dst->transform();
    dt.SetLocalPosition(st.LocalPosition());
    dt.SetLocalRotation(st.LocalRotation());
    dt.SetLocalScale(st.LocalScale());
    map[&src] = dst;
    for (const auto& c : src.Components()) {
        std::unique_ptr<Object> made;
        const std::string cls = c->ClassName();
        // A class that cannot be created costs the clone that one component. It gets no map entry,
        // so references to it keep pointing at the original.
        try {
            made = TypeCatalog::Instance().Create(cls);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Instantiate: cannot clone component {} of \"{}\": {}", cls,
                                   src.Name(), e.what()));
            continue;
        }
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) continue;
        // Ownership moves from the Object pointer to the Component pointer handed to AddComponent
        // below; an object of another kind is freed by made at the continue above.
        made.release();
        comp->SetEnabledQuiet(c->Enabled());
        dst->AddComponent(std::unique_ptr<Component>(comp));
        map[c.get()] = comp;
        pairs.push_back({c.get(), comp});
    }
    for (Transform* child : children) CloneStructure(child->Owner(), &dt, world, map, pairs);
    return dst;
}

}  // namespace

SceneObject* FieldCopy::CloneTree(SceneObject& source, Transform* parent, World& world, Map& map) {
    std::vector<Pair> pairs;
    SceneObject* root = CloneStructure(source, parent, world, map, pairs);
    for (const Pair& p : pairs) {
        Recorder rec;
        p.from->Fields(rec);
        // The player keeps references to the tape and the map, so both must outlive it.
        Player play(rec.tape, map);
        p.to->Fields(play);
    }
    return root;
}

}  // namespace Engine
