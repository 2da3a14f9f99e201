/*
 * Moves a scroll view's content in whole pages. Direct turns, tweened turns, wheel notches and
 * drags that end between the outer pages all go through SetPage first, because the target position
 * is then computed from m_Page. Drag events go to the base class before the page logic, which
 * therefore sees the content where the drag left it.
 */
#include "game/ui/home_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

ORB_REGISTER_COMPONENT(HomeScrollRect);

void HomeScrollRect::Fields(eng::FieldVisitor& v) {
    ScrollRect::Fields(v);
    v.Field("m_PageWidth", m_PageWidth);
    v.Field("m_PageCount", m_PageCount);
    v.Field("m_Page", m_Page);
    // The width is a divisor in PageAfterDrag, so a zero must not get through.
    if (m_PageWidth <= 0) {
        eng::Log::Error("HomeScrollRect: m_PageWidth must be positive; 700 is used");
        m_PageWidth = 700;
    }
}

void HomeScrollRect::SetPage(int page) {
    m_Page = page;
    if (onTurnPage) onTurnPage(page);
}

void HomeScrollRect::TurnToPage(int page) {
    SetPage(page);
    if (!content) return;
    m_AimPos = {static_cast<float>(-m_Page * m_PageWidth), content->anchoredPosition.y};
    StopMovement();
    SetContentAnchoredPosition(m_AimPos);
}

// Callers must have checked content and dealt with a running tween. StopMovement keeps leftover
// scrolling from pulling against the glide.
void HomeScrollRect::GlideTo(float seconds) {
    // Page 2 with width 700 aims at x = -1400; y stays as it is.
    m_AimPos = {static_cast<float>(-m_Page * m_PageWidth), content->anchoredPosition.y};
    StopMovement();
    tween_TurnPage = eng::Tweens::AnchorPos(content, m_AimPos, seconds);
    tween_TurnPage->SetSnapping(true).SetUpdate(true);
}

void HomeScrollRect::TurnToPageWithTween(int page) {
    SetPage(page);
    if (!content) return;
    if (tween_TurnPage && tween_TurnPage->IsActive()) tween_TurnPage->Kill();
    GlideTo(kTurnSeconds);
}

bool HomeScrollRect::AtAnEnd(float x, int pageWidth, int pageCount) {
    // With 5 pages of 700 the ends are x = 0 and x = -2800.
    return x >= 0 || x <= -static_cast<float>(pageWidth) * static_cast<float>(pageCount - 1);
}

int HomeScrollRect::PageAfterDrag(float x, float deltaX, int page, int pageWidth, int pageCount) {
    // Moving left by more than 2 pixels asks for the next page, moving right for the previous one.
    // On the last or first page, where there is none, the nearest page decides.
    if (deltaX < -2 && page < pageCount - 1) return page + 1;
    if (deltaX > 2 && page > 0) return page - 1;
    // The nearest page; exactly halfway goes to the higher page.
    const int half = pageWidth / 2;
    // With width 700, x = -1000 gives -1350, and 1350 / 700 is page 1; x = -1050, exactly halfway,
    // gives -1400 and page 2.
    const int shifted = static_cast<int>(std::trunc(x - static_cast<float>(half)));
    return -shifted / pageWidth;
}

void HomeScrollRect::OnDrag(eng::PointerEventData& data) {
    ScrollRect::OnDrag(data);
    lastDelta_ = data.delta;
    lastDragFrame_ = eng::Time::frameCount();
}

void HomeScrollRect::OnEndDrag(eng::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    if (tween_TurnPage && tween_TurnPage->IsPlaying()) tween_TurnPage->Kill();
    if (!content) return;
    // The movement of the last pointer event: a finger that rested before letting go made none.
    const bool recent = eng::Time::frameCount() - lastDragFrame_ <= 1;
    // The end event's own movement comes first. Otherwise a last drag in frame 100 still counts
    // for a release in frame 101, but from frame 102 on the movement is 0.
    const float deltaX = data.delta.x != 0 ? data.delta.x : (recent ? lastDelta_.x : 0);
    const float x = content->anchoredPosition.x;
    if (AtAnEnd(x, m_PageWidth, m_PageCount)) return;
    SetPage(PageAfterDrag(x, deltaX, m_Page, m_PageWidth, m_PageCount));
    GlideTo(kSnapSeconds);
    eng::Log::Error("Page:" + std::to_string(m_Page));
}

void HomeScrollRect::OnScroll(eng::PointerEventData& data) {
    const eng::Vec2 wheel = data.scrollDelta;
    const float along = wheel.x != 0 ? wheel.x : -wheel.y;  // down or right: the next page
    if (along == 0 || dragging()) return;
    const int step = along > 0 ? 1 : -1;
    // The inner max keeps the upper bound from falling below 0 when there are no pages, which
    // std::clamp does not allow.
    const int target = std::clamp(m_Page + step, 0, std::max(0, m_PageCount - 1));
    if (target != m_Page) TurnToPageWithTween(target);
}
