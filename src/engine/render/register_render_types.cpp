/*
 * Fills the two tables through which drawing classes and their files are found by name: the type
 * catalogue and the resource loaders.
 */
#include "engine/render/register_render_types.h"

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace Engine {

void RegisterRenderTypes() {
    TypeCatalog& c = TypeCatalog::Instance();
    c.Register<Renderer, Component>("Renderer");
    c.Register<Camera, Component>("Camera");
    // The class comes first, then its bases from the nearest up.
    c.Register<SpriteRenderer, Renderer, Component>("SpriteRenderer");
    c.Register<MeshRenderer, Renderer, Component>("MeshRenderer");
    c.Register<TextMesh, Renderer, Component>("TextMesh");
    c.Register<ParticleSystem, Renderer, Component>("ParticleSystem");
    // Lookups pass the kind's name: Font::Default() asks for "font", so it depends on this having
    // run.
    Resources::RegisterLoader("sprite", ".png", &Sprite::LoadFile);
    Resources::RegisterLoader("font", ".ttf", &Font::LoadFile);
}

}  // namespace Engine
