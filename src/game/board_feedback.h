// What the board tells the player about each break: a "+N" label rising from the middle of every
// wave, a "Chain xK" label from the second wave of a turn on, and its own label for a rainbow
// chain. Sits on the board's object beside the turn pipeline it listens to.
#pragma once

#include <fmt/format.h>

#include <string>

#include "board/board_logic_controller.h"
#include "board/floating_label.h"
#include "board/points_feedback.h"
#include "engine/scene/component.h"

class BoardFeedback : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // The text of the chain label of wave `index` (2 and up).
    static std::string ChainText(int index) { return fmt::format("Chain \u00D7{}", index); }
    static constexpr const char* RainbowText = "Rainbow chain!";

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnWaveBroke(const BoardLogicController::BreakWave& wave);
    void SpawnLabel(const std::string& text, Engine::Vector3 at, Engine::Color color);

    Engine::Ref<PointsFeedback> _pointsTemplate;
    Engine::Ref<FloatingLabel> _chainTemplate;
    // How far above the points the chain label starts, in tiles.
    float _chainOffset = 0.9f;
    Engine::Color _rainbowColor{1.0f, 0.44f, 0.71f, 1};

    Engine::Ref<BoardLogicController> subscribed_;
};
