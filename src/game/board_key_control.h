// The board with keys or a pad: a selection ring moves over the board's shapes (up and down
// between rows, left and right between the shapes of a row); Confirm picks the selected shape,
// left and right then slide it a column at a time, Confirm drops it and Back puts it back. The
// ring is drawn only while the player uses keys, and while no card covers the board. Confirm
// during a turn picks the selected shape as soon as the turn is over.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class BoardInputController;
class Shape;

class BoardKeyControl : public Engine::Component {
  public:
    // Set by the screens: whether a card is up (keys then belong to the card).
    static inline std::function<bool()> CardShowing;

    void Fields(Engine::FieldVisitor& f) override;

    // The shape under the ring, or nullptr.
    Shape* Selected() const { return selected_.Get(); }
    // A pick waiting for the turn to end, or nullptr.
    Shape* PickAfterTurn() const { return pickAfterTurn_.Get(); }
    // Whether the ring is drawn now.
    bool RingShown() const { return _ring && _ring->Enabled(); }

  protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BoardInputController* Input();
    // Moves the ring to the nearest shape in the next row up (+1) or down (-1) that has shapes.
    void SelectRow(int direction);
    // Moves the ring to the next shape of the row on the left (-1) or right (+1).
    void SelectInRow(int direction);
    // Keeps a selection: a broken or vanished shape hands the ring to the nearest one.
    void KeepSelection();
    std::vector<Shape*> Shapes();

    Engine::Ref<Engine::SpriteRenderer> _ring;
    Vantrel::Presets::PresetValue<std::vector<Engine::Ref<Engine::Sprite>>> _ringSprites{
        "SELECTION_SPRITES", {}, true};

    Engine::Ref<BoardInputController> input_;
    Engine::Ref<Shape> selected_;
    Engine::Ref<Shape> pickAfterTurn_;
    // While enabled: a pick still waiting when the app loses the focus is dropped.
    Engine::Subscription focusChanged_;
    Engine::Vector2 lastAt_;  // where the selection was, for handing it on
};
