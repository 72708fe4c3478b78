// Panel: a show/hide element with a tag that knows the manager listing it, so a screen can find
// its sibling screens by type (and tag) without a scene search.
#pragma once

#include <functional>
#include <string>

#include "ui_essentials/show_hidable.h"

namespace Vantrel::Essentials::UI {

class UIManager;

class Panel : public ShowHidable {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // The panel's tag; may be empty.
    const std::string& Tag() const { return _tag; }
    // The manager that listed this panel, set when that manager was created (may be dead).
    UIManager* Manager() const { return manager_.Get(); }
    // Set by the manager at its creation.
    void SetManager(UIManager* manager);

    // The first T in the own manager; failing that, and when allowGlobal, the first T among all
    // registered managers; else null. A panel no live manager lists has no own panels.
    template <class T>
    T* GetPanel(bool allowGlobal) const {
        if (T* own = OfType<T>(FindInOwnManager(IsA<T>))) return own;
        return allowGlobal ? OfType<T>(FindInAllManagers(IsA<T>)) : nullptr;
    }
    // `manager`'s T with `panelTag` when `manager` is alive; otherwise the first T of the own
    // manager and then of all managers, both ignoring the tag.
    template <class T>
    T* GetPanel(const Engine::Ref<UIManager>& manager, const std::string& panelTag) const {
        if (manager) return OfType<T>(FindInManager(manager.Get(), panelTag, IsA<T>));
        return GetPanel<T>(true);
    }

    std::string _tag;

  protected:
    using Match = std::function<bool(Panel*)>;
    Panel* FindInOwnManager(const Match& match) const;
    static Panel* FindInAllManagers(const Match& match);
    static Panel* FindInManager(UIManager* manager, const std::string& tag, const Match& match);

  private:
    template <class T>
    static bool IsA(Panel* p) {
        return dynamic_cast<T*>(p) != nullptr;
    }
    template <class T>
    static T* OfType(Panel* p) {
        return dynamic_cast<T*>(p);
    }
    Engine::Ref<UIManager> manager_;
};

}  // namespace Vantrel::Essentials::UI
