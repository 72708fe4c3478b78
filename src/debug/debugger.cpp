/*
 * Filters a message by its tags, then passes it to the subclass's WriteDebug, which can use
 * BuildString for the text.
 */
#include "debug/debugger.h"

namespace Vantrel::DDebug {

void Debugger::Debug(const std::string& message, const Engine::Object* context,
                     const std::vector<std::string>& tags) {
    // Untagged messages skip the filter, so even a filled allow list lets them through.
    if (!tags.empty() && !settings.IsTagsAllowed(tags)) return;
    if (!settings.DebugTags()) {
        WriteDebug(message, context, {});
        return;
    }
    WriteDebug(message, context, tags);
}

std::string Debugger::BuildString(const std::string& message, const Engine::Object* context,
                                  const std::vector<std::string>& tags) const {
    std::string out = message + " ";
    if (context) out += "- " + context->Name();
    out += ":[";
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (i) out += ",";
        out += tags[i];
    }
    out += "]";
    return out;
}

}  // namespace Vantrel::DDebug
