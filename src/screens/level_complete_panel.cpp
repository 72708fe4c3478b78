#include "screens/level_complete_panel.h"

#include "routines/extensions.h"

namespace MyGame {

void LevelCompletePanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_text", _text);
    f("_wishWords", _wishWords);
}

void LevelCompletePanel::Show(bool animate, Callback completed) {
    // An empty list is a fault of the editor data; GetRandom reports it before anything shows.
    if (_text) _text->SetText(Extensions::GetRandom(_wishWords));
    Panel::Show(animate, std::move(completed));
}

}  // namespace MyGame
