// Live editing of presets in development builds: while the game runs, a changed collection file
// under the resource folder is re-read into its asset, the consistency pass runs and Updated
// travels to the root, so preset components re-apply and uncached holders read the new value.
// A file that fails to parse, or whose child list would make the collection its own descendant,
// is reported and the old values stay.
#pragma once

#include "engine/scene/component.h"

namespace Vantrel::Presets {

class PresetFileWatcher final : public Engine::Component {
  public:
    // Seconds of real time between two looks at the files.
    static constexpr float PollInterval = 1.0f;

    // Adds a watcher that survives scene loads to the current world and remembers the files of
    // the collections loaded so far; does nothing in release builds (NDEBUG) or when one is
    // installed already. Returns the watcher or nullptr.
    static PresetFileWatcher* Install();
    // Looks at the file of every loaded collection now and re-reads the changed ones; returns
    // how many were re-read. The first look at a file only remembers its contents.
    static int CheckNow();
    // Forgets the remembered contents (tests that swap the resource folder).
    static void Forget();

  protected:
    void OnUpdate() override;

  private:
    float untilPoll_ = PollInterval;
};

}  // namespace Vantrel::Presets
