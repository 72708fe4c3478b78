/*
 * Fills the type catalogue in one call: the collections go first, through one function per value
 * family, then the data assets and components are registered directly. Collections and assets also
 * get a resource folder entry on the way, components do not.
 */
#include "presets/register_presets_types.h"

#include "engine/core/type_catalog.h"
#include "presets/bool_preset.h"
#include "presets/color_preset.h"
#include "presets/formatted_text_preset.h"
#include "presets/preset_file_watcher.h"
#include "presets/preset_type_registration.h"
#include "presets/sprite_preset.h"
#include "presets/value_assets.h"

namespace Vantrel::Presets {

void RegisterPresetsTypes() {
    using namespace Registration;
    using Engine::Ref;
    RegisterNumberPresets();
    RegisterTextPresets();
    RegisterColourPresets();
    RegisterGradientPresets();
    RegisterSpritePresets();
    RegisterSoundPresets();
    RegisterAnimationPresets();
    RegisterCurvePresets();
    RegisterVector2Presets();
    RegisterVector3Presets();

    RegisterAsset<AudioClipItem>("AudioClipItem");
    RegisterAsset<AudioClips>("AudioClips");
    RegisterAsset<Color>("Color");
    RegisterAsset<Colors>("Colors");
    RegisterAsset<SpriteItem>("SpriteItem");
    RegisterAsset<Sprites>("Sprites");
    RegisterAsset<String>("String");
    RegisterAsset<Strings>("Strings");

    // The third argument adds a typed base: ColorPreset answers to Preset<Engine::Color,
    // IColorable> as well as Preset<Engine::Color>.
    RegisterComponent<ColorPreset, Engine::Color, IColorable>("ColorPreset");
    RegisterComponent<SpritePreset, Ref<Engine::Sprite>, ISpritable>("SpritePreset");
    RegisterComponent<TextPreset, std::string, ITextable>("TextPreset");
    RegisterComponent<ValuePreset, float, ITextable>("ValuePreset");
    RegisterComponent<IntPreset, int, ITextable>("IntPreset");
    // With void, RegisterComponent lists Preset<bool> as the only typed base.
    RegisterComponent<BoolPreset, bool, void>("BoolPreset");
    // Registered directly because RegisterComponent would list a Preset base.
    Engine::TypeCatalog::Instance().Register<PresetFileWatcher, Engine::Component, Engine::Object>(
        "PresetFileWatcher");
}

}  // namespace Vantrel::Presets
