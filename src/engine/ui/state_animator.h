// A state animator: named states with a length in seconds and property tracks (alpha, uniform
// scale, x/y position) keyed in seconds. One layer (0). Play(name) restarts a state; the current
// state's name and normalised time (elapsed / length, growing past 1 when a state does not loop)
// can be read back, which is how callers wait for a state to finish.
#pragma once

#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace Engine {

class StateAnimator final : public Component {
  public:
    struct State {
        std::string name;
        float length = 1;  // seconds
        float speed = 1;   // this state's speed multiplier
        bool loop = false;
        // Tracks; a curve without keys leaves its property alone.
        AnimationCurve alpha;  // CanvasGroup alpha, else the sprite's / graphic's colour alpha
        AnimationCurve scale;  // local scale x and y
        AnimationCurve positionX, positionY;  // anchored position on UI, else local position
        void Fields(FieldVisitor& f) {
            f("name", name);
            f("length", length);
            f("speed", speed);
            f("loop", loop);
            f("alpha", alpha);
            f("scale", scale);
            f("positionX", positionX);
            f("positionY", positionY);
        }
    };
    // The current state as seen on a layer.
    struct StateInfo {
        std::string name;
        float normalizedTime = 0;
        float length = 0;
        float speed = 1;            // the animator's speed
        float speedMultiplier = 1;  // the state's own speed
        bool loop = false;
        bool IsName(const std::string& n) const { return n == name; }
    };

    void Fields(FieldVisitor& f) override;

    // Starts state `name` at a normalised offset; an unknown name logs a warning and changes
    // nothing.
    void Play(const std::string& name, float normalizedTime = 0);
    // The current state on `layer` (only 0 exists; others throw OutOfRangeError).
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    // The current state's name and normalised time on `layer` (0; others throw OutOfRangeError).
    const std::string& CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool HasState(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<State>& States() { return _states; }
    // Advances the current state by dt seconds and applies its tracks (OnUpdate does this).
    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnUpdate() override;

  private:
    const State* Find(const std::string& name) const;
    void Apply();

    std::vector<State> _states;
    std::string _defaultState;
    float _speed = 1;
    bool _unscaledTime = false;
    int current_ = -1;
    float time_ = 0;  // seconds into the current state
};

}  // namespace Engine
