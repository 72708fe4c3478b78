// The event record: a data asset any component can raise and any component can listen to.
#pragma once

#include <any>
#include <memory>

#include "object_essentials/event_contracts.h"
#include "object_essentials/object_scriptable.h"

namespace Vantrel::ObjectEssentials {

class Event : public ObjectScriptable, public virtual IEvent<> {
  public:
    Engine::Event<IEvent<>&>& Raised() override { return raised_; }
    std::shared_ptr<IEventArgs> ArgsValue() const override { return argsValue_; }
    Engine::Object* Caller() const override { return caller_.Get(); }
    ::Vantrel::ObjectEssentials::Binder<IEvent<>&>& Binder() override { return binder_; }
    ::Vantrel::ObjectEssentials::Binder<std::any>& BaseBinder() override { return baseBinder_; }

    // Arguments and caller are stored first because listeners read them back from the event. A
    // listener that raises this event again replaces both for the listeners still waiting. An
    // exception from a callback skips all later ones.
    void Raise(Engine::Object* caller, std::shared_ptr<IEventArgs> args) override {
        argsValue_ = std::move(args);
        caller_ = caller;
        binder_.Raised(*this);
        // The std::any holds exactly an IEvent<>*, so a callback must cast to that pointer type; a
        // cast to Event* would not match.
        baseBinder_.Raised(std::any(static_cast<IEvent<>*>(this)));
        raised_.Invoke(*this);
    }

  private:
    Engine::Event<IEvent<>&> raised_;
    std::shared_ptr<IEventArgs> argsValue_;
    Engine::Ref<Engine::Object> caller_;
    ::Vantrel::ObjectEssentials::Binder<IEvent<>&> binder_;
    ::Vantrel::ObjectEssentials::Binder<std::any> baseBinder_;
};

}  // namespace Vantrel::ObjectEssentials
