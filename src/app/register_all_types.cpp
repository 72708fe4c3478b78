#include "app/register_all_types.h"

#include "app/demo_orbit.h"
#include "app/play_reports.h"
#include "audio/register_audio_types.h"
#include "board/register_board_types.h"
#include "debug/register_debug_types.h"
#include "engine/assets/resources.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/type_catalog.h"
#include "engine/render/register_render_types.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/register_ui_types.h"
#include "game/register_game_types.h"
#include "object_essentials/register_object_essentials_types.h"
#include "presets/register_presets_types.h"
#include "routines/register_routine_types.h"
#include "screens/register_screens_types.h"
#include "startup/initialize_on_load_objects.h"
#include "startup/register_startup_types.h"
#include "ui_essentials/register_ui_essentials_types.h"

namespace Slidefall {

void RegisterAllTypes() {
    // Engine first: the libraries' classes derive from its components and assets.
    Engine::RegisterRenderTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAudioTypes();
    RegisterRoutineTypes();
    Vantrel::Presets::RegisterPresetsTypes();
    Vantrel::ObjectEssentials::RegisterObjectEssentialsTypes();
    // A different function from the engine's one of the same name above; the namespace picks which
    // is called, and both are needed.
    Vantrel::Audio::RegisterAudioTypes();
    Vantrel::DDebug::RegisterDebugTypes();
    Vantrel::Essentials::Infos::RegisterStartupTypes();
    Vantrel::Essentials::UI::RegisterUiEssentialsTypes();
    RegisterBoardTypes();
    RegisterGameTypes();
    // The string is the class name that scene and template files use, so changing it breaks files
    // that name this component.
    Engine::TypeCatalog::Instance().Register<DemoOrbit, Engine::Component>("DemoOrbit");
    MyGame::RegisterScreensTypes();
}

void CreateStartupObjects() {
    // Every preset collection (and what it refers to: the shapes' pictures, the break sounds) is
    // read with the load of each scene after the splash: a value first looked up at the first
    // break would otherwise read its collection in the middle of play, and reading them before
    // the splash would hold its first frame back by the decoding of every sprite.
    // Made after the first frame, these objects come when a run that starts at a later scene has
    // loaded it already: its presets are read now, inside the load the objects are made in.
    static Engine::Subscription presetsWithTheScene;
    auto& scenes = Engine::World::Current().Scenes();
    presetsWithTheScene = scenes.sceneLoaded.Connect([](Engine::Scene& scene) {
        if (scene.BuildIndex() != 0) Engine::Resources::LoadAllAssets("Presets");
    });
    if (const Engine::Scene* active = scenes.ActiveScene(); active && active->BuildIndex() != 0)
        Engine::Resources::LoadAllAssets("Presets");
    Vantrel::Essentials::Infos::InitializeOnLoadObjects::Create();
    AddPlayReports();
}

}  // namespace Slidefall
