/*
 * Walks the list of view names in a coroutine begun by Start, hiding each view as the next one
 * opens and leaving the last one open.
 */
#include "game/screens/screen_preview.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "game/ui/full_view.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(ScreenPreview);

void ScreenPreview::Fields(eng::FieldVisitor& v) {
    v.Field("interval", interval);
    v.Field("views", views);
}

void ScreenPreview::Start() {
    StartCoroutine(Run());
}

eng::Routine ScreenPreview::Run() {
    co_await eng::WaitForSeconds(1);
    IView* last = nullptr;
    for (const std::string& name : views) {
        IView* view = UIMgr::GetView(name);
        // An unknown name uses up no time: the next view comes in its slot.
        if (!view) continue;
        if (last) last->Hide();
        eng::Log::Info("preview: " + name);
        view->Open();
        last = view;
        co_await eng::WaitForSeconds(interval);
    }
}
