/*
 * Finds the main camera and converts between world units and pixels of whatever the camera draws
 * into. Both conversions and Aspect take their size from PixelWidth and PixelHeight, so setting a
 * target texture changes their results. The main camera is kept in static variables tied to the
 * world and its structure version.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/world.h"

namespace Engine {

void Camera::Fields(FieldVisitor& f) {
    f("_orthographicSize", _orthographicSize);
    f("_backgroundColor", _backgroundColor);
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    // Asked for many times a frame (every sound, every pointer query): the answer only changes
    // with the hierarchy, so it is kept until the next change of structure.
    static const World* cachedWorld = nullptr;
    static std::uint64_t cachedVersion = 0;
    static Ref<Camera> cached;
    // A kept camera that has been disabled leads to a fresh search. An empty result is never
    // reused, so a world without an enabled camera is searched at each call.
    if (cachedWorld == w && cachedVersion == w->StructureVersion() && cached && cached->Enabled())
        return cached.Get();
    Camera* first = nullptr;
    Camera* found = nullptr;
    for (Camera* c : w->FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->Owner().tag == "MainCamera") {
            found = c;
            break;
        }
        if (!first) first = c;
    }
    if (!found) found = first;
    cachedWorld = w;
    cachedVersion = w->StructureVersion();
    cached = found;
    return found;
}

int Camera::PixelWidth() const {
    return target_ ? target_->Width() : Screen::width();
}
int Camera::PixelHeight() const {
    return target_ ? target_->Height() : Screen::height();
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / h : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = transform().Position();
    // Pixels per world unit: size 5 on a height of 1000 gives 1000 / 10 = 100, so a point one unit
    // right of the camera lands 100 pixels right of centre. A size of zero or less falls back to
    // 1.
    const float ppu = _orthographicSize > 0 ? PixelHeight() / (2 * _orthographicSize) : 1.0f;
    return {(world.x - c.x) * ppu + PixelWidth() * 0.5f,
            (world.y - c.y) * ppu + PixelHeight() * 0.5f, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 c = transform().Position();
    const float ppu = _orthographicSize > 0 ? PixelHeight() / (2 * _orthographicSize) : 1.0f;
    return {(screen.x - PixelWidth() * 0.5f) / ppu + c.x,
            (screen.y - PixelHeight() * 0.5f) / ppu + c.y, screen.z + c.z};
}

void Camera::Render() {
    if (target_) ScreenCapture::RenderCamera(*this, *target_);
}

}  // namespace Engine
