/*
 * Lets a message through or not by its tags, with the block list overruling the allow list.
 */
#include "debug/debugger_settings.h"

#include <algorithm>

namespace Vantrel::DDebug {

std::vector<std::string> DebuggerSettings::Active(const std::vector<TagAndActive>& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
        if (e.active) out.push_back(e.tag);
    return out;
}

bool DebuggerSettings::IsTagsAllowed(const std::vector<std::string>& tags) const {
    const auto has = [&](const std::string& t) {
        return std::find(tags.begin(), tags.end(), t) != tags.end();
    };
    const auto blocked = BlackList();
    if (std::any_of(blocked.begin(), blocked.end(), has)) return false;
    const auto allowed = WhiteList();
    // Inactive entries were dropped above, so a list with every entry switched off restricts
    // nothing.
    if (allowed.empty()) return true;
    return std::any_of(allowed.begin(), allowed.end(), has);
}

}  // namespace Vantrel::DDebug
