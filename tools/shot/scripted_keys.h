// The screenshot tool's keyboard: the real platform underneath, with key presses fed in at chosen
// frames after the platform's own events, as a player's would arrive.
#pragma once

#include <map>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/platform.h"

class ScriptedKeys final : public Engine::Platform {
  public:
    explicit ScriptedKeys(Engine::Platform& inner) : inner_(inner) {}

    // Presses `key` in frame `frame` (1 is the first) and lets it go in the next.
    void At(long frame, Engine::KeyCode key) { presses_[frame].push_back(key); }

    void PollEvents(Engine::World& world) override {
        inner_.PollEvents(world);
        ++frame_;
        for (Engine::KeyCode k : held_) Engine::Input::KeyReleased(k);
        held_.clear();
        if (auto it = presses_.find(frame_); it != presses_.end())
            for (Engine::KeyCode k : it->second) {
                Engine::Input::KeyPressed(k);
                held_.push_back(k);
            }
    }
    double FrameDelta() override { return inner_.FrameDelta(); }
    void Render(Engine::World& world) override { inner_.Render(world); }
    void Pace(double idleSeconds) override { inner_.Pace(idleSeconds); }
    Engine::Vector2Int ScreenSize() const override { return inner_.ScreenSize(); }
    Engine::AudioBackend& Audio() override { return inner_.Audio(); }
    bool OpenURL(const std::string& url) override { return inner_.OpenURL(url); }
    Shared ShareText(const std::string& text) override { return inner_.ShareText(text); }
    bool IsHeadless() const override { return inner_.IsHeadless(); }
    bool HasFocus() const override { return inner_.HasFocus(); }
    bool Rumble(float strength, int milliseconds) override {
        return inner_.Rumble(strength, milliseconds);
    }

  private:
    Engine::Platform& inner_;
    std::map<long, std::vector<Engine::KeyCode>> presses_;
    std::vector<Engine::KeyCode> held_;
    long frame_ = 0;
};
