// The query contracts: IQuery, IQueryItem<> (answered by a registered runner), IQueryItem<T>
// (a typed answer) and IQueryItem<T, TJ> (typed argument and answer).
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "object_essentials/object_item.h"
#include "object_essentials/object_scriptable.h"
#include "object_essentials/result_conversion.h"

namespace Vantrel::ObjectEssentials {

// Something that answers a question.
class IQuery {
  public:
    virtual ~IQuery() = default;
    virtual std::any Ask(const std::any& obj) = 0;
};

template <class... Ts>
requires(sizeof...(Ts) <= 2) class IQueryItem;

template <>
class IQueryItem<> : public virtual IObjectItem, public virtual IQuery {
  public:
    using RunnerFunction = std::function<std::any(const std::any&)>;

    // The function that answers; the component that registered last wins.
    virtual const RunnerFunction& Runner() const = 0;
    virtual void SetRunner(RunnerFunction runner) = 0;

    // The runner's answer; without a runner the warning "No Runner Found For:<record>" and none.
    std::any Ask(const std::any& obj) override {
        if (const RunnerFunction& runner = Runner()) return runner(obj);
        const auto* record = dynamic_cast<const ObjectScriptable*>(this);
        Engine::Log::Warning("No Runner Found For:" +
                             (record ? record->ToString() : std::string("(query)")));
        return {};
    }
};

// A query answered with a T.
template <class T>
class IQueryItem<T> : public virtual IQueryItem<> {
  public:
    using IQueryItem<>::Ask;
    // The answer to a question without argument, as a T (the zero value when none).
    virtual T Ask() { return ConvertResult<T>(Ask(std::any{})); }
};

// A query asked with a T and answered with a TJ.
template <class T, class TJ>
class IQueryItem<T, TJ> : public virtual IQueryItem<> {
  public:
    using IQueryItem<>::Ask;
    virtual TJ Ask(T args) { return ConvertResult<TJ>(Ask(std::any(std::move(args)))); }
};

}  // namespace Vantrel::ObjectEssentials
