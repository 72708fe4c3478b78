/*
 * Searches depth-first through Children() to tell whether one collection is another or lies below
 * it.
 */
#include "presets/presets_base.h"

#include <unordered_set>

namespace Vantrel::Presets {

namespace {
bool Search(Presets<>* at, Presets<>* node, std::unordered_set<Presets<>*>& seen) {
    if (at == node) return true;
    // Nodes stay in `seen` after their branch, so a shared child is searched only once.
    if (!at || !seen.insert(at).second) return false;
    for (Presets<>* child : at->Children())
        if (Search(child, node, seen)) return true;
    return false;
}
}  // namespace

bool IsInTree(Presets<>* ancestor, Presets<>* node) {
    std::unordered_set<Presets<>*> seen;
    return Search(ancestor, node, seen);
}

}  // namespace Vantrel::Presets
