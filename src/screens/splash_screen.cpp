/*
 * Starts a timed routine and analytics together, then leaves for the play scene when the time is
 * up. Analytics does not wait for the splash to end.
 */
#include "screens/splash_screen.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/analytics.h"
#include "game/game_manager.h"
#include "screens/ads_manager.h"

namespace MyGame {

void SplashScreen::Fields(Engine::FieldVisitor& f) {
    f("splashDuration", splashDuration);
}

void SplashScreen::OnStart() {
    Component::OnStart();
    StartRoutine(ShowSplash());
    ActivateAnalytics();
}

Engine::Routine SplashScreen::ShowSplash() {
    // The preset is read once, as the wait begins.
    co_await Engine::WaitSeconds(splashDuration.Value());
    // The advertising manager is asked for only after the wait; with or without it, the play scene
    // loads.
    if (AdsManager::Instance()) Engine::Log::Info("AdsManager initialized after Splash Screen.");
    ProceedToMainMenu();
}

void SplashScreen::ProceedToMainMenu() {
    GameManager::LoadScene("Main", GameManager::Cover::Fade);
}

void SplashScreen::ActivateAnalytics() {
    Engine::Analytics::Options options;
    options.firstActivationIsUpdate = false;
    Engine::Analytics::Activate(Engine::Application::Setting("analyticsApiKey"), options);
}

}  // namespace MyGame
