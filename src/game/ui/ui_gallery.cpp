/*
 * Opens a page, a dialog and a toast one after another from a single coroutine started with the
 * scene.
 */
#include "game/ui/ui_gallery.h"

#include "engine/scene/component_registry.h"
#include "game/ui/gallery_views.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(UiGallery);

void UiGallery::Fields(eng::FieldVisitor& v) {
    v.Field("dialogAt", dialogAt);
    v.Field("toastAt", toastAt);
}

void UiGallery::Start() {
    StartCoroutine(Run());
}

eng::Routine UiGallery::Run() {
    UIMgr::GetView<GalleryPage>()->Open();
    co_await eng::WaitForSeconds(dialogAt);
    UIMgr::GetView<GalleryDialog>()->Open();
    // Both times count from the start, so only the difference is left to wait: 0.5 s with the
    // defaults.
    co_await eng::WaitForSeconds(toastAt - dialogAt);
    UIMgr::GetView<Toast>()->OpenMsg("Welcome back! Your daily boost is ready");
}
