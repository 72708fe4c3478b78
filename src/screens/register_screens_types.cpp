/*
 * Fills two tables: the type catalog, which ties each screen class to a name and its base classes,
 * and the UI action table, which ties a class and a handler name to a method. Panels go through a
 * helper that supplies their shared bases; the other components and the one asset name theirs
 * directly. The type entries are made on each call, the handlers only on the first, so new type
 * entries belong above the guard and new handlers below it.
 */
#include "screens/register_screens_types.h"

#include "engine/core/type_catalog.h"
#include "engine/ui/ui_actions.h"
#include "screens/ads_manager.h"
#include "screens/card_navigator.h"
#include "screens/consent_panel.h"
#include "screens/continue_panel.h"
#include "screens/daily_button.h"
#include "screens/daily_game_over.h"
#include "screens/daily_header.h"
#include "screens/daily_stats_line.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/level_complete_panel.h"
#include "screens/loading_panel.h"
#include "screens/menu_panel.h"
#include "screens/more_panel.h"
#include "screens/nav_button.h"
#include "screens/pop_up_panel.h"
#include "screens/scene_loader.h"
#include "screens/screen_shot_manager.h"
#include "screens/settings_panel.h"
#include "screens/shared_ui_manager.h"
#include "screens/splash_screen.h"
#include "screens/statistics_panel.h"
#include "screens/store/favorite_button.h"
#include "screens/store/rating_button.h"
#include "screens/store/rating_pop_up.h"
#include "screens/store/store_settings.h"
#include "screens/time_out_progress_bar.h"

