/*
 * Creates the world and five one-entry collections, then registers each collection under its value
 * type, which is how components find it. The base set-up empties the registry, so it has to run
 * before the registrations.
 */
#include "components_fixture.h"

namespace ComponentsTesting {

// Out of line, so the collections' classes are destroyed by code compiled here once.
ComponentsTest::ComponentsTest() = default;
ComponentsTest::~ComponentsTest() = default;

void ComponentsTest::SetUp() {
    PresetsFixture::SetUp();
    app_ = std::make_unique<SlidefallTest::HeadlessApp>();
    colors_ = Make<ColorPresets, Color>({{"TINT", kTeal}});
    values_ = Make<ValuePresets, float>({{"SCORE", 12.6f}});
    texts_ = Make<TextPresets, std::string>({{"TITLE", std::string("Slidefall")}});
    bools_ = Make<BoolPresets, bool>({{"SHOW", false}});
    sprite_ = Engine::Sprite::Solid(4, 4, Color::White());
    other_ = Engine::Sprite::Solid(2, 2, Color::White());
    sprites_ = Make<SpritePresets, Engine::Ref<Engine::Sprite>>({{"ICON", sprite_.get()}});
    PresetServer::Set<Color>(colors_.get());
    PresetServer::Set<float>(values_.get());
    PresetServer::Set<std::string>(texts_.get());
    PresetServer::Set<bool>(bools_.get());
    PresetServer::Set<Engine::Ref<Engine::Sprite>>(sprites_.get());
}

void ComponentsTest::TearDown() {
    // The world goes while the collections are still served, because a preset destroyed without
    // its collection logs an error.
    app_.reset();
    PresetsFixture::TearDown();
}

}  // namespace ComponentsTesting
