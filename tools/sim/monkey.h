// The monkey: whole games of the play scene driven by a seeded stream of random pointer events
// through the real input path (presses, drags of any length and speed, flicks inside one frame,
// releases off the board, taps on every button on screen, focus loss and return), with the ad
// provider answering at random. After every frame it checks what must hold whatever the player
// does, and reports each breach with its frame, the seed and the event before it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

struct MonkeyOptions {
    int games = 1;
    std::uint32_t seed = 1;
    // A game not over by then is restarted (and counted as capped).
    long maxFramesPerGame = 20000;
    // Every event on the error stream, as it is sent.
    bool trace = false;
};

// Plays the games and returns the report; `clean` is false when anything broke.
nlohmann::json RunMonkey(const MonkeyOptions& options, bool& clean);
