#include "screens/card_navigator.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/board_key_control.h"
#include "game/level_manager.h"
#include "game/nav_input.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "screens/nav_button.h"
#include "screens/shared_ui_manager.h"

namespace MyGame {

using NavInput::Action;
using Vantrel::Essentials::UI::Panel;
using Vantrel::Essentials::UI::ShowState;

namespace {

bool Up(const Panel* p) {
    if (!p || !p->Showing()) return false;
    const ShowState s = p->CurrentShowState();
    return s == ShowState::Show || s == ShowState::ShowAnimation;
}

constexpr Action kAll[] = {Action::Up,      Action::Down, Action::Left, Action::Right,
                           Action::Confirm, Action::Back, Action::Pause};

}  // namespace

void CardNavigator::Fields(Engine::FieldVisitor& f) {
    f("_ringSprite", _ringSprite);
    f("_ringColor", _ringColor);
}

void CardNavigator::OnEnable() {
    Component::OnEnable();
    Engine::Ref<CardNavigator> self(this);
    BoardKeyControl::CardShowing = [self] { return self && self->TopCard() != nullptr; };
}

void CardNavigator::OnDisable() {
    Component::OnDisable();
    BoardKeyControl::CardShowing = nullptr;
    // The ring may hang under a shared card that outlives the scene: it goes with its navigator,
    // so every game has one ring at most.
    if (ring_) Engine::Destroy(&ring_->Owner());
    ring_ = nullptr;
}

Panel* CardNavigator::TopCard() const {
    // The shared screens draw above the play scene's; among the scene's, later ones are on top.
    Panel* shared[] = {SharedUIManager::LoadingPanel(), SharedUIManager::RatingPopUp(),
                       SharedUIManager::PopUpPanel(), SharedUIManager::ConsentPanel()};
    for (Panel* p : shared)
        if (Up(p)) return p;
    auto* screens = GetComponent<UIManager>();
    if (!screens) return nullptr;
    const auto& panels = screens->Panels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        Panel* p = it->Get();
        if (Up(p) && !dynamic_cast<GamePlayPanel*>(p)) return p;
    }
    return nullptr;
}

std::vector<Engine::Button*> CardNavigator::Buttons(const Panel& card) {
    std::vector<Engine::Button*> out;
    for (Engine::Button* b : card.Owner().GetComponentsInChildren<Engine::Button>(false))
        if (b->Enabled() && b->Interactable() && b->Owner().ActiveInHierarchy()) out.push_back(b);
    auto centre = [](const Engine::Button* b) {
        const auto* rect = b->GetComponent<Engine::RectTransform>();
        return rect ? rect->CanvasRect().Center() : Engine::Vector2{};
    };
    // Rows are told apart by more than a few units, so buttons side by side keep left to right.
    std::stable_sort(out.begin(), out.end(), [&](const Engine::Button* a, const Engine::Button* b) {
        const Engine::Vector2 ca = centre(a), cb = centre(b);
        if (std::abs(ca.y - cb.y) > 20) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

void CardNavigator::OnUpdate() {
    Component::OnUpdate();
    Panel* card = TopCard();
    if (card)
        OnCard(*card);
    else
        OnPlay();
}

void CardNavigator::OnCard(Panel& card) {
    // Keys belong to the card: nothing reaches the board beneath it.
    bool pressed[std::size(kAll)];
    for (std::size_t i = 0; i < std::size(kAll); ++i) {
        pressed[i] = NavInput::Pressed(kAll[i]);
        NavInput::Consume(kAll[i]);
    }
    auto was = [&](Action a) {
        return pressed[std::find(std::begin(kAll), std::end(kAll), a) - std::begin(kAll)];
    };
    if (dynamic_cast<LoadingPanel*>(&card)) return;

    const std::vector<Engine::Button*> buttons = Buttons(card);
    const bool known = focused_ && focusedCard_ == &card &&
                       std::find(buttons.begin(), buttons.end(), focused_.Get()) != buttons.end();
    if (!known) {
        focusedCard_ = &card;
        focused_ = buttons.empty() ? nullptr : buttons.front();
        for (Engine::Button* b : buttons)
            if (auto* role = b->GetComponent<NavButton>(); role && role->IsDefault()) focused_ = b;
    }
    if (was(Action::Up) || was(Action::Left)) MoveFocus(buttons, -1);
    if (was(Action::Down) || was(Action::Right)) MoveFocus(buttons, 1);
    if (was(Action::Confirm) && focused_) {
        focused_->Click();
        return;
    }
    // Pause on the pause card resumes, as Back does.
    const bool back = was(Action::Back) || (was(Action::Pause) && dynamic_cast<MorePanel*>(&card));
    if (!back) return;
    for (Engine::Button* b : buttons) {
        if (auto* role = b->GetComponent<NavButton>(); role && role->IsBack()) {
            b->Click();
            return;
        }
    }
}

void CardNavigator::OnPlay() {
    focused_ = nullptr;
    focusedCard_ = nullptr;
    if (!NavInput::Pressed(Action::Back) && !NavInput::Pressed(Action::Pause)) return;
    // Only a game in play pauses; a lost game is between the board and its card.
    LevelManager* level = LevelManager::Instance();
    auto* screens = GetComponent<UIManager>();
    GamePlayPanel* play = screens ? screens->GetGamePlayPanel() : nullptr;
    // The play screen is up from the scene's start without a show of its own: active is enough.
    if (!level || level->CurrentState() != LevelManager::State::Playing || !play ||
        !play->Showing())
        return;
    NavInput::Consume(Action::Back);
    NavInput::Consume(Action::Pause);
    play->OnClickMore();
}

void CardNavigator::MoveFocus(const std::vector<Engine::Button*>& buttons, int step) {
    if (buttons.empty()) return;
    auto it = std::find(buttons.begin(), buttons.end(), focused_.Get());
    const int at = it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin());
    const int next = std::clamp(at + step, 0, static_cast<int>(buttons.size()) - 1);
    focused_ = buttons[static_cast<std::size_t>(next)];
}

void CardNavigator::OnLateUpdate() {
    Component::OnLateUpdate();
    ShowRing(focused_ && NavInput::KeyMode() && TopCard() == focusedCard_.Get());
}

void CardNavigator::ShowRing(bool show) {
    if (!show) {
        if (ring_) ring_->Owner().SetActive(false);
        return;
    }
    if (!ring_) {
        // Made on first use; it lives under the focused button and goes with this navigator.
        Engine::SceneObject* o = Engine::World::Current().CreateObject("FocusRing");
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({36, 36});
        auto* image = o->AddComponent<Engine::Image>();
        image->SetSprite(_ringSprite.Get());
        image->SetColor(_ringColor);
        image->SetRaycastTarget(false);
        ring_ = image;
    }
    Engine::Transform& t = ring_->transform();
    if (t.Parent() != &focused_->transform()) t.SetParent(&focused_->transform(), false);
    t.SetAsLastSibling();
    ring_->Owner().SetActive(true);
}

}  // namespace MyGame
