// Shortcut for asking any query with a typed argument for a typed answer.
#pragma once

#include <any>

#include "object_essentials/query_contracts.h"

namespace Vantrel::ObjectEssentials {

class QueryExtensions {
  public:
    // query.Ask(args) as a T (the zero value when none); InvalidCastError for another type.
    template <class T, class TJ>
    static T Ask(IQuery& query, TJ args) {
        return ConvertResult<T>(query.Ask(std::any(std::move(args))));
    }
};

}  // namespace Vantrel::ObjectEssentials
