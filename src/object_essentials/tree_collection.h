// A collection asset in a tree of collections: its own items, then those of its child
// collections. Derive a concrete kind per item type (class Names : public
// TreeCollection<std::string>).
#pragma once

#include <concepts>
#include <functional>
#include <ranges>
#include <vector>

#include "object_essentials/scriptable_modifiable_tree_item.h"

namespace Vantrel::ObjectEssentials {

template <class TItem>
class TreeCollection
    : public ScriptableModifiableTreeItem<TreeCollection<TItem>, ITreeCollection<TItem>>,
      public virtual ITreeCollection<TItem> {
  public:
    using Base = ScriptableModifiableTreeItem<TreeCollection<TItem>, ITreeCollection<TItem>>;

    void Fields(Engine::FieldVisitor& f) override {
        Base::Fields(f);
        f("items", items);
    }

    // The own items in order, then each child collection's whole enumeration in child order.
    std::vector<TItem> All() const override {
        std::vector<TItem> out;
        AppendAll(out);
        return out;
    }
    // The top of this collection's tree.
    TreeCollection* Root() {
        TreeCollection* c = this;
        while (TreeCollection* p = c->parent.Get()) c = p;
        return c;
    }

    // Appends `item` and announces the change.
    void AddItem(TItem item) {
        items.push_back(std::move(item));
        this->OnModified();
    }
    // Removes every own item equal to `item`; when there is none, removes it from the children.
    void RemoveItem(const TItem& item) {
        RemoveItem([&](const TItem& i) { return i == item; });
    }
    template <class Pred>
    requires std::predicate<Pred&, const TItem&>
    void RemoveItem(Pred pred) {
        if (std::erase_if(items, [&](const TItem& i) { return pred(i); }) > 0) {
            this->OnModified();
            return;
        }
        for (const auto& c : this->children)
            if (c) c->RemoveItem(pred);
    }
    // Whether this collection or one below it holds a matching item.
    bool HasItem(const TItem& item) const {
        return HasItem([&](const TItem& i) { return i == item; });
    }
    template <class Pred>
    requires std::predicate<Pred&, const TItem&>
    bool HasItem(Pred pred) const {
        for (const TItem& i : items)
            if (pred(i)) return true;
        for (const auto& c : this->children)
            if (c && c->HasItem(pred)) return true;
        return false;
    }
    // Replaces every own item that matches by `item`; when none matches, updates the children.
    template <class Pred>
    requires std::predicate<Pred&, const TItem&>
    void UpdateItem(Pred pred, const TItem& item) {
        bool any = false;
        for (TItem& i : items)
            if (pred(i)) {
                i = item;
                any = true;
            }
        if (any) {
            this->OnModified();
            return;
        }
        for (const auto& c : this->children)
            if (c) c->UpdateItem(pred, item);
    }

    // The indexes, ascending, of the elements of `list` that satisfy `pred`, produced lazily. The
    // list must outlive the enumeration.
    template <class Pred>
    static auto FindAllIndexes(const std::vector<TItem>& list, Pred pred) {
        return std::views::iota(std::size_t{0}, list.size()) |
               std::views::filter([&list, pred](std::size_t i) { return pred(list[i]); });
    }

    std::vector<TItem> items;

  private:
    void AppendAll(std::vector<TItem>& out) const {
        out.insert(out.end(), items.begin(), items.end());
        for (const auto& c : this->children)
            if (c) c->AppendAll(out);
    }
};

}  // namespace Vantrel::ObjectEssentials
