/*
 * Plays one named state at a time by sampling its curves and writing the values to components on
 * the same object. The whole playback state is current_, an index into _states, and time_, the
 * seconds elapsed. Play sets both and Advance moves time_ on; each ends in Apply, so the new pose
 * shows without waiting for another update.
 */
#include "engine/ui/state_animator.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void StateAnimator::Fields(FieldVisitor& f) {
    f("_states", _states);
    f("_defaultState", _defaultState);
    f("_speed", _speed);
    f("_unscaledTime", _unscaledTime);
}

const StateAnimator::State* StateAnimator::Find(const std::string& name) const {
    for (const State& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

// The default starts only while no state has been played, so enabling the object again resumes
// from the kept time_. Find is asked first to spare a missing default the warning in Play.
void StateAnimator::OnEnable() {
    Component::OnEnable();
    if (current_ < 0 && !_defaultState.empty() && Find(_defaultState)) Play(_defaultState);
}

void StateAnimator::Play(const std::string& name, float normalizedTime) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name != name) continue;
        current_ = static_cast<int>(i);
        // The offset is a fraction of the length: 0.5 in a 2-second state starts at 1 second.
        time_ = normalizedTime * _states[i].length;
        Apply();
        return;
    }
    Log::Warning(fmt::format("StateAnimator on {}: no state \"{}\"", Owner().Name(), name));
}

StateAnimator::StateInfo StateAnimator::GetCurrentStateInfo(int layer) const {
    if (layer != 0)
        throw OutOfRangeError(fmt::format("StateAnimator has one layer; asked for {}", layer));
    StateInfo info;
    info.speed = _speed;
    if (current_ < 0) return info;
    const State& s = _states[static_cast<std::size_t>(current_)];
    info.name = s.name;
    info.length = s.length;
    info.speedMultiplier = s.speed;
    info.loop = s.loop;
    // time_ is not wrapped, even for loops: 5 seconds into a 2-second loop reads 2.5. A state
    // without length reads 1, which avoids the division and counts as finished.
    info.normalizedTime = s.length > 0 ? time_ / s.length : 1.0f;
    return info;
}

const std::string& StateAnimator::CurrentStateName(int layer) const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    if (layer != 0)
        throw OutOfRangeError(fmt::format("StateAnimator has one layer; asked for {}", layer));
    return current_ < 0 ? none : _states[static_cast<std::size_t>(current_)].name;
}

float StateAnimator::NormalizedTime(int layer) const {
    return GetCurrentStateInfo(layer).normalizedTime;
}

void StateAnimator::Advance(float dt) {
    // States() hands out the list for editing, so the index may have fallen off its end since
    // Play.
    if (current_ < 0 || current_ >= static_cast<int>(_states.size())) return;
    time_ += Motion::Speed(dt * _speed * _states[static_cast<std::size_t>(current_)].speed);
    Apply();
}

void StateAnimator::OnUpdate() {
    Component::OnUpdate();
    Advance(_unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void StateAnimator::Apply() {
    if (current_ < 0) return;
    const State& s = _states[static_cast<std::size_t>(current_)];
    float t = time_;
    if (s.length > 0)
        t = s.loop ? std::fmod(std::max(0.0f, time_), s.length) : std::clamp(time_, 0.0f, s.length);
    if (s.alpha.Length() > 0) {
        const float a = s.alpha.Evaluate(t);
        // Just one target takes the alpha, and a CanvasGroup comes first because it fades the
        // whole subtree.
        if (auto* g = GetComponent<CanvasGroup>()) {
            g->SetAlpha(a);
        } else if (auto* r = GetComponent<SpriteRenderer>()) {
            Color c = r->GetColor();
            c.a = a;
            r->SetColor(c);
        } else if (auto* gr = GetComponent<Graphic>()) {
            Color c = gr->GetColor();
            c.a = a;
            gr->SetColor(c);
        }
    }
    Transform& tr = transform();
    if (s.scale.Length() > 0) {
        const float k = s.scale.Evaluate(t);
        tr.SetLocalScale({k, k, tr.LocalScale().z});
    }
    if (s.positionX.Length() > 0 || s.positionY.Length() > 0) {
        auto* rt = GetComponent<RectTransform>();
        // Starts from the present position so that an axis without keys keeps its value.
        Vector2 p = rt ? rt->AnchoredPosition() : tr.LocalPosition().XY();
        if (s.positionX.Length() > 0) p.x = s.positionX.Evaluate(t);
        if (s.positionY.Length() > 0) p.y = s.positionY.Evaluate(t);
        if (rt)
            rt->SetAnchoredPosition(p);
        else
            tr.SetLocalPosition({p.x, p.y, tr.LocalPosition().z});
    }
}

}  // namespace Engine
