// Show/hide elements, panels, managers and the UI service on the real engine (headless).
#include "ui_essentials/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"
#include "ui_essentials/show_hidable_animator.h"
#include "ui_essentials/singleton_ui_manager.h"
#include "ui_essentials/ui_manager.h"
#include "ui_essentials/ui_service.h"

using namespace Vantrel::Essentials::UI;
using Engine::SceneObject;
using SlidefallTest::HeadlessApp;

namespace {

// A panel that writes down its hooks and what its event handlers saw.
class LoggingPanel : public Panel {
  public:
    std::vector<std::string>* log = nullptr;

  protected:
    void OnShowCompleted() override {
        Panel::OnShowCompleted();
        if (log) log->push_back("showCompleted");
    }
    void OnHideCompleted() override {
        Panel::OnHideCompleted();
        if (log) log->push_back("hideCompleted");
    }
};
class OtherPanel : public Panel {};

struct PanelRig {
    HeadlessApp app;
    std::vector<std::string> log;

    // A panel on a new object; `speed` > 0 gives it a ShowHidableAnimator of that duration.
    LoggingPanel* MakePanel(bool active, float speed = 0, const std::string& name = "Panel") {
        SceneObject* o = app.World().CreateObject(name);
        o->SetActive(false);
        if (speed > 0) {
            auto* a = o->AddComponent<ShowHidableAnimator>();
            a->_showInfo.curve = a->_hideInfo.curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
            a->_showInfo.speed = a->_hideInfo.speed = speed;
        }
        auto* p = o->AddComponent<LoggingPanel>();
        p->log = &log;
        p->_animate = speed > 0;
        if (speed > 0) p->anim._animator = o->GetComponent<ShowHidableAnimator>();
        p->ShowStateChanged.Subscribe(this, [this](ShowHidable* s, bool on) {
            log.push_back(std::string(on ? "changed:true" : "changed:false") +
                          " state=" + std::to_string(static_cast<int>(s->CurrentShowState())));
        });
        if (active) o->SetActive(true);
        return p;
    }
    std::function<void()> Callback(const char* what) {
        return [this, what] { log.push_back(what); };
    }
    // Frames until `p` reaches `state`; -1 when it did not within 120.
    int FramesUntil(ShowHidable* p, ShowState state) {
        for (int i = 1; i <= 120; ++i) {
            app.Step();
            if (p->CurrentShowState() == state) return i;
        }
        return -1;
    }
};

TEST(ShowHidable, TransitionsWithoutAnimationCompleteInsideTheCall) {
    // Not animated and "animate requested but _animate off" must behave the same.
    for (bool animateArg : {false, true}) {
        SCOPED_TRACE(animateArg);
        PanelRig rig;
        auto* p = rig.MakePanel(false);
        EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
        p->Show(animateArg, rig.Callback("cb"));
        // The handler ran before the state was stored: it still read Hide (3).
        EXPECT_EQ(rig.log,
                  (std::vector<std::string>{"changed:true state=3", "showCompleted", "cb"}));
        EXPECT_EQ(p->CurrentShowState(), ShowState::Show);
        EXPECT_TRUE(p->Showing());

        rig.log.clear();
        p->Hide(animateArg, rig.Callback("cb"));
        // HideAnimation (2) was passed through before the object went off.
        EXPECT_EQ(rig.log,
                  (std::vector<std::string>{"changed:false state=2", "hideCompleted", "cb"}));
        EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
        EXPECT_FALSE(p->Owner().ActiveSelf());
    }
}

TEST(ShowHidable, MisuseFailsBeforeAnythingChanges) {
    PanelRig rig;
    auto* hidden = rig.MakePanel(false);
    EXPECT_THROW(hidden->Hide(false, rig.Callback("cb")), Engine::InvalidOperationError);
    EXPECT_EQ(hidden->CurrentShowState(), ShowState::Hide);

    // An object that starts active reads Hide while showing; Show fails, Hide works.
    auto* active = rig.MakePanel(true);
    EXPECT_EQ(active->CurrentShowState(), ShowState::Hide);
    EXPECT_TRUE(active->Showing());
    EXPECT_THROW(active->Show(false, rig.Callback("cb")), Engine::InvalidOperationError);
    EXPECT_TRUE(rig.log.empty());
    active->Hide(false, nullptr);
    EXPECT_FALSE(active->Showing());
    EXPECT_EQ(rig.log, (std::vector<std::string>{"changed:false state=2", "hideCompleted"}));
}

TEST(ShowHidable, AnimatedShowAndHideFinishWhenTheirRoutineEnds) {
    PanelRig rig;
    rig.app.Step();
    auto* p = rig.MakePanel(false, 0.25f);
    p->Show(true, rig.Callback("shown"));
    EXPECT_EQ(p->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_TRUE(p->Showing());
    EXPECT_EQ(rig.log, (std::vector<std::string>{"changed:true state=3"}));
    const int showFrames = rig.FramesUntil(p, ShowState::Show);
    EXPECT_GE(showFrames, 15);  // 0.25 s at 60 frames a second, plus the animator's frame
    EXPECT_LE(showFrames, 18);
    EXPECT_EQ(rig.log.back(), "shown");

    rig.log.clear();
    p->Hide(true, rig.Callback("hidden"));
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    EXPECT_THROW(p->Show(true, nullptr), Engine::InvalidOperationError);  // still active
    rig.app.Step(10);
    EXPECT_TRUE(p->Owner().ActiveSelf());
    EXPECT_TRUE(rig.log.empty()) << "the object must stay on until the hide animation ends";
    EXPECT_GT(rig.FramesUntil(p, ShowState::Hide), 0);
    EXPECT_FALSE(p->Owner().ActiveSelf());
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{"changed:false state=2", "hideCompleted", "hidden"}));
}

