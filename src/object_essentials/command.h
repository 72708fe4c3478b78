// The command record: arguments handed to an action that a component registers at run time.
#pragma once

#include <any>

#include "object_essentials/command_contracts.h"
#include "object_essentials/object_scriptable.h"

namespace Vantrel::ObjectEssentials {

class Command : public ObjectScriptable, public virtual ICommandItem<> {
  public:
    const std::any& ArgsValue() const override { return argsValue_; }
    void SetArgsValue(std::any args) override { argsValue_ = std::move(args); }
    const Handler& Action() const override { return action_; }
    void SetAction(Handler action) override { action_ = std::move(action); }

  private:
    std::any argsValue_;
    Handler action_;
};

}  // namespace Vantrel::ObjectEssentials
