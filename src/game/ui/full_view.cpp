/*
 * Runs the base Show, then sends the host ShowBanner()'s answer, true or false.
 */
#include "game/ui/full_view.h"

#include "game/bridge/game_to_platform.h"

void FullView::Show() {
    BaseView::Show();
    GameToPlatform::ShowBanner(ShowBanner());
}
