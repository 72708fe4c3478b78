// The preset components' fixture: a world with one collection of each kind the components read
// (colours, numbers, texts, switches and sprites), each served by the preset server.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presets/bool_preset.h"
#include "presets/bool_presets.h"
#include "presets/color_preset.h"
#include "presets/color_presets.h"
#include "presets/element_adapters.h"
#include "presets/formatted_text_preset.h"
#include "presets/preset_extensions.h"
#include "presets/preset_format.h"
#include "presets/sprite_preset.h"
#include "presets/sprite_presets.h"
#include "presets/text_presets.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"
#include "support/headless_app.h"

namespace ComponentsTesting {

using namespace Vantrel::Presets;
using Engine::Color;

inline const Color kTeal{0.1f, 0.6f, 0.6f, 1};
inline const Color kCoral{1, 0.35f, 0.37f, 1};

class ComponentsTest : public PresetsTest::PresetsFixture {
  protected:
    // A world, and one collection of each kind served by the preset server.
    ComponentsTest();
    ~ComponentsTest() override;
    void SetUp() override;
    void TearDown() override;
    Engine::SceneObject* Object(const char* name = "Element") {
        return app_->World().CreateObject(name);
    }
    template <class P>
    P* AddPreset(Engine::SceneObject* o, const char* key) {
        auto* p = o->AddComponent<P>();
        p->info.key = key;
        return p;
    }
    // Changes an own entry and runs the collection's pass, as a live edit does.
    template <class C, class V>
    static void Edit(C& c, V value) {
        c.keyAndValues[0].value = value;
        c.OnValidate();
    }

    std::unique_ptr<SlidefallTest::HeadlessApp> app_;
    std::unique_ptr<ColorPresets> colors_;
    std::unique_ptr<ValuePresets> values_;
    std::unique_ptr<TextPresets> texts_;
    std::unique_ptr<BoolPresets> bools_;
    std::unique_ptr<SpritePresets> sprites_;
    std::unique_ptr<Engine::Sprite> sprite_, other_;
};

}  // namespace ComponentsTesting
