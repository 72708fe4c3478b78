// The play scene's plain score line until the real play screen exists: score and best score, a
// game-over notice, and a tap after the loss that reloads the scene for a new game.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

class PlayScoreLabel : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text shown now.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Text> _label;
    // Seconds after the loss before a tap restarts (the finger that lost is often still down).
    float _restartDelay = 0.6f;
    int score_ = 0;
    bool over_ = false;
    double overSince_ = 0;
};
