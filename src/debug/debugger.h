// A configurable debug output asset: filters a message by its tags, then writes it its own way.
#pragma once

#include <string>
#include <vector>

#include "debug/debugger_settings.h"
#include "debug/i_debugger.h"
#include "engine/assets/asset.h"

namespace Vantrel::DDebug {

class Debugger : public Engine::Asset, public IDebugger {
  public:
    void Fields(Engine::FieldVisitor& f) override { f("settings", settings); }

    // Drops a tagged message the filter refuses, hides the tags unless the settings print them,
    // then writes it.
    void Debug(const std::string& message, const Engine::Object* context,
               const std::vector<std::string>& tags) override;
    // Writes a message that passed the filter.
    virtual void WriteDebug(const std::string& message, const Engine::Object* context,
                            const std::vector<std::string>& tags) = 0;
    // "message - Context:[tag1,tag2]", or "message :[]" without a live context and tags.
    virtual std::string BuildString(const std::string& message, const Engine::Object* context,
                                    const std::vector<std::string>& tags) const;

    DebuggerSettings settings;
};

}  // namespace Vantrel::DDebug
