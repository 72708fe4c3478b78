/*
 * Emits bursts of square particles, moves them each update and turns the live ones into quads.
 * Play appends a burst, Simulate ages and removes particles and restarts a looping system, and
 * Draw derives size, colour and edge fading from each particle's age and place. Particles live in
 * world coordinates, so moving the object later does not drag them along. Changes to the live set
 * mark the picture as changed.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A tiny generator per system: bursts must not disturb the game's seeded random sequence.
float Next01(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

void ParticleSystem::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("_duration", _duration);
    f("_count", _count);
    f("_lifetime", _lifetime);
    f("_lifetimeRandom", _lifetimeRandom);
    f("_speed", _speed);
    f("_speedRandom", _speedRandom);
    f("_spread", _spread);
    f("_direction", _direction);
    f("_gravity", _gravity);
    f("_startSize", _startSize);
    f("_endSize", _endSize);
    f("_sizeOverLife", _sizeOverLife);
    f("_colorOverLife", _colorOverLife);
    f("_color", _color);
    f("_spin", _spin);
    f("_playOnAwake", _playOnAwake);
    f("_loop", _loop);
    f("_texture", _texture);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Mixing in the object's index gives systems different sequences although they share the same
    // initial seed.
    seed_ ^= static_cast<std::uint32_t>(Id().index * 2654435761u) | 1u;
    if (_playOnAwake) Play();
}

// Particles still alive from an earlier burst stay, and the new ones join them.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    const Vector3 origin = transform().Position();
    // The count asked for goes through Motion, which decides how many are emitted. With 0 the
    // system still counts as playing until its duration ends.
    const int n = Motion::ParticleCount(std::max(0, _count));
    particles_.reserve(particles_.size() + static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = {origin.x, origin.y};
        // The spread is centred on the direction: 90 with a spread of 360 gives angles from -90 up
        // to 270 degrees.
        const float angle = (_direction + (Next01(seed_) - 0.5f) * _spread) * kDegToRad;
        // The random factor lies around 1: speed 3 with a random share of 0.5 gives 1.5 to 4.5.
        const float speed = _speed * (1 + (Next01(seed_) * 2 - 1) * _speedRandom);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.01f, _lifetime * (1 + (Next01(seed_) * 2 - 1) * _lifetimeRandom));
        p.rotation = Next01(seed_) * 360;
        p.spin = (Next01(seed_) * 2 - 1) * _spin;
        particles_.push_back(p);
    }
    if (n > 0) DrawChanges::Mark();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear && !particles_.empty()) {
        particles_.clear();
        DrawChanges::Mark();
    }
}

void ParticleSystem::Simulate(float dt) {
    // With no time passed nothing ages, and the duration clock stands still as well.
    if (dt <= 0) return;
    if (!particles_.empty()) DrawChanges::Mark();  // they move, turn, shrink or die
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already acts on this step's
        // movement.
        p.velocity.y -= _gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removal follows the movement, so the particles left for Draw have an age below their
    // lifetime.
    std::erase_if(particles_, [this](const Particle& p) {
        return p.age >= p.lifetime || (clipped_ && DepthInClip(p.position) < 0);
    });
    if (playing_) {
        time_ += dt;
        if (time_ >= _duration) {
            // A looping system starts its next burst here, after the loop over the particles has
            // ended, because Play may reallocate the vector. It also sets the clock back to 0.
            if (_loop)
                Play();
            else
                playing_ = false;
        }
    }
}

void ParticleSystem::SetClipArea(Vector2 min, Vector2 max) {
    clipped_ = true;
    clipMin_ = min;
    clipMax_ = max;
}

// The distance to the nearest edge: in a 10 by 10 area from (0, 0), the point (2, 5) has depth 2
// and (-1, 5) has -1.
float ParticleSystem::DepthInClip(Vector2 p) const {
    return std::min(std::min(p.x - clipMin_.x, clipMax_.x - p.x),
                    std::min(p.y - clipMin_.y, clipMax_.y - p.y));
}

void ParticleSystem::OnUpdate() {
    Renderer::OnUpdate();
    Simulate(Time::deltaTime);
}

void ParticleSystem::Draw(const WorldDrawContext& ctx) {
    Texture* tex = _texture ? &_texture->GetTexture() : nullptr;
    // Only the horizontal scale counts, without its sign, so a mirrored object still gets
    // particles of positive size.
    const float scale = std::abs(transform().LossyScale().x);
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        // Sizes 0.25 and 0.05 give 0.15 at half the life, before the curve multiplies it.
        float size = (_startSize + (_endSize - _startSize) * t) * scale;
        if (_sizeOverLife.Length() > 0) size *= _sizeOverLife.Evaluate(t);
        Color c = _color * _colorOverLife.Evaluate(t);
        if (clipped_) {
            // Half the diagonal: the farthest a corner of the turning square reaches. Fading over
            // one more of it keeps the edge from cutting particles off hard.
            const float reach = size * 0.7072f;
            const float depth = DepthInClip(p.position);
            // For size 1 the reach is 0.7072: at that depth or less the particle is invisible, at
            // 1.4144 it has its full alpha, and halfway between it has half.
            c.a *= reach > 0 ? std::clamp((depth - reach) / reach, 0.0f, 1.0f) : 0.0f;
        }
        if (size <= 0 || c.a <= 0) continue;
        const Vector2 center = ctx.ToDevice({p.position.x, p.position.y, 0});
        const float half = size * ctx.PixelsPerUnit() / 2;
        const float a = p.rotation * kDegToRad;
        // The centre-to-corner offsets are sums and differences of these two. Unrotated, sn is 0
        // and the first corner is (-half, -half), the top left.
        const float cs = std::cos(a) * half, sn = std::sin(a) * half;
        DrawQuad q;
        q.texture = tex;
        // Device y points down, so the corners turn the other way round.
        q.pos = {Vector2{center.x - cs - sn, center.y + sn - cs},
                 Vector2{center.x + cs - sn, center.y - sn - cs},
                 Vector2{center.x + cs + sn, center.y - sn + cs},
                 Vector2{center.x - cs + sn, center.y + sn + cs}};
        q.color = c;
        ctx.Out().quads.push_back(q);
    }
}

}  // namespace Engine
