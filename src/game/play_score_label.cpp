/*
 * Shows score and best as text, rebuilt on enabling and when LevelManager raises one of its
 * events, not every frame. After a loss it also waits for a pointer press and then reloads the
 * active scene. The events are static and outlive this label, so OnDisable has to remove what
 * OnEnable subscribed.
 */
#include "game/play_score_label.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/game_manager.h"
#include "game/level_manager.h"

void PlayScoreLabel::Fields(Engine::FieldVisitor& f) {
    f("_label", _label);
    f("_restartDelay", _restartDelay);
}

void PlayScoreLabel::OnEnable() {
    Component::OnEnable();
    if (!_label) _label = GetComponent<Engine::Text>();
    // Copies score and state from a manager that already exists, since events raised before this
    // label was enabled were missed.
    if (LevelManager* level = LevelManager::Instance()) {
        score_ = level->Score();
        over_ = level->CurrentState() == LevelManager::State::GameOver;
    }
    LevelManager::OnScoreChanged.Subscribe(this, [this](int score) {
        score_ = score;
        Refresh();
    });
    LevelManager::GameOver.Subscribe(this, [this] {
        over_ = true;
        overSince_ = Engine::Time::time;
        Refresh();
    });
    LevelManager::GameContinued.Subscribe(this, [this] {
        over_ = false;
        Refresh();
    });
    LevelManager::GameStarted.Subscribe(this, [this] {
        score_ = 0;
        over_ = false;
        Refresh();
    });
    Refresh();
}

void PlayScoreLabel::OnDisable() {
    Component::OnDisable();
    LevelManager::OnScoreChanged.Unsubscribe(this);
    LevelManager::GameOver.Unsubscribe(this);
    LevelManager::GameContinued.Unsubscribe(this);
    LevelManager::GameStarted.Unsubscribe(this);
}

void PlayScoreLabel::Refresh() {
    if (!_label) return;
    const int best = MyGame::GameManager::BEST_SCORE;
    if (over_)
        _label->SetText(fmt::format("GAME OVER  {}\nBEST {}  -  tap to play again", score_, best));
    else
        _label->SetText(fmt::format("SCORE {}\nBEST {}", score_, best));
}

void PlayScoreLabel::OnUpdate() {
    Component::OnUpdate();
    // With the default delay of 0.6, after a loss at 10.0 a press at 10.5 is ignored and one at
    // 10.7 restarts.
    if (!over_ || Engine::Time::time - overSince_ < _restartDelay) return;
    if (!Engine::Input::GetPointerDown()) return;
    // Cleared before the load so that a further press does not ask for a second one.
    over_ = false;
    Engine::Scene* scene = Engine::World::Current().ActiveScene();
    MyGame::GameManager::LoadScene(scene ? scene->Name() : "Main", false);
}
