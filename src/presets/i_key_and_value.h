// The contract of one collection entry: its key, and its value given the whole collection (an
// entry may take its value from another key).
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace Vantrel::Presets {

template <class T>
class IKeyAndValue {
  public:
    virtual ~IKeyAndValue() = default;
    virtual const std::string& Key() const = 0;
    // The entry's value among `values` (the collection's entries, children first); `keys` holds
    // the keys visited along a reference chain (nullptr starts a new chain).
    virtual T GetValue(const std::vector<const IKeyAndValue<T>*>& values,
                       std::unordered_set<std::string>* keys = nullptr) const = 0;
};

}  // namespace Vantrel::Presets
