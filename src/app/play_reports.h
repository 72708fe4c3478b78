// The game's state reports (Engine::StateReport): the board as text and where its cells are on
// the screen, the score and the best, the next row, the card in front and its buttons, the
// first-game hint. Tests that drive the game from outside read them.
#pragma once

namespace Slidefall {
void AddPlayReports();
}  // namespace Slidefall