namespace MyGame {

namespace {
// Passes the same chain of bases for every panel, so T has to be a Panel; a component that is not
// one is registered directly below.
template <class T>
void RegisterPanel(Engine::TypeCatalog& c, const char* name) {
    using namespace Vantrel::Essentials::UI;
    c.Register<T, Panel, ShowHidable, Engine::Component>(name);
}
}  // namespace

void RegisterScreensTypes() {
    using Engine::Component;
    using Engine::UIActions;
    auto& c = Engine::TypeCatalog::Instance();
    // The library already has a class called UIManager; the game's one goes by its own name.
    c.Register<UIManager, Vantrel::Essentials::UI::UIManager, Component>("GameUIManager");
    // A new panel needs its header above and a line here. The name is plain text, so renaming the
    // class alone leaves the registered name as it was.
    RegisterPanel<GamePlayPanel>(c, "GamePlayPanel");
    RegisterPanel<GameOverPanel>(c, "GameOverPanel");
    RegisterPanel<ContinuePanel>(c, "ContinuePanel");
    RegisterPanel<MorePanel>(c, "MorePanel");
    RegisterPanel<StatisticsPanel>(c, "StatisticsPanel");
    RegisterPanel<SettingsPanel>(c, "SettingsPanel");
    // Declared in settings_panel.h beside SettingsPanel, so it has no header of its own in the
    // list above.
    RegisterPanel<ResetStatisticsPanel>(c, "ResetStatisticsPanel");
    RegisterPanel<MenuPanel>(c, "MenuPanel");
    RegisterPanel<LevelCompletePanel>(c, "LevelCompletePanel");
    // Has no handler below: its buttons take their actions from the view model, a new set for each
    // model shown.
    RegisterPanel<PopUpPanel>(c, "PopUpPanel");
    RegisterPanel<LoadingPanel>(c, "LoadingPanel");
    RegisterPanel<ConsentPanel>(c, "ConsentPanel");
    // Belongs to the store namespace, but its registered name leaves the namespace out, as do
    // those of the two store buttons and the store settings below.
    RegisterPanel<Vantrel::Store::RatingPopUp>(c, "RatingPopUp");
    c.Register<TimeOutProgressBar, Component>("TimeOutProgressBar");
    c.Register<CardNavigator, Component>("CardNavigator");
    c.Register<NavButton, Component>("NavButton");
    c.Register<DailyHeader, Component>("DailyHeader");
    c.Register<DailyButton, Component>("DailyButton");
    c.Register<DailyGameOver, Component>("DailyGameOver");
    c.Register<DailyStatsLine, Component>("DailyStatsLine");
    c.Register<SharedUIManager, Component>("SharedUIManager");
    c.Register<SplashScreen, Component>("SplashScreen");
    c.Register<SceneLoader, Component>("SceneLoader");
    c.Register<AdsManager, Component>("AdsManager");
    c.Register<ScreenShotManager, Component>("ScreenShotManager");
    c.Register<Vantrel::Store::RatingButton, Component>("RatingButton");
    c.Register<Vantrel::Store::FavoriteButton, Component>("FavoriteButton");
    // An asset and not a component, so its base is Engine::Asset.
    c.Register<Vantrel::Store::StoreSettings, Engine::Asset>("StoreSettings");

    // The handler table keeps every registration; once is enough.
    static bool actionsDone = false;
    // A second call gets this far, with the type entries made again, and leaves the handler table
    // alone.
    if (actionsDone) return;
    actionsDone = true;
    // The class is part of each entry, so handler names may repeat: OnClick appears for
    // DailyButton, RatingButton and FavoriteButton, and OnClickRestart for GameOverPanel and
    // MorePanel. The methods must be public, since their addresses are taken here.
    UIActions::Register<GamePlayPanel>("OnClickMore", &GamePlayPanel::OnClickMore);
    UIActions::Register<DailyButton>("OnClick", &DailyButton::OnClick);
    UIActions::Register<DailyGameOver>("OnClickShare", &DailyGameOver::OnClickShare);
    UIActions::Register<MorePanel>("OnClickStatistics", &MorePanel::OnClickStatistics);
    UIActions::Register<GameOverPanel>("OnClickStatistics", &GameOverPanel::OnClickStatistics);
    UIActions::Register<MorePanel>("OnClickSettings", &MorePanel::OnClickSettings);
    UIActions::Register<SettingsPanel>("OnClickReducedMotion",
                                       &SettingsPanel::OnClickReducedMotion);
    UIActions::Register<SettingsPanel>("OnClickAnimationSpeed",
                                       &SettingsPanel::OnClickAnimationSpeed);
    UIActions::Register<SettingsPanel>("OnClickVibration", &SettingsPanel::OnClickVibration);
    UIActions::Register<SettingsPanel>("OnClickResetStatistics",
                                       &SettingsPanel::OnClickResetStatistics);
    // This is the button that clears the figures; OnClickResetStatistics above only brings up the
    // card that asks.
    UIActions::Register<ResetStatisticsPanel>("OnClickConfirm",
                                              &ResetStatisticsPanel::OnClickConfirm);
    UIActions::Register<GameOverPanel>("OnClickRestart", &GameOverPanel::OnClickRestart);
    UIActions::Register<MorePanel>("OnClickRestart", &MorePanel::OnClickRestart);
    UIActions::Register<MorePanel>("OnClickHowToPlay", &MorePanel::OnClickHowToPlay);
    UIActions::Register<ContinuePanel>("OnClickContinue", &ContinuePanel::OnClickContinue);
    UIActions::Register<ContinuePanel>("OnClickClose", &ContinuePanel::OnClickClose);
    UIActions::Register<ConsentPanel>("OnClickYes", &ConsentPanel::OnClickYes);
    UIActions::Register<ConsentPanel>("OnClickNo", &ConsentPanel::OnClickNo);
    UIActions::Register<ConsentPanel>("OnClickPrivacy", &ConsentPanel::OnClickPrivacy);
    UIActions::Register<Vantrel::Store::RatingPopUp>("OnClickRate",
                                                     &Vantrel::Store::RatingPopUp::OnClickRate);
    UIActions::Register<Vantrel::Store::RatingPopUp>("OnClickLater",
                                                     &Vantrel::Store::RatingPopUp::OnClickLater);
    // Both store buttons end in RatingButton::OpenUrl, yet each needs its own entry because they
    // are separate classes.
    UIActions::Register<Vantrel::Store::RatingButton>("OnClick",
                                                      &Vantrel::Store::RatingButton::OnClick);
    UIActions::Register<Vantrel::Store::FavoriteButton>("OnClick",
                                                        &Vantrel::Store::FavoriteButton::OnClick);
}

}  // namespace MyGame
