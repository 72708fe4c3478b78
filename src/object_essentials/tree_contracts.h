// The tree contracts: items with a parent and ordered children (ITreeItem<> untyped, ITreeItem<T>
// typed), trees that announce changes (IModifiableTreeItem<T>), tree collections, and the keyed
// forms (IKeyAndValue, IKeyBasedCollection). The untyped view names its operations BaseParent and
// BaseChildren, since C++ cannot overload the typed ones by return type.
#pragma once

#include <vector>

#include "engine/core/event.h"

namespace Vantrel::ObjectEssentials {

template <class T = void>
class ITreeItem;

template <>
class ITreeItem<void> {
  public:
    virtual ~ITreeItem() = default;
    virtual ITreeItem<>* BaseParent() const = 0;
    virtual std::vector<ITreeItem<>*> BaseChildren() const = 0;
};

template <class T>
class ITreeItem : public virtual ITreeItem<void> {
  public:
    virtual T* Parent() const = 0;
    virtual void SetParent(T* parent) = 0;
    virtual std::vector<T*> Children() const = 0;

    ITreeItem<>* BaseParent() const override { return dynamic_cast<ITreeItem<>*>(Parent()); }
    std::vector<ITreeItem<>*> BaseChildren() const override {
        std::vector<ITreeItem<>*> out;
        for (T* c : Children())
            if (auto* i = dynamic_cast<ITreeItem<>*>(c)) out.push_back(i);
        return out;
    }
};

// A tree item that raises Modified with itself when it or anything below it changes.
template <class T>
class IModifiableTreeItem : public virtual ITreeItem<T> {
  public:
    virtual Engine::Event<T&>& Modified() = 0;
};

// A tree of collections whose enumeration is the own items, then each child's, depth first.
template <class TItem>
class ITreeCollection : public virtual IModifiableTreeItem<ITreeCollection<TItem>> {
  public:
    virtual std::vector<TItem> All() const = 0;
};

// A key with its value.
template <class TKey, class TValue>
class IKeyAndValue {
  public:
    virtual ~IKeyAndValue() = default;
    virtual TKey Key() const = 0;
    virtual TValue Value() const = 0;
};

// A collection that maps keys to values.
template <class TKey, class TValue>
class IKeyBasedCollection {
  public:
    virtual ~IKeyBasedCollection() = default;
    virtual void Add(const TKey& key, const TValue& value) = 0;
    virtual void UpdateItem(const TKey& key, const TValue& value) = 0;
    virtual bool HasKey(const TKey& key) = 0;
    virtual TValue operator[](const TKey& key) = 0;
};

}  // namespace Vantrel::ObjectEssentials
