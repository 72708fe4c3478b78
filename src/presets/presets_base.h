// The untyped base of every preset collection asset: the change notification, the resource folder
// of all collections, and what the live-edit watcher needs without knowing the value type.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "presets/i_presets.h"

namespace Vantrel::Presets {

template <class T = void>
class Presets;

template <>
class Presets<void> : public Engine::Asset, public virtual IPresets<> {
  public:
    // The resource folder of all collections: a collection class C loads from "Presets/C".
    static constexpr const char* DEFAULT_FOLDER_PATH = "Presets";

    // Raised after the key map was rebuilt because this collection or a descendant changed.
    Engine::Event<>& Updated() { return _updated; }
    void SubscribeUpdated(Engine::EventOwner owner, std::function<void()> handler) override {
        _updated.Subscribe(owner, std::move(handler));
    }
    void UnsubscribeUpdated(Engine::EventOwner owner) override { _updated.Unsubscribe(owner); }
    // Raises Updated when anyone listens.
    void CallUpdateEvent() {
        if (_updated.HasSubscribers()) _updated.Invoke();
    }

    // The live child collections, in list order.
    virtual std::vector<Presets<>*> Children() = 0;
    // Whether `key` comes from this collection's own entries only (no child has it).
    virtual bool HasSelfContained(const std::string& key) = 0;
    // The consistency pass after the saved data changed: drops a stale parent, brings the child
    // links in line, rebuilds the key map, tells the parent and raises Updated.
    virtual void OnValidate() = 0;

    // Live editing: puts every saved field back to its state at construction, and returns what
    // restores the current state (run when the re-read of the file fails).
    virtual std::function<void()> ResetForReload() = 0;

  private:
    Engine::Event<> _updated;
};

// Whether `node` is `ancestor` or lies under it through child lists (stops at loops).
bool IsInTree(Presets<>* ancestor, Presets<>* node);

}  // namespace Vantrel::Presets
