/*
 * Keeps the long-lived screens within reach through static getters and lends the loading screen to
 * the game manager. OnInit installs two hooks that show that screen, with or without its words,
 * and start the load once it is up; the scene-loaded handler then hides it. A flag links the two
 * halves, so a scene load that did not come through a hook leaves the screen alone.
 */
#include "screens/shared_ui_manager.h"

#include "engine/scene/world.h"
#include "game/game_manager.h"

namespace MyGame {

void SharedUIManager::Fields(Engine::FieldVisitor& f) {
    f("_loadingPanel", _loadingPanel);
    f("_ratingPopUp", _ratingPopUp);
    f("_popUpPanel", _popUpPanel);
    f("_consentPanel", _consentPanel);
}

MyGame::LoadingPanel* SharedUIManager::LoadingPanel() {
    return Instance() ? Instance()->_loadingPanel.Get() : nullptr;
}
Vantrel::Store::RatingPopUp* SharedUIManager::RatingPopUp() {
    return Instance() ? Instance()->_ratingPopUp.Get() : nullptr;
}
MyGame::PopUpPanel* SharedUIManager::PopUpPanel() {
    return Instance() ? Instance()->_popUpPanel.Get() : nullptr;
}
MyGame::ConsentPanel* SharedUIManager::ConsentPanel() {
    return Instance() ? Instance()->_consentPanel.Get() : nullptr;
}

void SharedUIManager::OnInit() {
    Singleton<SharedUIManager>::OnInit();
    GameManager::SetLoadingScreenHook(
        [this](std::function<void()> load) { return ShowLoadingThen(std::move(load), true); });
    GameManager::SetFadeHook(
        [this](std::function<void()> load) { return ShowLoadingThen(std::move(load), false); });
    // The rating prompt counts the games that reached the game-over screen.
    Vantrel::Store::RatingPopUp::GameCountProvider = [] {
        return GameManager::TOTAL_GAME_COUNT.Get();
    };
    sceneLoaded_ = Engine::World::Current().Scenes().sceneLoaded.Connect([this](Engine::Scene&) {
        if (!hideLoadingAfterLoad_) return;
        // Cleared first, so one covered load gives one hide.
        hideLoadingAfterLoad_ = false;
        if (auto* lp = _loadingPanel.Get(); lp && lp->Showing()) lp->Hide(true, nullptr);
    });
}

void SharedUIManager::OnDestroy() {
    Singleton<SharedUIManager>::OnDestroy();
    if (Instance() == this) {
        GameManager::SetLoadingScreenHook(nullptr);
        GameManager::SetFadeHook(nullptr);
        Vantrel::Store::RatingPopUp::GameCountProvider = nullptr;
    }
    // The handler captures this, so it has to go whichever instance is being destroyed.
    sceneLoaded_.Cancel();
}

// Returns false without a loading panel, and then load has not been run.
bool SharedUIManager::ShowLoadingThen(std::function<void()> load, bool words) {
    MyGame::LoadingPanel* lp = _loadingPanel.Get();
    if (!lp) return false;
    // Set before load can run, as the scene-loaded handler looks for it.
    hideLoadingAfterLoad_ = true;
    // Already up: the load need not wait, and the words stay as they are.
    if (lp->Showing()) {
        load();
        return true;
    }
    lp->SetWordsShown(words);
    // The load waits for the screen to be fully up, so the old scene never shows half-covered.
    lp->Show(true, std::move(load));
    return true;
}

}  // namespace MyGame
