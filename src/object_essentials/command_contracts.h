// The command contracts: ICommand, ICommandItem<> (arguments plus an action) and ICommandItem<T>.
#pragma once

#include <any>
#include <functional>

#include "object_essentials/object_item.h"
#include "object_essentials/result_conversion.h"

namespace Vantrel::ObjectEssentials {

// Something that can be run.
class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

template <class T = void>
class ICommandItem;

template <>
class ICommandItem<void> : public virtual IObjectItem, public virtual ICommand {
  public:
    using Handler = std::function<void(ICommandItem<>&)>;

    // The arguments of the last execution.
    virtual const std::any& ArgsValue() const = 0;
    virtual void SetArgsValue(std::any args) = 0;
    // What running the command does; set by the component that serves it.
    virtual const Handler& Action() const = 0;
    virtual void SetAction(Handler action) = 0;

    // Runs the command without arguments.
    void Execute() override { Execute(std::any{}); }
    // Stores the arguments, then calls the action (when one is set). This is where an execution
    // ends: neither form calls back into the other after the action.
    virtual void Execute(std::any args) {
        SetArgsValue(std::move(args));
        if (const Handler& action = Action()) action(*this);
    }
};

// A command whose arguments are a T.
template <class T>
class ICommandItem : public virtual ICommandItem<void> {
  public:
    using ICommandItem<void>::Execute;
    // The arguments as a T (the zero value when none); InvalidCastError for another type.
    virtual T Args() const { return ConvertResult<T>(ArgsValue()); }
    // Runs with `args`; the zero value of T runs it without arguments.
    virtual void Execute(T args) {
        if (args == T{})
            Execute(std::any{});
        else
            Execute(std::any(std::move(args)));
    }
};

}  // namespace Vantrel::ObjectEssentials
