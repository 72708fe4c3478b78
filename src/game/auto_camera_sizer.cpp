/*
 * Sets the camera's orthographic size from the screen's aspect, by way of a width looked up in the
 * table. OnCreate calls Init, which may be called again until it succeeds. After that, changes to
 * the table or the screen do not resize the camera.
 */
#include "game/auto_camera_sizer.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/platform/screen.h"

void AutoCameraSizer::Fields(Engine::FieldVisitor& f) {
    f("_aspectAndWidths", _aspectAndWidths);
}

void AutoCameraSizer::OnCreate() {
    Component::OnCreate();
    Init();
}

void AutoCameraSizer::Init() {
    if (initialized_) return;
    _camera = GetComponent<Engine::Camera>();
    if (!_camera) return;
    if (_aspectAndWidths.empty()) {
        Engine::Log::Warning("AutoCameraSizer has no aspect table; the camera keeps its size");
        return;
    }
    const Engine::Vector2Int screen = Engine::Screen::Size();
    const float aspect = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    // The orthographic size is half the visible height: aspect 2 and width 10 show a height of 20,
    // so the size is 10.
    _camera->SetOrthographicSize(aspect * GetWidthForCurrentAspectRatio() * 0.5f);
    initialized_ = true;
}

float AutoCameraSizer::GetWidthForCurrentAspectRatio() const {
    const Engine::Vector2Int screen = Engine::Screen::Size();
    return GetWidthForAspectRatio(static_cast<float>(screen.y) / static_cast<float>(screen.x));
}

float AutoCameraSizer::GetWidthForAspectRatio(float aspect) const {
    const auto& table = _aspectAndWidths;
    if (table.empty()) throw Engine::OutOfRangeError("AutoCameraSizer: the aspect table is empty");
    // Rows must be sorted by rising aspect, as the scan stops at the first one not below the given
    // aspect. With rows (1.5, 8) and (2, 10), aspect 1.75 gives t = 0.5 and width 9.
    std::size_t k = 0;
    while (k < table.size() && table[k].aspect < aspect) ++k;
    if (k == 0) return table.front().width;
    if (k == table.size()) return table.back().width;
    const AspectAndWidth& lo = table[k - 1];
    const AspectAndWidth& hi = table[k];
    const float span = hi.aspect - lo.aspect;
    const float t = span == 0 ? 0 : Engine::Mathf::Clamp01((aspect - lo.aspect) / span);
    Engine::Log::Verbose(fmt::format("N:{} Base Index:{}", t, k - 1));
    return lo.width + (hi.width - lo.width) * t;
}
