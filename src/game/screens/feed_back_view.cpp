/*
 * Reports the question being shown and the answer given as analytics events. Either answer closes
 * this view first and then takes one way on, the letter or the next level.
 */
#include "game/screens/feed_back_view.h"

#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/screens/feed_back_letter.h"
#include "game/screens/level_pass_flow.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(FeedBackView);

void FeedBackView::OnShow() {
    Utils::Upload103(AnalyticsEvent::kRateShow, {}, RateShowTab::kFeedback);
}

void FeedBackView::OnClickOk() {
    Utils::Upload103(AnalyticsEvent::kRateClick, {}, RateClickTab::kFeedbackYes);
    Close();
    UIMgr::GetView<FeedBackLetter>()->Open();
}

void FeedBackView::OnClickNo() {
    Utils::Upload103(AnalyticsEvent::kRateClick, {}, RateClickTab::kFeedbackNo);
    Close();
    LevelPass::NextLevel();
}
