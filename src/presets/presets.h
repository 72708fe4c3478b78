// A collection of preset values of one type: its own entries merged with those of its child
// collections into one key map (children first, so a child overrides its parent and an earlier
// child a later one), built on the first read and rebuilt when the tree changes.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/errors.h"
#include "presets/i_key_and_value.h"
#include "presets/presets_base.h"
#include "presets/zero_value.h"

namespace Vantrel::Presets {

template <class T>
class Presets : public Presets<void>, public virtual IPresets<T> {
  public:
    using Entry = IKeyAndValue<T>;

    // The child collections, in list order (saved).
    std::vector<Engine::Ref<Presets<T>>> childPresets;
    // The collection listing this one as a child (saved by the authoring side; set at load).
    Engine::Ref<Presets<T>> parent;
    // The merged key map; empty until the first read.
    std::unordered_map<std::string, T> keyVsValues;
    // The child list as it was at the last consistency pass.
    std::vector<Engine::Ref<Presets<T>>> lastChildPresets;

    // Leaves the parent's child list, as the tree requires.
    ~Presets() override {
        if (Presets<T>* p = parent.Get())
            std::erase(p->childPresets, Engine::Ref<Presets<T>>(this));
    }

    T operator[](const std::string& key) override { return Get(key, ZeroValue<T>()); }
    T Get(const std::string& key, const T& def = ZeroValue<T>()) override {
        const auto& map = Map();
        auto it = map.find(key);
        return it == map.end() ? def : it->second;
    }
    std::any GetValue(const std::string& key, const std::any& def) override {
        const T* d = std::any_cast<T>(&def);
        if (!d)
            throw Engine::InvalidCastError("the fallback for \"" + key +
                                           "\" is not of the type of " + ClassName());
        return std::any(Get(key, *d));
    }
    bool HasKey(const std::string& key) override { return Map().count(key) != 0; }
    bool HasSelfContained(const std::string& key) override {
        if (!HasKey(key)) return false;
        for (auto& c : childPresets)
            if (Presets<T>* child = c.Get(); child && child->HasKey(key)) return false;
        return true;
    }

    std::vector<Presets<>*> Children() override {
        std::vector<Presets<>*> out;
        for (auto& c : childPresets)
            if (Presets<T>* child = c.Get()) out.push_back(child);
        return out;
    }

    // The parent collection, or nullptr.
    Presets<T>* Parent() const { return parent.Get(); }
    // Re-parenting: leaves the current parent's child list, then stores `p`.
    void SetParent(Presets<T>* p) {
        if (parent.Get() == p) return;
        if (Presets<T>* old = parent.Get())
            std::erase(old->childPresets, Engine::Ref<Presets<T>>(this));
        parent = p;
    }

    // This collection's own entries, in list order.
    virtual std::vector<const Entry*> KeyAndValues() const = 0;
    // Every entry of the tree: each child's (recursively) in list order, then the own entries.
    std::vector<const Entry*> Enumerate() const {
        std::vector<const Entry*> out;
        std::unordered_set<const Presets<T>*> path;
        Collect(out, path);
        return out;
    }

    // Rebuilds the merged key map now. The first entry of a key wins; a reference loop raises
    // "Cycling keys:<key>" and leaves the entries added before it in the map.
    void RefreshDictionary() {
        keyVsValues.clear();
        const std::vector<const Entry*> values = Enumerate();
        for (const Entry* e : values)
            if (!keyVsValues.count(e->Key())) keyVsValues.emplace(e->Key(), e->GetValue(values));
    }

    // A child changed: rebuild, pass it on to the own parent, raise Updated.
    void OnChildUpdated(Presets<T>* /*child*/) {
        RefreshDictionary();
        NotifyParentAsUpdatedIfCan();
        CallUpdateEvent();
    }

    void OnValidate() override {
        if (Presets<T>* p = parent.Get(); p && !Contains(p->childPresets, this)) SetParent(nullptr);
        // A child belongs to the parent that claimed it first; dead entries go.
        std::erase_if(childPresets, [this](const Engine::Ref<Presets<T>>& c) {
            Presets<T>* child = c.Get();
            return !child || (child->parent.Get() && child->parent.Get() != this);
        });
        for (auto& c : lastChildPresets)
            if (Presets<T>* old = c.Get();
                old && !Contains(childPresets, old) && old->parent.Get() == this)
                old->SetParent(nullptr);
        for (auto& c : std::vector<Engine::Ref<Presets<T>>>(childPresets))
            if (Presets<T>* child = c.Get(); child && child->parent.Get() != this)
                child->SetParent(this);
        lastChildPresets = childPresets;
        RefreshDictionary();
        NotifyParentAsUpdatedIfCan();
        CallUpdateEvent();
    }

    // After the fields were read: the key map is rebuilt at the next read, and at the first
    // load the listed children get this collection as parent unless another one claimed them.
    // A live re-read leaves the links to the consistency pass that follows it.
    void OnEnable() override {
        keyVsValues.clear();
        if (linked_) return;
        linked_ = true;
        for (auto& c : childPresets)
            if (Presets<T>* child = c.Get(); child && !child->parent.Get()) child->parent = this;
        lastChildPresets = childPresets;
    }

    void Fields(Engine::FieldVisitor& f) override { f("childPresets", childPresets); }

    std::function<void()> ResetForReload() override {
        auto children = childPresets;
        childPresets.clear();
        return [this, children] { childPresets = children; };
    }

  protected:
    void NotifyParentAsUpdatedIfCan() {
        if (Presets<T>* p = parent.Get()) p->OnChildUpdated(this);
    }

  private:
    bool linked_ = false;

    const std::unordered_map<std::string, T>& Map() {
        if (keyVsValues.empty()) RefreshDictionary();
        return keyVsValues;
    }
    static bool Contains(const std::vector<Engine::Ref<Presets<T>>>& list, const Presets<T>* p) {
        return std::any_of(list.begin(), list.end(), [p](const auto& r) { return r.Get() == p; });
    }
    // `path` holds the collections being enumerated, so a child-list loop cannot recurse forever.
    void Collect(std::vector<const Entry*>& out,
                 std::unordered_set<const Presets<T>*>& path) const {
        if (!path.insert(this).second) return;
        for (auto& c : childPresets)
            if (const Presets<T>* child = c.Get()) child->Collect(out, path);
        for (const Entry* e : KeyAndValues()) out.push_back(e);
        path.erase(this);
    }
};

}  // namespace Vantrel::Presets
