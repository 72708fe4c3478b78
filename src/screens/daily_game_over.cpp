/*
 * Fills the card's daily labels afresh each time the component is enabled, from the running daily
 * game and the stored records. When no daily game is running, the best caption and the restart
 * label keep the text and size they already have, so one card serves both kinds of game. Sharing
 * works from the last result instead, and reports into the label that enabling has cleared.
 */
#include "screens/daily_game_over.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "game/daily_game.h"
#include "game/daily_records.h"
#include "game/daily_share.h"

namespace MyGame {

void DailyGameOver::Fields(Engine::FieldVisitor& f) {
    f("_txtDate", _txtDate);
    f("_txtRecords", _txtRecords);
    f("_txtShared", _txtShared);
    f("_txtBestCaption", _txtBestCaption);
    f("_txtRestart", _txtRestart);
    f("_shareButton", _shareButton);
    f("_dailyButton", _dailyButton);
}

std::string DailyGameOver::RecordsLine() {
    const DailyRecords r = DailyRecords::Load();
    const DailyDate today = DailyGame::Today();
    const int streak = r.CurrentStreak(today);
    const auto& daily = DailyGame::Running();
    if (!daily) {
        if (!r.lastDay) return "A new daily board every day";
        return fmt::format("Daily streak {} · longest {}", streak, r.longestStreak);
    }
    // The stored day score belongs to lastDay alone. With a game dated 2027-03-01 and lastDay
    // 2027-03-02 the dates differ, so the line shows "-" rather than another day's score.
    const bool sameDay = r.lastDay && *r.lastDay == daily->date;
    // The streak here is the stored one; only the endless line measures it against today.
    return fmt::format("Day's score {} · daily best {}\nStreak {} · longest {}",
                       sameDay ? std::to_string(r.dayScore) : std::string("-"), r.bestScore,
                       r.streak, r.longestStreak);
}

void DailyGameOver::OnEnable() {
    Component::OnEnable();
    const auto& daily = DailyGame::Running();
    if (_txtDate)
        _txtDate->SetText(
            daily ? "DAILY " + daily->date.ToString() + (daily->counted ? "" : " · PRACTICE") : "");
    if (_txtRecords) _txtRecords->SetText(RecordsLine());
    if (_txtShared) _txtShared->SetText("");
    if (_txtBestCaption && daily) {
        // The row's caption has room for "BEST" at its own size.
        _txtBestCaption->SetText("DAILY BEST");
        _txtBestCaption->SetFontSize(30);
    }
    if (_txtRestart && daily) {
        _txtRestart->SetText("Endless game");
        _txtRestart->SetFontSize(54);  // clear of the button's icon
    }
    if (_shareButton) _shareButton->SetActive(daily.has_value());
    if (_dailyButton) {
        // With a centred pivot, 310 wide at -165 spans -320 to -10, and 640 at 0 spans -320 to
        // 320: the left edge stays put.
        _dailyButton->SetAnchoredPosition(
            {daily ? -165.0f : 0.0f, _dailyButton->AnchoredPosition().y});
        _dailyButton->SetSizeDelta({daily ? 310.0f : 640.0f, _dailyButton->SizeDelta().y});
    }
}

void DailyGameOver::OnClickShare() {
    const auto& result = DailyGame::LastResult();
    if (!result) return;
    const std::string text = DailyShare::Text(*result, Engine::Application::productName());
    const auto shared = Engine::Application::ShareText(text);
    const char* said = shared == Engine::Platform::Shared::Copied       ? "Copied to the clipboard:"
                       : shared == Engine::Platform::Shared::SheetShown ? "Shared:"
                                                                        : "Could not share:";
    if (_txtShared) _txtShared->SetText(std::string(said) + "\n" + text);
}

}  // namespace MyGame
