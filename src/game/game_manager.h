// The process-wide game service: the stored best score and game count, and scene loading,
// optionally behind the loading screen that the screens register.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "routines/singleton.h"

namespace MyGame {

class GameManager : public Singleton<GameManager> {
  public:
    // The best score under "BEST_SCORE": reads the store; a write stores a higher value and
    // raises TopScoreChanged, and is ignored otherwise, so the best score never decreases.
    struct BestScore {
        // The stored best, or a higher one reached in the turn under way.
        int Get() const;
        operator int() const { return Get(); }  // NOLINT: reads like the stored value
        BestScore& operator=(int value);
        // A score reached in the turn under way: shown (and raised) at once, stored by Commit
        // with the turn's saved game, so that a kill in the middle of the turn leaves the best
        // and the saved game of one moment.
        void Reach(int score);
        // Stores what Reach kept in memory (at a turn's end, a game's end, a scene's end).
        void Commit();
    };
    // The game count under "TOTAL_GAME_COUNT", read and written through PrefManager.
    struct TotalGameCount {
        int Get() const;
        operator int() const { return Get(); }  // NOLINT
        TotalGameCount& operator=(int value);
    };

    static inline BestScore BEST_SCORE;
    static inline TotalGameCount TOTAL_GAME_COUNT;
    // Raised with the new best score when it is beaten.
    static inline Engine::Event<int> TopScoreChanged;

    // Shows the loading screen, calls `load` once it is shown and hides it after the load;
    // returns false when there is no loading screen (the caller then loads at once).
    using LoadingScreenHook = std::function<bool(std::function<void()> load)>;
    // Installed by the screens at start; an empty hook removes it.
    static void SetLoadingScreenHook(LoadingScreenHook hook);
    // The same for a short fade through the background, without the loading screen's words.
    static void SetFadeHook(LoadingScreenHook hook);

    // What covers a scene change: nothing (a cut), a short fade, or the loading screen.
    enum class Cover { None, Fade, Loading };
    // Loads a scene (at the start of the next frame), behind the cover asked for when the screens
    // have one (a cut otherwise).
    static void LoadScene(const std::string& sceneName, Cover cover);
    static void LoadScene(const std::string& sceneName, bool showLoading) {
        LoadScene(sceneName, showLoading ? Cover::Loading : Cover::None);
    }
    // A new game: forgets the saved game, then LoadScene("Main", showLoading).
    static void LoadGame(bool showLoading);

    // The stored keys.
    static constexpr const char* BestScoreKey = "BEST_SCORE";
    static constexpr const char* TotalGameCountKey = "TOTAL_GAME_COUNT";

  protected:
    // Once, when this becomes the singleton: the frame rate phones expect.
    void OnInit() override;

  private:
    static inline LoadingScreenHook loadingScreen_, fade_;
};

}  // namespace MyGame
