// Buttons and pointer listeners: the cooldown with its refused-click toast, click sounds, the
// drag pass-through and its conversion to reference units.
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_mgr.h"
#include "game/ui/event_trigger_listener.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "ui_fixture.h"

namespace {

// A 200 x 100 widget at the centre of the full-view canvas.
eng::GameObject* Widget(UIMgr* ui, const char* name, eng::GameObject* parent = nullptr) {
    // With no parent given the widget goes under ui->FullViewCanvas, so MakeManagers must have run
    // before the call.
    eng::GameObject* go =
        eng::World::Get().CreateObject(name, parent ? parent : ui->FullViewCanvas);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->sizeDelta = {200, 100};
    // The cooldown test reads greyed() from this Image.
    go->AddComponent<eng::Image>();
    return go;
}

}  // namespace

using WidgetTest = UiTest;

TEST_F(WidgetTest, CooldownRefusesTheSecondQuickClickWithItsToast) {
    MakeManagers();
    auto* button = Widget(ui, "btn_buy")->AddComponent<UIButton>();
    button->CDTime = 0.5f;
    button->msg_key = "msg_wait";
    int clicks = 0;
    button->OnClick([&clicks](UIButton*) { ++clicks; });

    // The widget spans 200 by 100 about the centre, so a tap at 360, 640 lands on it.
    Tap(360, 640);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->GetEnabled());
    EXPECT_TRUE(button->GetComponent<eng::Image>()->greyed());
    // The count is taken between the taps: the first click's source is still listed at the second,
    // so a size of 2 below means exactly one more sound.
    const size_t soundsAfterFirst = audio->sources().size();
    EXPECT_EQ(soundsAfterFirst, 1u);

    Tap(360, 640);
    EXPECT_EQ(clicks, 1) << "refused during the cooldown";
    EXPECT_TRUE(UIMgr::GetView<Toast>()->loaded()) << "the refused click shows the message";
    EXPECT_EQ(audio->sources().size(), 2u) << "the refused click still sounds";

    // This wait equals CDTime, after which the button must be enabled, ungreyed and counting
    // clicks again.
    Seconds(0.5f);
    EXPECT_TRUE(button->GetEnabled());
    EXPECT_FALSE(button->GetComponent<eng::Image>()->greyed());
    Tap(360, 640);
    EXPECT_EQ(clicks, 2);

    Tap(40, 40);  // outside the button
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, SoundIdZeroPlaysTheClickAndNegativePlaysNothing) {
    MakeManagers();
    struct Case {
        int id;
        bool sounds;
    };
    // Ids 0 and 1 both give the clip Audio/click, while -1 gives a null source, hence the check
    // before clip() is read.
    for (Case c : {Case{0, true}, Case{1, true}, Case{-1, false}}) {
        eng::AudioSource* s = audio->PlayClipById(c.id);
        EXPECT_EQ(s != nullptr, c.sounds) << c.id;
        if (s) {
            EXPECT_EQ(s->clip()->name(), "Audio/click");
        }
    }
    auto* button = Widget(ui, "btn_quiet")->AddComponent<UIButton>();
    button->SetSoundId(-1);
    // Drops the sources the loop above started, so the empty list below speaks for the tap alone.
    audio->CleanAllSource();
    Tap(360, 640);
    EXPECT_TRUE(audio->sources().empty());
}

TEST_F(WidgetTest, DragsArePassedToTheScrollViewPressedAndReportedInReferenceUnits) {
    // The screen size is set before the managers are made, so the canvases start out with it.
    eng::Screen::SetSize(1080, 1920);
    MakeManagers();
    // The expected -72 rests on this match value: 108 px become 72 units at 1.5 px per unit.
    ASSERT_EQ(ui->CanvasMatch, 0);
    // A scroll view with a wide content, a listener on an item inside, and one outside.
    eng::GameObject* view = Widget(ui, "Scroll");
    view->GetComponent<eng::RectTransform>()->sizeDelta = {600, 300};
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    eng::GameObject* content = eng::World::Get().CreateObject("Content", view);
    auto* crt = content->AddComponent<eng::RectTransform>();
    crt->sizeDelta = {1800, 300};
    scroll->content = crt;
    scroll->vertical = false;
    // Unrestricted movement keeps the view's bounds from altering the offset, so the content moves
    // by just the dragged distance.
    scroll->movementType = eng::ScrollRect::MovementType::Unrestricted;
    eng::GameObject* item = Widget(ui, "Item", content);
    auto* inside = EventTriggerListener::Get(item);
    auto* outside = EventTriggerListener::Get(Widget(ui, "Alone"));
    // Moved clear of the scroll view: this one covers 350 to 450 above the centre, the view only
    // 150 either way.
    outside->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition = {0, 400};
    eng::Vec2 reported;
    inside->onDrag = [&reported](eng::GameObject*, eng::Vec2 d) { reported = d; };
    eng::UiSystem::Instance().Build(false);  // lay out, as the event system does before events

    eng::PointerEventData data;
    data.position = data.pressPosition = {540, 960};
    // The press comes first because it picks the scroll view, held statically for all listeners,
    // that the drag calls then feed.
    inside->OnPointerDown(data);
    EXPECT_EQ(EventTriggerListener::scrollRect(), scroll);
    inside->OnBeginDrag(data);
    // The handlers are called directly, so position and delta are both set by hand and must agree
    // on the 108 px.
    data.position = {540 - 108, 960};
    data.delta = {-108, 0};
    inside->OnDrag(data);
    EXPECT_FLOAT_EQ(reported.x, -72) << "108 px on a 1080 px wide screen";
    EXPECT_FLOAT_EQ(reported.y, 0);
    EXPECT_NEAR(crt->anchoredPosition.x, -72, 0.01f) << "the list scrolled with the drag";
    inside->OnEndDrag(data);

    // A press outside any scroll view forgets the earlier one.
    outside->OnPointerDown(data);
    EXPECT_EQ(EventTriggerListener::scrollRect(), nullptr);
    outside->OnBeginDrag(data);
    // This listener has neither an onDrag callback nor a scroll view to pass to, so the content
    // must stay at -72.
    outside->OnDrag(data);
    EXPECT_NEAR(crt->anchoredPosition.x, -72, 0.01f);
}
