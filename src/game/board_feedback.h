// What the board tells the player about each break and each refused move: a "+N" label rising
// from the middle of every wave, a "Chain xK" label from the second wave of a turn on, its own
// label for a rainbow chain, and a short nudge with a soft sound for a move that cannot be made.
// The chain labels are the turn's headline: the largest text, popping in with their wave's break
// sound, over the empty rows above the shapes that stay. Sits on the board's object beside the
// turn pipeline and the input it listens to.
#pragma once

#include <fmt/format.h>

#include <string>

#include "board/board_logic_controller.h"
#include "board/floating_label.h"
#include "board/points_feedback.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/board_input_controller.h"
#include "presets/preset_value.h"

class BoardFeedback : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // The text of the chain label of wave `index` (2 and up).
    static std::string ChainText(int index) { return fmt::format("Chain \u00D7{}", index); }
    // The text of the label of a wave with a rainbow chain.
    static constexpr const char* RainbowText = "Rainbow chain!";
    // Nudges started since this component was made.
    int Nudges() const { return nudges_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnWaveBreaking(const BoardLogicController::BreakWave& wave);
    void OnWaveScored(const BoardLogicController::BreakWave& wave);
    // Where a chain label of `wave` starts: centred on the board, a quarter of a row over the
    // row above both the highest shape that stays and the wave (whose points rise from there),
    // and no higher than just over the board's top edge.
    Engine::Vector3 ChainPlace(const BoardLogicController::BreakWave& wave);
    void SpawnLabel(const std::string& text, Engine::Vector3 at, Engine::Color color);
    void OnMoveRefused(Shape* shape, int direction);
    Engine::Routine Nudge(Engine::Ref<Shape> shape, int direction);

    Engine::Ref<PointsFeedback> _pointsTemplate;
    Engine::Ref<FloatingLabel> _chainTemplate;
    Engine::Color _rainbowColor{1.0f, 0.44f, 0.71f, 1};

    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _refusedClip{
        "MOVE_REFUSED", {}, true};
    // Seconds of the nudge there and back, and how far it goes in tiles (live-editable).
    Vantrel::Presets::PresetValue<float> _nudgeTime{"NUDGE_TIME", 0.12f, false};
    Vantrel::Presets::PresetValue<float> _nudgeDistance{"NUDGE_DISTANCE", 0.12f, false};

    Engine::Subscription breaking_, scored_, refused_;  // while enabled
    Engine::Ref<BoardInputController> input_;
    int nudges_ = 0;
};
