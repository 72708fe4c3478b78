/*
 * Sizes a UI image once, at the end of a frame after it starts, so that it spans a given width in
 * world units. The width is converted through the main camera and the root canvas, and the height
 * follows the sprite's proportions.
 */
#include "game/world_width_image.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void WorldWidthImage::Fields(Engine::FieldVisitor& f) {
    f("_worldWidth", _worldWidth);
}

void WorldWidthImage::OnStart() {
    Component::OnStart();
    StartRoutine(ResizeRoutine());
}

Engine::Routine WorldWidthImage::ResizeRoutine() {
    co_await Engine::EndOfFrame();
    Resize();
}

float WorldWidthImage::WorldToCanvasWidth(float w) const {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) throw Engine::InvalidOperationError("WorldWidthImage needs a main camera");
    const Engine::Vector2Int screen = Engine::Screen::Size();
    const float x0 = camera->ScreenToWorldPoint({0, 0, 0}).x;
    const float x1 =
        camera->ScreenToWorldPoint({static_cast<float>(screen.x), static_cast<float>(screen.y), 0})
            .x;
    // The canvas must sit on the topmost object itself; one further down the hierarchy is not
    // found and the call throws.
    Engine::Transform* root = const_cast<Engine::Transform&>(transform()).Root();
    const Engine::Canvas* canvas = root ? root->Owner().GetComponent<Engine::Canvas>() : nullptr;
    if (!canvas) throw Engine::InvalidOperationError("WorldWidthImage needs a canvas at its root");
    const float canvasWidth = canvas->RootFrame(screen).size.x;
    Engine::Log::Info(fmt::format("Canvas Width:{}", canvasWidth));
    // If the screen shows 9 world units across a canvas 1080 wide, a width of 3 becomes 1080 * 3 /
    // 9 = 360.
    return canvasWidth * w / std::fabs(x0 - x1);
}

void WorldWidthImage::Resize() {
    auto* image = GetComponent<Engine::Image>();
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!image || !rect) return;
    const float v = WorldToCanvasWidth(_worldWidth);
    Engine::Sprite* sprite = image->GetSprite();
    // A 200 by 100 sprite gives 0.5, so a width of 360 gets height 180; without a usable sprite
    // the image becomes square.
    const float ratio =
        sprite && sprite->Width() > 0 ? static_cast<float>(sprite->Height()) / sprite->Width() : 1;
    rect->SetSizeDelta({v, v * ratio});
    Engine::Log::Info(fmt::format("{}", v));
}
