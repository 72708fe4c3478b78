// The base data asset of the object-essentials library.
#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "object_essentials/object_item.h"

namespace Vantrel::ObjectEssentials {

class ObjectScriptable : public Engine::Asset, public virtual IObjectItem {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("comment", comment);
        f("commentEditing", commentEditing);
    }
    // Returns the record to its build-time state; nothing calls it while the game runs.
    virtual void ResetOnBuild() {}
    // "<name> (<class>)": how records name themselves in log lines and bound texts.
    std::string ToString() const { return Name() + " (" + ClassName() + ")"; }

    // An author's note; no use at run time.
    std::string comment;
    bool commentEditing = false;
};

}  // namespace Vantrel::ObjectEssentials