TEST(ShowHidable, HideDuringShowAnimationRunsBothFinishSteps) {
    PanelRig rig;
    rig.app.Step();
    auto* p = rig.MakePanel(false, 0.2f);
    p->Show(true, rig.Callback("shown"));
    rig.app.Step(3);
    p->Hide(true, rig.Callback("hidden"));
    // The hide is accepted while showing. The animator's current animation is now "Hide", and
    // when the hide's finish deactivates the object, the show's Routine (hosted by the object) is
    // stopped with it, so the element ends hidden and only the hide's callback has run.
    EXPECT_EQ(p->CurrentShowState(), ShowState::HideAnimation);
    ASSERT_TRUE(rig.app.RunUntil([&] { return !p->Owner().ActiveSelf(); }, 60));
    EXPECT_EQ(rig.log.back(), "hidden");
    EXPECT_EQ(std::count(rig.log.begin(), rig.log.end(), "hidden"), 1);
    EXPECT_EQ(p->CurrentShowState(), ShowState::Hide);
}

TEST(ShowHidable, DependentObjectsFollowTheElement) {
    PanelRig rig;
    SceneObject* a = rig.app.World().CreateObject("A");
    SceneObject* b = rig.app.World().CreateObject("B");
    a->SetActive(false);
    b->SetActive(false);
    SceneObject* o = rig.app.World().CreateObject("Panel");
    o->SetActive(false);
    auto* p = o->AddComponent<Panel>();
    p->dependObjects = {a, b};
    p->Show(false, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    Engine::DestroyImmediate(a);
    p->Hide(false, nullptr);  // a destroyed dependent is skipped
    EXPECT_FALSE(b->ActiveSelf());
}

// Managers: a rig of two managers, each with panels given as (type, tag).
struct ManagerRig {
    HeadlessApp app;
    UIManager* MakeManager(const std::string& name, std::vector<Panel*> panels) {
        SceneObject* o = app.World().CreateObject(name);
        o->SetActive(false);
        auto* m = o->AddComponent<UIManager>();
        for (Panel* p : panels) m->panels.emplace_back(p);
        o->SetActive(true);
        return m;
    }
    template <class T>
    T* MakePanel(const std::string& tag) {
        SceneObject* o = app.World().CreateObject("P" + tag);
        o->SetActive(false);
        auto* p = o->AddComponent<T>();
        p->_tag = tag;
        return p;
    }
};

TEST(UIManager, LookupsByTypeAndTag) {
    ManagerRig rig;
    auto* l1 = rig.MakePanel<LoggingPanel>("one");
    auto* l2 = rig.MakePanel<LoggingPanel>("two");
    auto* other = rig.MakePanel<OtherPanel>("x");
    auto* m1 = rig.MakeManager("M1", {l1, l2});
    auto* m2 = rig.MakeManager("M2", {other, rig.MakePanel<LoggingPanel>("two")});

    EXPECT_EQ(l1->Manager(), m1);
    EXPECT_EQ(other->Manager(), m2);
    struct Case {
        const char* tag;
        Panel* expected;
    };
    for (const Case& c : {Case{"", l1}, Case{"two", l2}, Case{"three", nullptr}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(m1->GetPanel<LoggingPanel>(c.tag), c.expected);
        EXPECT_EQ(UIService::GetPanel<LoggingPanel>(c.tag), c.expected);  // M1 registered first
    }
    EXPECT_EQ(m1->GetPanel<OtherPanel>(), nullptr);
    EXPECT_EQ(UIService::GetPanel<OtherPanel>("x"), other);

    // From a panel: own manager first, then every manager when allowed.
    EXPECT_EQ(l1->GetPanel<LoggingPanel>(false), l1);
    EXPECT_EQ(l1->GetPanel<OtherPanel>(false), nullptr);
    EXPECT_EQ(l1->GetPanel<OtherPanel>(true), other);
    EXPECT_EQ(other->GetPanel<LoggingPanel>(Engine::Ref<UIManager>(m1), "two"), l2);

    // A destroyed manager no longer contributes; a lookup through it falls back, tag ignored.
    Engine::Ref<UIManager> dead(m1);
    Engine::DestroyImmediate(&m1->Owner());
    EXPECT_EQ(UIService::Managers(), std::vector<UIManager*>{m2});
    EXPECT_EQ(UIService::GetPanel<OtherPanel>(""), other);
    EXPECT_EQ(other->GetPanel<OtherPanel>(dead, "no such tag"), other);
    rig.app.World().DestroyImmediate(&m2->Owner());
    EXPECT_TRUE(UIService::Managers().empty());
}

TEST(UIService, RegisteringTwiceIsMisuseButTheTolerantFormIsNot) {
    ManagerRig rig;
    auto* m = rig.MakeManager("M", {});
    EXPECT_THROW(UIService::RegisterUIManager(m), Engine::InvalidOperationError);
    UIService::RegisterUIManagerIfNotAlready(m);
    EXPECT_EQ(UIService::Managers().size(), 1u);
    UIService::RemoveUIManager(m);
    UIService::RemoveUIManager(m);
    EXPECT_TRUE(UIService::Managers().empty());
}

class TestSingletonManager : public SingletonUIManager<TestSingletonManager> {
  public:
    static inline int inits = 0;

  protected:
    void OnInit() override { ++inits; }
};

TEST(SingletonUIManager, ASecondCopyRemovesItselfAndClaimsNothing) {
    ManagerRig rig;
    TestSingletonManager::inits = 0;
    auto* p1 = rig.MakePanel<OtherPanel>("1");
    auto* p2 = rig.MakePanel<OtherPanel>("2");
    auto make = [&](Panel* p) {
        SceneObject* o = rig.app.World().CreateObject("Shared");
        o->SetActive(false);
        auto* m = o->AddComponent<TestSingletonManager>();
        m->panels.emplace_back(p);
        o->SetActive(true);
        return Engine::Ref<TestSingletonManager>(m);
    };
    auto first = make(p1);
    auto second = make(p2);
    rig.app.Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "the copy destroys its own object";
    EXPECT_EQ(TestSingletonManager::Instance(), first.Get());
    EXPECT_TRUE(first->Owner().SurvivesSceneLoads());
    EXPECT_EQ(TestSingletonManager::inits, 1);
    EXPECT_EQ(p2->Manager(), nullptr);
    EXPECT_EQ(UIService::Managers().size(), 1u);
    EXPECT_EQ(TestSingletonManager::Panel<OtherPanel>(), p1);
}

}  // namespace
