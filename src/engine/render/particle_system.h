// A small CPU burst emitter: on Play it emits `_count` particles at once from the object's
// position, in a cone of `_spread` degrees around `_direction`, which fly under gravity and shrink
// and fade over their lifetime. Cheap enough for dozens of bursts at once (one quad per live
// particle).
#pragma once

#include <vector>

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Engine {

class ParticleSystem final : public Renderer {
  public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
        float spin = 0;
    };

    void Fields(FieldVisitor& f) override;

    // Seconds the system runs for one burst (how long a holder waits before removing it).
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    // The particles' texture (the material's texture); a plain square without one.
    Sprite* GetTexture() const { return _texture.Get(); }
    void SetTexture(Sprite* sprite) { DrawChanges::Assign(_texture, sprite); }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }

    // Emits a burst now (also restarts the duration).
    void Play();
    // Stops emitting; with clear the live particles vanish too.
    void Stop(bool clear = true);
    bool IsPlaying() const { return playing_; }
    // Whether particles are alive or the system is still within its duration.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Advances the simulation by dt seconds (OnUpdate does this with the frame's time).
    void Simulate(float dt);
    // Keeps the particles inside a world rectangle (a burst on a board stays on the board): one
    // that nears an edge fades out before any of it crosses, one that has left is dropped.
    void SetClipArea(Vector2 min, Vector2 max);
    void ClearClipArea() { clipped_ = false; }
    bool Clipped() const { return clipped_; }

    void Draw(const WorldDrawContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnUpdate() override;

  private:
    float _duration = 1;
    int _count = 12;
    float _lifetime = 0.6f;
    float _lifetimeRandom = 0.3f;  // fraction of the lifetime varied per particle
    float _speed = 3;
    float _speedRandom = 0.5f;
    float _spread = 360;    // degrees
    float _direction = 90;  // degrees, 90 = up
    float _gravity = 9;     // world units per second squared, downwards
    float _startSize = 0.25f;
    float _endSize = 0.05f;
    AnimationCurve _sizeOverLife;  // multiplies the size when it has keys (time 0..1)
    Gradient _colorOverLife;       // multiplies the colour over the life (time 0..1)
    Color _color;
    float _spin = 180;  // maximum degrees per second, random sign
    bool _playOnAwake = true;
    bool _loop = false;
    Ref<Sprite> _texture;

    // How far a particle's centre lies inside the clip area (negative: outside).
    float DepthInClip(Vector2 position) const;

    std::vector<Particle> particles_;
    bool clipped_ = false;
    Vector2 clipMin_, clipMax_;
    float time_ = 0;
    bool playing_ = false;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace Engine
