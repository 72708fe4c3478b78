// A short tap of vibration for every break wave (stronger as a chain grows) and a longer one when
// the game is lost, when the player has vibration on. Silent where nothing vibrates.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

class BoardLogicController;

class BoardVibration : public Engine::Component {
  public:
    // Strength (0..1) and length of the tap for a break wave and for a lost game.
    static constexpr float BreakStrength = 0.35f;
    static constexpr int BreakMilliseconds = 40;
    static constexpr float GameOverStrength = 0.8f;
    static constexpr int GameOverMilliseconds = 350;

  protected:
    void OnCreate() override;

  private:
    void OnWaveBroke();
    static void Rumble(float strength, int milliseconds);

    Engine::Ref<BoardLogicController> logic_;
    int wave_ = 0;
    Engine::Subscription waveBroke_;
    Engine::Subscription turnEnded_;
    Engine::Subscription gameOver_;
};
