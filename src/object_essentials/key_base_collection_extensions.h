// The fallback read of a keyed collection.
#pragma once

#include "object_essentials/tree_contracts.h"

namespace Vantrel::ObjectEssentials {

// Reads a keyed collection with a fallback.
class KeyBaseCollectionExtensions {
  public:
    // collection[key] when it has the key, otherwise `def`.
    template <class TKey, class TValue>
    static TValue Get(IKeyBasedCollection<TKey, TValue>& collection, const TKey& key,
                      const TValue& def) {
        return collection.HasKey(key) ? collection[key] : def;
    }
};

}  // namespace Vantrel::ObjectEssentials
