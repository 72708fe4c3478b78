// The query record: a question answered by whichever component registered itself as runner.
#pragma once

#include "object_essentials/object_scriptable.h"
#include "object_essentials/query_contracts.h"

namespace Vantrel::ObjectEssentials {

class Query : public ObjectScriptable, public virtual IQueryItem<> {
  public:
    const RunnerFunction& Runner() const override { return runner_; }
    void SetRunner(RunnerFunction runner) override { runner_ = std::move(runner); }

  private:
    RunnerFunction runner_;
};

}  // namespace Vantrel::ObjectEssentials
