// The first game's lesson: once the opening row has risen, a hand drags a translucent copy of a
// shape to the column the move finder chooses (one that completes a row when there is one), with
// one line of text at the top of the play screen. It goes at the player's first move (or first
// pick) and is not shown again once a move was made; "How to play" on the pause card brings it
// back.
#pragma once

#include <optional>

#include "board/move_finder.h"
#include "engine/core/event.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class BoardInputController;
class BoardLogicController;
class Shape;

class FirstGameHint : public Engine::Component {
  public:
    // The preference that remembers the lesson was learnt (1 once a move was made).
    static constexpr const char* PrefKey = "HINT_SHOWN";

    void Fields(Engine::FieldVisitor& f) override;

    // Shows the hint as soon as the board is ready for a move (now, when it is).
    void ShowAgain();
    // Whether the lesson is still to be given (no move made since it was asked for).
    bool Pending() const { return pending_; }
    // Whether the hand is on screen.
    bool Showing() const { return showing_; }
    // The move being shown.
    const std::optional<BoardMove>& Move() const { return move_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    bool BoardReady();
    void Show();
    void Hide();
    void Animate();
    void OnShapeMoved();

    Engine::Ref<BoardLogicController> _logic;
    Engine::Ref<Engine::SpriteRenderer> _hand;
    Engine::Ref<Engine::SpriteRenderer> _ghost;
    Engine::Ref<Engine::SceneObject> _caption;  // the line of text (on the play screen)
    // Seconds of one drag of the hand, and the pause before it starts again (live-editable).
    Vantrel::Presets::PresetValue<float> _dragTime{"HINT_DRAG_TIME", 1.1f, false};
    Vantrel::Presets::PresetValue<float> _restTime{"HINT_REST_TIME", 0.6f, false};

    Engine::Ref<BoardInputController> input_;
    Engine::Subscription moved_;  // the first move ends the lesson; while enabled
    Engine::Ref<Shape> shape_;
    std::optional<BoardMove> move_;
    bool pending_ = false;
    bool showing_ = false;
    float time_ = 0;
};
