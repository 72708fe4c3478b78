#include "screens/continue_panel.h"

#include "engine/scene/scene_object.h"
#include "game/level_manager.h"
#include "screens/ads_manager.h"
#include "screens/game_over_panel.h"

namespace MyGame {

void ContinuePanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_timer", _timer);
    f("_closeBtn", _closeBtn);
    f("_showSkipNormalized", _showSkipNormalized);
    f("_dim", _dim);
    f("_handOverDim", _handOverDim);
    f("_gameOverDim", _gameOverDim);
}

void ContinuePanel::OnCreate() {
    Panel::OnCreate();
    if (_timer)
        timeOut_ = _timer->TimeOut.Connect([this](TimeOutProgressBar* b) { TimerOnTimeOut(b); });
}

void ContinuePanel::OnDestroy() {
    Panel::OnDestroy();
    timeOut_.Cancel();
}

void ContinuePanel::Show(bool animate, Callback completed) {
    if (_dim) _dim->SetActive(true);
    Panel::Show(animate, std::move(completed));
    waitingForVideo_ = false;
    if (_timer) {
        // Switching it off and on restarts the countdown even if it was left on.
        _timer->Owner().SetActive(false);
        _timer->SetPaused(false);
        _timer->Owner().SetActive(true);
    }
    if (_closeBtn) _closeBtn->Owner().SetActive(false);
    const float max = _timer ? _timer->MAXTimeOut() : 0;
    StartRoutine(ShowCloseLater(max * _showSkipNormalized.Value()));
}

Engine::Routine ContinuePanel::ShowCloseLater(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    ShowClose();
}

void ContinuePanel::ShowClose() {
    if (_closeBtn) _closeBtn->Owner().SetActive(true);
}

void ContinuePanel::OnClickContinue() {
    if (waitingForVideo_ || !TakesTaps()) return;  // one video per offer
    waitingForVideo_ = true;
    if (_timer) _timer->SetPaused(true);
    AdsManager* ads = AdsManager::Instance();
    Engine::Ref<ContinuePanel> self(this);
    auto done = [self](bool success) {
        // The answer may come after the scene was left; then there is nothing to do.
        if (!self) return;
        self->waitingForVideo_ = false;
        // An offer given up meanwhile stays given up: its game-over card is on its way, and a
        // game continued under it would be played on behind a card that says it is over.
        if (!self->TakesTaps()) return;
        if (!success) {
            if (self->_timer) self->_timer->SetPaused(false);
            self->OnClickClose();
            return;
        }
        // The countdown stays stopped: running out during the hide would show the game-over
        // screen over the continued game.
        if (self->Showing()) self->Hide(true, nullptr);
        if (::LevelManager* level = ::LevelManager::Instance()) level->ContinueTheGame();
    };
    if (ads)
        ads->ShowRewarded(done);
    else
        done(false);
}

void ContinuePanel::OnClickClose() {
    GiveUp();
}

void ContinuePanel::TimerOnTimeOut(TimeOutProgressBar*) {
    // The countdown cannot give up the offer while the player is watching the video.
    if (waitingForVideo_) return;
    GiveUp();
}

bool ContinuePanel::TakesTaps() const {
    return Showing() && CurrentShowState() != Vantrel::Essentials::UI::ShowState::HideAnimation;
}

void ContinuePanel::GiveUp() {
    // A card on its way out takes no more taps; the game-over screen is on its way already.
    if (!TakesTaps()) return;
    // The game-over screen follows once this one has faded out: two cards half drawn over each
    // other read as one garbled card, and only one of them may take taps.
    Engine::Ref<GameOverPanel> over(GetPanel<GameOverPanel>(false));
    // This card is fully up: its dim and the stand-in look the same, so the swap is not seen.
    Engine::Ref<Engine::SceneObject> standIn = _handOverDim, overDim = _gameOverDim;
    if (standIn) {
        standIn->SetActive(true);
        if (_dim) _dim->SetActive(false);
    }
    Hide(true, [over, standIn, overDim] {
        auto done = [standIn, overDim] {
            if (overDim) overDim->SetActive(true);
            if (standIn) standIn->SetActive(false);
        };
        if (!over || over->Showing()) {
            done();
            return;
        }
        if (standIn && overDim) overDim->SetActive(false);
        over->Show(true, done);
    });
}

}  // namespace MyGame
