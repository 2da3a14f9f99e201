/*
 * Keeps one background rig alive across scene loads and dresses it. Awake settles which copy
 * stays, then Start fits the quad and puts on the saved picture. Fit runs again when the screen is
 * resized or the focus returns. Wear changes the quad and the backdrop beside the game together.
 */
#include "game/session/back_manage.h"

#include <string>

#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/res_mgr.h"
#include "game/storage/player_prefs_mgr.h"

ORB_REGISTER_COMPONENT(BackManage);

void BackManage::Fields(eng::FieldVisitor& v) {
    v.Ref("renderer", renderer);
}

void BackManage::Awake() {
    if (instance_ && instance_ != this) {
        // A later copy of the rig: the first one stays.
        eng::GameObject* rig = gameObject()->parent() ? gameObject()->parent() : gameObject();
        // The whole rig goes, parent included. When this copy's OnDestroy runs, instance_ points
        // to the first one and is left alone.
        eng::World::Get().Destroy(rig);
        return;
    }
    instance_ = this;
    eng::World::Get().DontDestroyOnLoad(gameObject()->parent() ? gameObject()->parent()
                                                               : gameObject());
}

void BackManage::Start() {
    Fit();
    // The saved background from the first frame on, whichever scene the game starts in.
    Wear(PlayerPrefsMgr::Instance().CurBackGround());
}

void BackManage::OnApplicationFocus(bool focused) {
    if (focused) Fit();
}

void BackManage::OnScreenResized() {
    Fit();
}

void BackManage::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Derives the width from the height, which it never changes, so it can run any number of times. A
// height of 10 on a 1080 by 1920 screen gives x = 10 * 1080 / 1920 = 5.625.
void BackManage::Fit() {
    eng::Transform& quad = renderer ? renderer->gameObject()->transform() : transform();
    eng::Vec3 scale = quad.localScale();
    x = scale.y * static_cast<float>(eng::Screen::width()) /
        static_cast<float>(eng::Screen::height());
    quad.SetLocalScale({x, scale.y, scale.z});
}

// Leaves worn_ untouched, so worn() tells only of pictures put on through Wear.
void BackManage::Set(std::shared_ptr<eng::Texture> texture) {
    if (renderer) renderer->SetSprite(eng::Sprite::Whole(std::move(texture)));
}

void BackManage::Wear(int index) {
    if (index < 0) index = 0;  // no background worn yet: the first one
    if (auto texture =
            ResMgr::Instance().LoadAsset<eng::Texture>("Skins/skin_" + std::to_string(index))) {
        Set(std::move(texture));
        // Set only after the picture has loaded, so worn() keeps naming the one on the quad.
        worn_ = index;
    }
    ShowBackdrop(index);
}

void BackManage::ShowBackdrop(int index) {
    eng::Renderer* renderer = eng::Renderer::Current();
    if (!renderer) return;  // nothing drawn
    // The index is limited again here because this static method can also be called without going
    // through Wear.
    const std::string path = "Skins/backdrop_" + std::to_string(index < 0 ? 0 : index);
    if (auto texture = ResMgr::Instance().LoadAsset<eng::Texture>(path))
        renderer->SetBackdrop(std::move(texture));
}
