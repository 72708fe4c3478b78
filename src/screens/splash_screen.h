// The splash scene's component: starts analytics at once and, after the splash duration, the
// advertising manager; then loads the play scene.
#pragma once

#include "engine/scene/component.h"
#include "presets/preset_value.h"

namespace MyGame {

class SplashScreen : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // A Routine: waits the splash duration, starts the advertising manager, loads "Main".
    Engine::Routine ShowSplash();
    // Loads the play scene behind a short fade.
    void ProceedToMainMenu();
    // Activates analytics with the API key of ProjectSettings.json ("analyticsApiKey").
    static void ActivateAnalytics();

    // How long the splash stays, in seconds ("SPLASH_DURATION").
    Vantrel::Presets::PresetValue<float> splashDuration{"SPLASH_DURATION", 1.0f};

  protected:
    void OnStart() override;
};

}  // namespace MyGame
