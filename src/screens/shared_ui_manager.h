// SharedUIManager: the screens that outlive a scene (loading screen, pop-up, rating prompt,
// consent), kept by one instance made from the start-up objects before the first scene. It puts
// the loading screen, or the same screen without its words as a short fade, in front of scene
// loads that ask for it.
#pragma once

#include "engine/core/event.h"
#include "routines/singleton.h"
#include "screens/consent_panel.h"
#include "screens/loading_panel.h"
#include "screens/pop_up_panel.h"
#include "screens/store/rating_pop_up.h"

namespace MyGame {

class SharedUIManager : public Singleton<SharedUIManager> {
  public:
    // The editor-set fields: _loadingPanel, _ratingPopUp, _popUpPanel, _consentPanel.
    void Fields(Engine::FieldVisitor& f) override;

    // The live instance's screens; null without an instance.
    static MyGame::LoadingPanel* LoadingPanel();
    static Vantrel::Store::RatingPopUp* RatingPopUp();
    static MyGame::PopUpPanel* PopUpPanel();
    static MyGame::ConsentPanel* ConsentPanel();

    Engine::Ref<MyGame::LoadingPanel> _loadingPanel;
    Engine::Ref<Vantrel::Store::RatingPopUp> _ratingPopUp;
    Engine::Ref<MyGame::PopUpPanel> _popUpPanel;
    Engine::Ref<MyGame::ConsentPanel> _consentPanel;

  protected:
    // Installs the loading-screen hook and the rating prompt's game count.
    void OnInit() override;
    void OnDestroy() override;

  private:
    bool ShowLoadingThen(std::function<void()> load, bool words);
    bool hideLoadingAfterLoad_ = false;
    Engine::Subscription sceneLoaded_;
};

}  // namespace MyGame
