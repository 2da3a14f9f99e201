/*
 * On destruction, clears its pointer before telling the view, so one loss is reported once.
 */
#include "game/ui/view_object_watch.h"

#include "engine/scene/component_registry.h"
#include "game/ui/base_view.h"

ORB_REGISTER_COMPONENT(ViewObjectWatch);

void ViewObjectWatch::OnDestroy() {
    if (BaseView* v = view) {
        view = nullptr;
        v->OnSceneObjectLost();
    }
}
