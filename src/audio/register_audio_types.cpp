/*
 * Enters the audio types in the engine's catalogue under fixed string names, each with the base
 * types it can be handled as, and makes the shared click handler callable by name.
 */
#include "audio/register_audio_types.h"

#include "audio/audio_settings.h"
#include "audio/background_music.h"
#include "audio/music_button.h"
#include "audio/sound_button.h"
#include "engine/core/type_catalog.h"
#include "engine/ui/ui_actions.h"

namespace Vantrel::Audio {

void RegisterAudioTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    c.Register<AudioSettings, Engine::Asset>("AudioSettings");
    // Both switches list ToggleButtonBase, the type the click action below is registered for.
    c.Register<MusicButton, ToggleButtonBase, Engine::Component>("MusicButton");
    c.Register<SoundButton, ToggleButtonBase, Engine::Component>("SoundButton");
    c.Register<BackgroundMusic, Engine::Component>("BackgroundMusic");
    // For click lists of buttons on other objects.
    Engine::UIActions::Register<ToggleButtonBase>("OnPointerClick",
                                                  &ToggleButtonBase::OnPointerClick);
}

}  // namespace Vantrel::Audio
