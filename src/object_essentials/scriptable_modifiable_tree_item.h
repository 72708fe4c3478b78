// A data asset in a tree: a parent, ordered children, and a Modified event raised at the changed
// item and then at every ancestor in turn. TItem is the concrete asset class (deriving from this),
// TInterface the contract it is seen through.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "object_essentials/tree_contracts.h"

namespace Vantrel::ObjectEssentials {

template <class TItem, class TInterface>
class ScriptableModifiableTreeItem : public Engine::Asset,
                                     public virtual IModifiableTreeItem<TInterface> {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("children", children);
        f("parent", parent);
        f("lastChildren", lastChildren);
    }

    Engine::Event<TInterface&>& Modified() override { return modified_; }
    TInterface* Parent() const override { return parent.Get(); }
    // Moves this item under `p` (nullptr: no parent). Setting the same parent again moves the item
    // to the end of its children. InvalidOperationError when `p` is this item or below it.
    void SetParent(TInterface* p) override { SetParentItem(p ? dynamic_cast<TItem*>(p) : nullptr); }
    std::vector<TInterface*> Children() const override {
        std::vector<TInterface*> out;
        for (const auto& c : children)
            if (c) out.push_back(c.Get());
        return out;
    }

    // After this item left `parentItem`.
    virtual void OnRemoveFromParent(TItem* /*parentItem*/) {}
    // After this item joined `parentItem`.
    virtual void OnAddedToParent(TItem* /*parentItem*/) {}
    // A child (or something below it) changed.
    virtual void ChildOnModified(TInterface& /*item*/) { OnModified(); }
    // A child joined or left.
    virtual void OnChildrenModified() { OnModified(); }
    // This item changed: raises Modified with this item, then tells the parent, so that the
    // announcement climbs the tree after this item's own listeners heard it.
    virtual void OnModified() {
        modified_.Invoke(SelfItem());
        if (TItem* p = parent.Get(); p && Contains(Base(*p).children, &SelfItem()))
            p->ChildOnModified(SelfItem());
    }
    // Brings parents and subscriptions in line with edited `children` (newcomers are adopted,
    // removed ones released), then announces the change.
    virtual void OnValidate() {
        const auto dead = [](const Engine::Ref<TItem>& r) { return !r.Alive(); };
        if (std::any_of(lastChildren.begin(), lastChildren.end(), dead)) {
            std::erase_if(children, dead);
            std::erase_if(lastChildren, dead);
        }
        std::vector<TItem*> newcomers, outgoers;
        for (const auto& c : children)
            if (c && !Contains(lastChildren, c.Get())) newcomers.push_back(c.Get());
        for (const auto& c : lastChildren)
            if (c && !Contains(children, c.Get())) outgoers.push_back(c.Get());
        std::erase_if(children, [&](const Engine::Ref<TItem>& r) {
            return std::find(newcomers.begin(), newcomers.end(), r.Get()) != newcomers.end();
        });
        for (TItem* c : newcomers) c->SetParentItem(&SelfItem());
        for (TItem* c : outgoers) children.emplace_back(c);
        for (TItem* c : outgoers)
            if (c->parent.Get() == &SelfItem()) c->SetParentItem(nullptr);
        if (!newcomers.empty() || !outgoers.empty()) lastChildren = children;
        OnModified();
    }

    // Loaded or re-read: the children of the file get this item as parent (a child file cannot
    // name its parent without a reference cycle), then the tree is synchronised.
    void OnEnable() override {
        for (const auto& c : children)
            if (c && !c->parent) c->parent = &SelfItem();
        OnValidate();
    }

    std::vector<Engine::Ref<TItem>> children;
    Engine::Ref<TItem> parent;
    // The children as of the last synchronisation.
    std::vector<Engine::Ref<TItem>> lastChildren;

  protected:
    TItem& SelfItem() { return static_cast<TItem&>(*this); }
    const TItem& SelfItem() const { return static_cast<const TItem&>(*this); }

    void SetParentItem(TItem* p) {
        for (TItem* a = p; a; a = a->parent.Get())
            if (a == &SelfItem())
                throw Engine::InvalidOperationError("A tree item cannot be placed below itself");
        if (TItem* old = parent.Get()) {
            Base(*old).RemoveChild(SelfItem());
            OnRemoveFromParent(old);
        }
        parent = p;
        if (p) {
            Base(*p).AddChild(SelfItem());
            OnAddedToParent(p);
        }
    }

  private:
    static ScriptableModifiableTreeItem& Base(TItem& item) { return item; }
    static bool Contains(const std::vector<Engine::Ref<TItem>>& list, const TItem* item) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& r) { return r.Get() == item; });
    }
    void AddChild(TItem& child) {
        children.emplace_back(&child);
        OnChildrenModified();
    }
    void RemoveChild(TItem& child) {
        std::erase_if(children, [&](const Engine::Ref<TItem>& r) { return r.Get() == &child; });
        OnChildrenModified();
    }

    Engine::Event<TInterface&> modified_;
};

}  // namespace Vantrel::ObjectEssentials
