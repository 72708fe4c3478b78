/*
 * Turns the player's figures into preference entries and back, and folds finished games into them.
 * A caller loads a copy, changes it and saves it whole, as the keeper does at game over. Since
 * saving overwrites every entry, a copy held across a reset or another save would bring old
 * figures back, so load just before changing.
 */
#include "game/statistics.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "engine/prefs/prefs.h"
#include "game/pref_manager.h"
#include "game/saved_game.h"

namespace {

// One bad entry drops the whole list: "12,7" gives {12, 7}, while "12,,7" gives an empty list, as
// does empty text.
std::vector<int> ParseScores(const std::string& text) {
    std::vector<int> scores;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int value = 0;
        auto [next, err] = std::from_chars(p, end, value);
        // Not ours: start the list afresh.
        if (err != std::errc() || value < 0 || value > SavedGame::MaxScore) return {};
        scores.push_back(value);
        p = next;
        if (p == end) break;
        // The step past the comma must leave something to read, so "5," is rejected too.
        if (*p != ',' || ++p == end) return {};
    }
    return scores;
}

std::string PrintScores(const std::vector<int>& scores) {
    std::string text;
    for (int s : scores) {
        if (!text.empty()) text += ',';
        text += std::to_string(s);
    }
    return text;
}

}  // namespace

Statistics Statistics::Load() {
    using Engine::Prefs;
    Statistics s;
    s.gamesPlayed = PrefManager::GetIntInRange(GamesPlayedKey, 0, MaxCount);
    s.rowsBroken = PrefManager::GetIntInRange(RowsBrokenKey, 0, MaxCount);
    s.bestChain = PrefManager::GetIntInRange(BestChainKey, 0, MaxCount);
    s.rainbowChains = PrefManager::GetIntInRange(RainbowChainsKey, 0, MaxCount);
    s.bestScore = PrefManager::GetIntInRange(BestScoreKey, 0, SavedGame::MaxScore);
    s.lastScores = ParseScores(Prefs::GetString(LastScoresKey));
    // Scores are stored oldest first, so the surplus goes from the front: of 23 scores the first 3
    // are erased.
    if (s.lastScores.size() > LastScoresKept)
        s.lastScores.erase(s.lastScores.begin(),
                           s.lastScores.end() - static_cast<std::ptrdiff_t>(LastScoresKept));
    // With 0 as the first argument, a stored NaN also becomes 0, because max returns its first
    // argument when the comparison fails.
    s.playSeconds = std::max(0.0f, Prefs::GetFloat(PlaySecondsKey));
    s.wasReset = Prefs::GetInt(WasResetKey) != 0;
    return s;
}

void Statistics::Save() const {
    using Engine::Prefs;
    Prefs::SetInt(GamesPlayedKey, gamesPlayed);
    Prefs::SetInt(RowsBrokenKey, rowsBroken);
    Prefs::SetInt(BestChainKey, bestChain);
    Prefs::SetInt(RainbowChainsKey, rainbowChains);
    Prefs::SetInt(BestScoreKey, bestScore);
    Prefs::SetString(LastScoresKey, PrintScores(lastScores));
    Prefs::SetFloat(PlaySecondsKey, static_cast<float>(playSeconds));
    Prefs::SetInt(WasResetKey, wasReset ? 1 : 0);
}

void Statistics::Reset() {
    for (const char* key : {GamesPlayedKey, RowsBrokenKey, BestChainKey, RainbowChainsKey,
                            BestScoreKey, LastScoresKey, PlaySecondsKey})
        Engine::Prefs::DeleteKey(key);
    Engine::Prefs::SetInt(WasResetKey, 1);
}

int Statistics::CountUp(int a, int b) {
    // Added in 64 bits, since two ints can overflow before the clamp: 999,999,999 + 5 gives
    // 1,000,000,000.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, MaxCount));
}

void Statistics::AddGame(int score) {
    gamesPlayed = CountUp(gamesPlayed, 1);
    lastScores.push_back(score);
    if (lastScores.size() > LastScoresKept) lastScores.erase(lastScores.begin());
    bestScore = std::max(bestScore, score);
}

void Statistics::ReplaceLastGame(int score) {
    // A reset between a game's two endings leaves no score to replace, so the game is counted
    // anew.
    if (lastScores.empty()) {
        AddGame(score);
        return;
    }
    lastScores.back() = score;
    bestScore = std::max(bestScore, score);
}

double Statistics::AverageOfLastScores() const {
    if (lastScores.empty()) return 0;
    // The 0.0 start makes the sum a double, avoiding int overflow.
    const double sum = std::accumulate(lastScores.begin(), lastScores.end(), 0.0);
    return sum / static_cast<double>(lastScores.size());
}
