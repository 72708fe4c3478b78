#include "screens/card_navigator.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/services/ads.h"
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
    BoardKeyControl::CardShowing = [self] {
        return self && (Engine::Ads::FullScreenOpen() || self->TopCard() != nullptr);
    };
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

namespace {

Engine::UIRect RectOf(const Engine::Button* b) {
    const auto* rect = b->GetComponent<Engine::RectTransform>();
    return rect ? rect->CanvasRect() : Engine::UIRect{};
}

Engine::Vector2 Centre(const Engine::Button* b) {
    return RectOf(b).Center();
}

}  // namespace

std::vector<Engine::Button*> CardNavigator::Buttons(const Panel& card) {
    std::vector<Engine::Button*> out;
    for (Engine::Button* b : card.Owner().GetComponentsInChildren<Engine::Button>(false))
        if (b->Enabled() && b->Interactable() && b->Owner().ActiveInHierarchy()) out.push_back(b);
    // Rows are told apart by more than a few units, so buttons side by side keep left to right.
    std::stable_sort(out.begin(), out.end(), [&](const Engine::Button* a, const Engine::Button* b) {
        const Engine::Vector2 ca = Centre(a), cb = Centre(b);
        if (std::abs(ca.y - cb.y) > 20) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Engine::Button* CardNavigator::Neighbour(const std::vector<Engine::Button*>& buttons,
                                         const Engine::Button& from, Action direction) {
    const Engine::UIRect fromRect = RectOf(&from);
    const Engine::Vector2 at = fromRect.Center();
    const bool vertical = direction == Action::Up || direction == Action::Down;
    const float sign = direction == Action::Up || direction == Action::Right ? 1.0f : -1.0f;
    Engine::Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = 0;
    for (Engine::Button* b : buttons) {
        if (b == &from) continue;
        const Engine::UIRect r = RectOf(b);
        const Engine::Vector2 d = r.Center() - at;
        const float along = sign * (vertical ? d.y : d.x);
        const float across = std::abs(vertical ? d.x : d.y);
        if (along <= 1) continue;
        // In line: the two overlap across the arrow (the same row for left and right, the same
        // column for up and down). A button in line wins over one aside, which must lie within
        // 45 degrees of the arrow: one in the next row far to the side is not "left".
        const bool inLine = vertical ? r.min.x < fromRect.Max().x && fromRect.min.x < r.Max().x
                                     : r.min.y < fromRect.Max().y && fromRect.min.y < r.Max().y;
        if (!inLine && across > along) continue;
        // Straight on counts more than near but aside; ties keep reading order.
        const float score = along + 2 * across;
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = b;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

void CardNavigator::OnUpdate() {
    Component::OnUpdate();
    if (Engine::Ads::FullScreenOpen()) {
        OnAd();
        return;
    }
    adClose_ = nullptr;
    Panel* card = TopCard();
    if (card)
        OnCard(*card);
    else
        OnPlay();
}

namespace {

// Every action of this frame, consumed: `was(a)` tells whether `a` was pressed.
struct TakenActions {
    bool pressed[std::size(kAll)];
    TakenActions() {
        for (std::size_t i = 0; i < std::size(kAll); ++i) {
            pressed[i] = NavInput::Pressed(kAll[i]);
            NavInput::Consume(kAll[i]);
        }
    }
    bool was(Action a) const {
        return pressed[std::find(std::begin(kAll), std::end(kAll), a) - std::begin(kAll)];
    }
};

}  // namespace

void CardNavigator::OnAd() {
    // The ad has every key: the card under it and the board get none. Confirm on its close
    // button, or Back, closes it as a tap on the button would, once closing is allowed.
    const TakenActions taken;
    adClose_ = Engine::Ads::Provider().FullScreenCloseButton();
    if (taken.was(Action::Back) || (taken.was(Action::Confirm) && adClose_))
        Engine::Ads::Provider().CloseFullScreen();
}

void CardNavigator::OnCard(Panel& card) {
    // Keys belong to the card: nothing reaches the board beneath it.
    const TakenActions taken;
    auto was = [&](Action a) { return taken.was(a); };
    if (dynamic_cast<LoadingPanel*>(&card)) return;

    const std::vector<Engine::Button*> buttons = Buttons(card);
    const bool known = focused_ && focusedCard_ == &card &&
                       std::find(buttons.begin(), buttons.end(), focused_.Get()) != buttons.end();
    if (!known) {
        std::erase_if(covered_, [](const Covered& c) { return !Up(c.card.Get()); });
        if (focusedCard_ && focusedCard_ != &card && Up(focusedCard_.Get()))
            covered_.push_back({focusedCard_, focused_});
        // Back on a card that was covered: the focus it had, not its default.
        Engine::Button* back = nullptr;
        const auto entry = std::find_if(covered_.begin(), covered_.end(),
                                        [&](const Covered& c) { return c.card == &card; });
        if (entry != covered_.end()) {
            back = entry->focused.Get();
            covered_.erase(entry, covered_.end());
        }
        focusedCard_ = &card;
        focused_ = buttons.empty() ? nullptr : buttons.front();
        for (Engine::Button* b : buttons)
            if (auto* role = b->GetComponent<NavButton>(); role && role->IsDefault()) focused_ = b;
        if (back && std::find(buttons.begin(), buttons.end(), back) != buttons.end())
            focused_ = back;
    }
    // A finger on a button takes the focus there, so a card it opens gives the focus back to it.
    for (Engine::Button* b : buttons)
        if (b->IsPressed()) focused_ = b;
    for (Action a : {Action::Up, Action::Down, Action::Left, Action::Right})
        if (was(a) && focused_)
            if (Engine::Button* next = Neighbour(buttons, *focused_, a)) focused_ = next;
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
    covered_.clear();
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

void CardNavigator::OnLateUpdate() {
    Component::OnLateUpdate();
    if (Engine::Ads::FullScreenOpen()) {
        ShowRing(adClose_.Get(), NavInput::KeyMode());
        return;
    }
    ShowRing(focused_.Get(), focused_ && NavInput::KeyMode() && TopCard() == focusedCard_.Get());
}

void CardNavigator::ShowRing(Engine::Button* on, bool show) {
    if (!show || !on) {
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
    if (t.Parent() != &on->transform()) t.SetParent(&on->transform(), false);
    t.SetAsLastSibling();
    ring_->Owner().SetActive(true);
}

}  // namespace MyGame
