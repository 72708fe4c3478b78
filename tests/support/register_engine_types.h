// The engine's own component and asset classes, which every test program registers first.
#pragma once

#include "engine/audio/register_audio_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"

namespace SlidefallTest {
inline void RegisterEngineTypes() {
    Engine::RegisterRenderTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAudioTypes();
}
}  // namespace SlidefallTest
