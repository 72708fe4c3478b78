// The tag filter of one debug output: an allow list, a block list, and whether tags are printed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace Vantrel::DDebug {

// A tag with a switch; inactive entries count as absent.
struct TagAndActive {
    std::string tag;
    bool active = true;
    void Fields(Engine::FieldVisitor& f) {
        f("tag", tag);
        f("active", active);
    }
};

class DebuggerSettings {
  public:
    void Fields(Engine::FieldVisitor& f) {
        f("_whiteList", _whiteList);
        f("_blackList", _blackList);
        f("_debugTags", _debugTags);
    }

    // False when a tag is on the block list; otherwise true when the allow list is empty or one
    // of `tags` is on it. Tags compare by exact text.
    bool IsTagsAllowed(const std::vector<std::string>& tags) const;
    // Whether the output prints the tags.
    bool DebugTags() const { return _debugTags; }
    // The active tags of each list, in list order.
    std::vector<std::string> WhiteList() const { return Active(_whiteList); }
    std::vector<std::string> BlackList() const { return Active(_blackList); }

    std::vector<TagAndActive> _whiteList;
    std::vector<TagAndActive> _blackList;
    bool _debugTags = false;

  private:
    static std::vector<std::string> Active(const std::vector<TagAndActive>& list);
};

}  // namespace Vantrel::DDebug
