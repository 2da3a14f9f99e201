#pragma once
// A sideways scroll view of whole pages: dragged and let go, its content glides to the page the
// drag pointed at (a quick flick turns one page) or to the nearest page (a slow drag). The
// mouse wheel turns one page a notch. Page p shows when the content's anchored x is
// -p * m_PageWidth.
#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"

class HomeScrollRect : public eng::ScrollRect {
    ORB_COMPONENT(HomeScrollRect)
  public:
    /// Canvas units between two pages (positive).
    int m_PageWidth = 700;
    int m_PageCount = 5;
    int m_Page = 0;
    eng::Vec2 m_AimPos{};
    eng::Tween::Ptr tween_TurnPage;
    /// Told the new page at every page change (also when it stays the same).
    std::function<void(int)> onTurnPage;

    void Fields(eng::FieldVisitor& v) override;

    int Page() const { return m_Page; }
    /// Stores the page and tells onTurnPage.
    void SetPage(int page);
    int PageCount() const { return m_PageCount; }
    void SetPageCount(int count) { m_PageCount = count; }

    /// Shows a page at once.
    void TurnToPage(int page);
    /// Glides to a page in 0.25 s.
    void TurnToPageWithTween(int page);

    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnScroll(eng::PointerEventData& data) override;

    /// The page a drag that ended at content x with the last movement deltaX (pixels) turns to.
    static int PageAfterDrag(float x, float deltaX, int page, int pageWidth, int pageCount);
    /// Whether the content at x is at or past the first or the last page (no snapping there).
    static bool AtAnEnd(float x, int pageWidth, int pageCount);

    static constexpr float kTurnSeconds = 0.25f, kSnapSeconds = 0.5f;

  private:
    void GlideTo(float seconds);
    eng::Vec2 lastDelta_{};
    int64_t lastDragFrame_ = -10;
};
