// Registration of the sprite preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/preset_type_registration.h"
#include "presets/sprite_presets.h"
#include "presets/sprites_presets.h"

namespace Vantrel::Presets {

template class Presets<Engine::Ref<Engine::Sprite>>;
template class DirectPresets<Engine::Ref<Engine::Sprite>>;
template class Presets<std::vector<Engine::Ref<Engine::Sprite>>>;
template class DirectPresets<std::vector<Engine::Ref<Engine::Sprite>>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterSpritePresets() {
    RegisterCollection<SpritePresets, Engine::Ref<Engine::Sprite>>("SpritePresets");
    RegisterCollection<SpritesPresets, std::vector<Engine::Ref<Engine::Sprite>>>("SpritesPresets");
}

}  // namespace Vantrel::Presets::Registration
