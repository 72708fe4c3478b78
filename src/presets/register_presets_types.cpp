#include "presets/register_presets_types.h"

#include "engine/core/type_catalog.h"
#include "presets/animation_clip_presets.h"
#include "presets/animation_clips_presets.h"
#include "presets/audio_clip_item.h"
#include "presets/audio_clip_presets.h"
#include "presets/audio_clips.h"
#include "presets/audio_clips_presets.h"
#include "presets/bool_preset.h"
#include "presets/bool_presets.h"
#include "presets/color_asset.h"
#include "presets/color_preset.h"
#include "presets/color_presets.h"
#include "presets/colors.h"
#include "presets/colors_presets.h"
#include "presets/curve_presets.h"
#include "presets/gradient_presets.h"
#include "presets/gradients_presets.h"
#include "presets/int_preset.h"
#include "presets/preset_file_watcher.h"
#include "presets/preset_server.h"
#include "presets/scriptable_utils.h"
#include "presets/sprite_item.h"
#include "presets/sprite_preset.h"
#include "presets/sprite_presets.h"
#include "presets/sprites.h"
#include "presets/sprites_presets.h"
#include "presets/string_asset.h"
#include "presets/strings.h"
#include "presets/text_preset.h"
#include "presets/text_presets.h"
#include "presets/texts_presets.h"
#include "presets/tween_animation_presets.h"
#include "presets/value_preset.h"
#include "presets/value_presets.h"
#include "presets/vector2_int_presets.h"
#include "presets/vector2_presets.h"
#include "presets/vector3_int_presets.h"
#include "presets/vector3_presets.h"

namespace Vantrel::Presets {

namespace {

// A collection class answers to every contract a reader may ask for, typed and untyped.
template <class C, class T>
void RegisterCollection(const char* name) {
    Engine::TypeCatalog::Instance()
        .Register<C, DirectPresets<T>, Presets<T>, IPresets<T>, Presets<>, IPresets<>,
                  Engine::Asset, Engine::Object>(name);
    ScriptableUtils::RegisterFolder<C>();
    PresetServer::DeclareValueType<T>();
}

// A preset component answers to its typed bases, so PresetExtensions and searches find it.
template <class C, class T, class TJ>
void RegisterComponent(const char* name) {
    if constexpr (std::is_void_v<TJ>)
        Engine::TypeCatalog::Instance().Register<C, Preset<T>, Engine::Component, Engine::Object>(
            name);
    else
        Engine::TypeCatalog::Instance()
            .Register<C, Preset<T, TJ>, Preset<T>, Engine::Component, Engine::Object>(name);
}

template <class A>
void RegisterAsset(const char* name) {
    Engine::TypeCatalog::Instance().Register<A, Engine::Asset, Engine::Object>(name);
    ScriptableUtils::RegisterFolder<A>();
}

}  // namespace

void RegisterPresetsTypes() {
    using Engine::Ref;
    using std::vector;
    RegisterCollection<BoolPresets, bool>("BoolPresets");
    RegisterCollection<ValuePresets, float>("ValuePresets");
    RegisterCollection<TextPresets, std::string>("TextPresets");
    RegisterCollection<TextsPresets, vector<std::string>>("TextsPresets");
    RegisterCollection<ColorPresets, Engine::Color>("ColorPresets");
    RegisterCollection<ColorsPresets, vector<Engine::Color>>("ColorsPresets");
    RegisterCollection<GradientPresets, Engine::Gradient>("GradientPresets");
    RegisterCollection<GradientsPresets, vector<Engine::Gradient>>("GradientsPresets");
    RegisterCollection<CurvePresets, Engine::AnimationCurve>("CurvePresets");
    RegisterCollection<TweenAnimationPresets, TweenInfo>("TweenAnimationPresets");
    RegisterCollection<SpritePresets, Ref<Engine::Sprite>>("SpritePresets");
    RegisterCollection<SpritesPresets, vector<Ref<Engine::Sprite>>>("SpritesPresets");
    RegisterCollection<AudioClipPresets, Ref<Engine::AudioClip>>("AudioClipPresets");
    RegisterCollection<AudioClipsPresets, vector<Ref<Engine::AudioClip>>>("AudioClipsPresets");
    RegisterCollection<AnimationClipPresets, Engine::StateAnimator::State>("AnimationClipPresets");
    RegisterCollection<AnimationClipsPresets, vector<Engine::StateAnimator::State>>(
        "AnimationClipsPresets");
    RegisterCollection<Vector2Presets, Engine::Vector2>("Vector2Presets");
    RegisterCollection<Vector2IntPresets, Engine::Vector2Int>("Vector2IntPresets");
    RegisterCollection<Vector3Presets, Engine::Vector3>("Vector3Presets");
    RegisterCollection<Vector3IntPresets, Engine::Vector3Int>("Vector3IntPresets");

    RegisterAsset<AudioClipItem>("AudioClipItem");
    RegisterAsset<AudioClips>("AudioClips");
    RegisterAsset<Color>("Color");
    RegisterAsset<Colors>("Colors");
    RegisterAsset<SpriteItem>("SpriteItem");
    RegisterAsset<Sprites>("Sprites");
    RegisterAsset<String>("String");
    RegisterAsset<Strings>("Strings");

    RegisterComponent<ColorPreset, Engine::Color, IColorable>("ColorPreset");
    RegisterComponent<SpritePreset, Ref<Engine::Sprite>, ISpritable>("SpritePreset");
    RegisterComponent<TextPreset, std::string, ITextable>("TextPreset");
    RegisterComponent<ValuePreset, float, ITextable>("ValuePreset");
    RegisterComponent<IntPreset, int, ITextable>("IntPreset");
    RegisterComponent<BoolPreset, bool, void>("BoolPreset");
    Engine::TypeCatalog::Instance().Register<PresetFileWatcher, Engine::Component, Engine::Object>(
        "PresetFileWatcher");
}

}  // namespace Vantrel::Presets
