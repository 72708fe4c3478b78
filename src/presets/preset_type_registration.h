// How the presets library registers its classes in the type catalogue. The registration is spread
// over several units (register_*_presets.cpp), because every collection, asset and component class
// instantiates its field readers, writers and cloners where it is registered.
#pragma once

#include <type_traits>

#include "engine/core/type_catalog.h"
#include "presets/direct_presets.h"
#include "presets/i_presets.h"
#include "presets/preset.h"
#include "presets/preset_server.h"
#include "presets/presets.h"
#include "presets/scriptable_utils.h"

namespace Vantrel::Presets::Registration {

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

void RegisterNumberPresets();
void RegisterTextPresets();
void RegisterColourPresets();
void RegisterGradientPresets();
void RegisterSpritePresets();
void RegisterSoundPresets();
void RegisterAnimationPresets();
void RegisterCurvePresets();
void RegisterVector2Presets();
void RegisterVector3Presets();

}  // namespace Vantrel::Presets::Registration
