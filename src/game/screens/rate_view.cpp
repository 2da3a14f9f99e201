/*
 * Reports the rating prompt and its two answers. Rating clears the show flag, opens the store page
 * and calls LevelPass::NextLevel itself; declining leaves the flag untouched and opens
 * FeedBackView before this dialog closes.
 */
#include "game/screens/rate_view.h"

#include "engine/core/application.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/screens/feed_back_view.h"
#include "game/screens/level_pass_flow.h"
#include "game/screens/page_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(RateView);

void RateView::OnShow() {
    Utils::Upload103(AnalyticsEvent::kRateShow, {}, RateShowTab::kRating);
}

void RateView::OnClickOk() {
    // OnClickNo has no such line, so of the two answers only this one changes the stored flag.
    PlayerPrefsMgr::Instance().SetShowRateDialog(false);
    Utils::Upload103(AnalyticsEvent::kRateClick, {}, RateClickTab::kRatingYes);
    eng::Application::OpenURL(PageLinks::Get().storePage);
    Close();
    LevelPass::NextLevel();
}

void RateView::OnClickNo() {
    Utils::Upload103(AnalyticsEvent::kRateClick, {}, RateClickTab::kRatingNo);
    UIMgr::GetView<FeedBackView>()->Open();
    Close();
}
